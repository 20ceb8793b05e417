#include "customisation/SharedDownloads.h"

#include <algorithm>
#include <utility>

namespace rodovia {

SharedDownloads::Place::~Place() {
  if (queue_ != nullptr) queue_->leave(*this);
}

void SharedDownloads::leave(Place& place) {
  std::erase(queue_, &place);
  place.queue_ = nullptr;
}

void SharedDownloads::prune() {
  // Let go of by the routine that held it: no longer under way. A transfer that is done stays
  // until its routine has taken its answer (and, for a failure, told failed()), so that no
  // other routine fetches the URL again in between.
  std::erase_if(transfers_, [](const Transfer& t) { return t.request.expired(); });
}

std::size_t SharedDownloads::inFlight() {
  prune();
  return transfers_.size();
}

SharedDownloads::Backoff* SharedDownloads::backoffOf(const std::string& url) {
  const auto found = std::find_if(backoffs_.begin(), backoffs_.end(),
                                  [&](const Backoff& b) { return b.url == url; });
  return found == backoffs_.end() ? nullptr : &*found;
}

bool SharedDownloads::failed(const std::string& url, const std::string& why, double now) {
  Backoff next{url, 0.0, kFirstRetry};
  if (const Backoff* earlier = backoffOf(url)) {
    next.delay = std::min(earlier->delay * 2.0, kLongestRetry);
    std::erase_if(backoffs_, [&](const Backoff& b) { return b.url == url; });
  }
  next.retryAt = now + next.delay;
  if (backoffs_.size() >= kMaxRemembered) backoffs_.pop_front();
  backoffs_.push_back(std::move(next));
  if (url == toldUrl_ && why == toldWhy_) return false;
  toldUrl_ = url;
  toldWhy_ = why;
  return true;
}

void SharedDownloads::succeeded(const std::string& url) {
  std::erase_if(backoffs_, [&](const Backoff& b) { return b.url == url; });
  if (url == toldUrl_) {
    // A later failure of the URL is news again.
    toldUrl_.clear();
    toldWhy_.clear();
  }
}

SharedDownloads::Answer SharedDownloads::ask(WebFetch& web, const std::string& url, Place& place,
                                             double now) {
  prune();
  if (place.givenUp_) return {};
  if (const Backoff* backoff = backoffOf(url); backoff != nullptr && now < backoff->retryAt) {
    if (place.queue_ != nullptr) leave(place);
    return {};
  }
  const bool onItsWay = std::any_of(transfers_.begin(), transfers_.end(),
                                    [&](const Transfer& t) { return t.url == url; });
  if (onItsWay) {
    if (place.queue_ != nullptr) leave(place);
    return {};
  }
  if (place.queue_ == nullptr) {
    const bool waitedFor =
        std::any_of(queue_.begin(), queue_.end(), [&](const Place* p) { return p->url_ == url; });
    if (waitedFor) return {};
    if (queue_.size() >= kMaxWaiting) {
      Place* oldest = queue_.front();
      queue_.pop_front();
      oldest->queue_ = nullptr;
      oldest->givenUp_ = true;
    }
    place.queue_ = this;
    place.url_ = url;
    queue_.push_back(&place);
  }
  if (transfers_.size() >= kMaxInFlight || queue_.front() != &place) return {Turn::Wait, nullptr};
  leave(place);
  std::shared_ptr<WebRequest> started = web.getTexture(url);
  transfers_.push_back({url, started});
  return {Turn::Download, std::move(started)};
}

}  // namespace rodovia
