/*
 * Passes one download's outcome from the platform's thread to the game's. The platform hands it to
 * the transfer, which stores it and then signals completion; the request's accessors test
 * completion first, so they read a fully written outcome or answer with a neutral value.
 * Cancelling or destroying an unfinished request marks the transfer abandoned and wakes its
 * serving thread.
 */
#include "host/WebRequest.h"

#include "host/WebFetch.h"

namespace rodovia {

const char* toString(WebResult result) {
  switch (result) {
    case WebResult::InProgress:
      return "in progress";
    case WebResult::Success:
      return "success";
    case WebResult::ConnectionError:
      return "connection error";
    case WebResult::ProtocolError:
      return "protocol error";
    case WebResult::DataProcessingError:
      return "data processing error";
  }
  return "unknown";
}

const char* toString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "none";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "carrier";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "lan";
  }
  return "unknown";
}

void WebTransfer::finish(WebOutcome outcome) {
  // The exchange admits one caller, so when a cancel races the platform's result the first outcome
  // stays and the second is dropped.
  if (finished_.exchange(true)) return;
  outcome_ = std::move(outcome);
  done_.finish();  // publishes outcome_ to the game's thread
}

void WebTransfer::abandon() noexcept {
  abandoned_.store(true, std::memory_order_release);
  // The serving thread also looks on its own every second, so a wake that fails only delays
  // the clean-up.
  try {
    if (wake_) wake_();
  } catch (...) {
  }
}

WebRequest::~WebRequest() {
  // A finished request has nothing running; an unfinished one is stopped.
  if (!isDone()) transfer_->abandon();
}

void WebRequest::cancel() {
  if (cancelled_) return;
  // Set ahead of the done check: cancelling a finished request marks it cancelled yet keeps its
  // result.
  cancelled_ = true;
  if (isDone()) return;
  transfer_->abandon();
  WebOutcome cancelled;
  cancelled.result = WebResult::ConnectionError;
  cancelled.error = "cancelled";
  transfer_->finish(std::move(cancelled));
}

namespace {
// error() returns a reference, so the empty text needs an object that outlives the call.
const WebOutcome kUnfinished{};
}  // namespace

WebResult WebRequest::result() const {
  return isDone() ? transfer_->outcome().result : WebResult::InProgress;
}

const std::string& WebRequest::error() const {
  return (isDone() ? transfer_->outcome() : kUnfinished).error;
}

long WebRequest::responseCode() const {
  return isDone() ? transfer_->outcome().responseCode : 0;
}

bool WebRequest::loadImageInto(Texture& texture) const {
  if (!isDone() || !transfer_->outcome().image) return false;
  texture.load(transfer_->outcome().image);
  return true;
}

std::shared_ptr<const AudioClip> WebRequest::audioClip() const {
  return isDone() ? transfer_->outcome().clip : nullptr;
}

}  // namespace rodovia
