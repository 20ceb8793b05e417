/*
 * A routine calls ask with the same place until the answer is no longer Wait. Each call first
 * drops finished transfers, then decides from what is left. Place and queue point at each other,
 * and leave clears both sides.
 */
#include "customisation/SharedDownloads.h"

#include <algorithm>

namespace rodovia {

SharedDownloads::Place::~Place() {
  if (queue_ != nullptr) queue_->leave(*this);
}

void SharedDownloads::leave(Place& place) {
  std::erase(queue_, &place);
  place.queue_ = nullptr;
}

void SharedDownloads::prune() {
  // Done, or let go of by the routine that held it: no longer under way.
  std::erase_if(transfers_, [](const Transfer& t) {
    const auto request = t.request.lock();
    return request == nullptr || request->isDone();
  });
}

std::size_t SharedDownloads::inFlight() {
  prune();
  return transfers_.size();
}

SharedDownloads::Answer SharedDownloads::ask(WebFetch& web, const std::string& url, Place& place) {
  prune();
  if (place.givenUp_) return {};
  const bool onItsWay = std::any_of(transfers_.begin(), transfers_.end(),
                                    [&](const Transfer& t) { return t.url == url; });
  if (onItsWay) {
    if (place.queue_ != nullptr) leave(place);
    return {};
  }
  if (place.queue_ == nullptr) {
    // Only a place not yet queued is compared, so a waiting one never takes itself for a
    // duplicate.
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
  // The place is in the queue by now, so front() is valid; a free slot goes to the oldest place.
  if (transfers_.size() >= kMaxInFlight || queue_.front() != &place) return {Turn::Wait, nullptr};
  leave(place);
  std::shared_ptr<WebRequest> started = web.getTexture(url);
  // The list keeps a weak reference: the caller must hold the request, or prune may drop it and
  // free its slot.
  transfers_.push_back({url, started});
  return {Turn::Download, std::move(started)};
}

}  // namespace rodovia
