#include "customisation/SharedDownloads.h"

#include <algorithm>

namespace rodovia {

SharedDownloads::Place::~Place() {
  if (queue_ != nullptr) queue_->leave(*this);
}

void SharedDownloads::leave(Place& place) {
  std::erase(queue_, place.number_);
  place.queue_ = nullptr;
}

void SharedDownloads::prune() {
  // Done, or let go of by every routine that held it: no longer under way.
  std::erase_if(transfers_, [](const Transfer& t) {
    const auto request = t.request.lock();
    return request == nullptr || request->isDone();
  });
}

std::size_t SharedDownloads::inFlight() {
  prune();
  return transfers_.size();
}

bool SharedDownloads::firstToReport(const std::shared_ptr<WebRequest>& request) {
  std::erase_if(reported_, [](const std::weak_ptr<WebRequest>& r) { return r.expired(); });
  for (const std::weak_ptr<WebRequest>& r : reported_)
    if (r.lock() == request) return false;
  reported_.push_back(request);
  return true;
}

std::shared_ptr<WebRequest> SharedDownloads::request(WebFetch& web, const std::string& url,
                                                     Place& place) {
  prune();
  for (const Transfer& t : transfers_) {
    if (t.url != url) continue;
    if (auto shared = t.request.lock()) {
      if (place.queue_ != nullptr) leave(place);
      return shared;
    }
  }
  if (place.queue_ == nullptr) {
    place.queue_ = this;
    place.number_ = next_++;
    queue_.push_back(place.number_);
  }
  if (transfers_.size() >= kMaxInFlight || queue_.front() != place.number_) return nullptr;
  leave(place);
  std::shared_ptr<WebRequest> started = web.getTexture(url);
  transfers_.push_back({url, started});
  return started;
}

}  // namespace rodovia
