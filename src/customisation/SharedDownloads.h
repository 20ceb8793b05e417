#pragma once
// The downloads of one component's routines, bounded. URL_texture0 starts a routine, and so a
// download, in every frame in which its field holds text; left alone that is sixty transfers a
// second of the same picture, and as many routines waiting for them. So:
// - a routine that asks for a URL already on its way, or already waiting its turn, has nothing
//   to do: the routine that asked first puts that picture on the material, and this one ends;
// - at most kMaxInFlight transfers run at once, and a routine that finds them all busy waits
//   its turn, in the order the routines asked;
// - at most kMaxWaiting routines wait their turn: when one more must, the one that has waited
//   longest gives up its place (the player has typed on since) and ends.
// However many frames pass, at most kMaxInFlight + kMaxWaiting routines of a component wait.
// A URL whose last transfer brought no picture (a 404, a page, no server) is not fetched again
// at once: it waits kFirstRetry seconds of game time after its first failure, twice as long
// after each further one, at most kLongestRetry, and a routine asking for it meanwhile ends.
// Its failure is told once as long as the URL and the reason stay the same.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/WebFetch.h"

namespace rodovia {

class SharedDownloads {
 public:
  static constexpr std::size_t kMaxInFlight = 4;
  static constexpr std::size_t kMaxWaiting = 4;
  static constexpr double kFirstRetry = 1.0;     // seconds
  static constexpr double kLongestRetry = 30.0;  // seconds
  // The failed URLs remembered; the one that failed longest ago is forgotten first.
  static constexpr std::size_t kMaxRemembered = 16;

  // A routine's place in the queue, given up when the routine (and so the place) goes.
  class Place {
   public:
    Place() = default;
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    friend class SharedDownloads;
    SharedDownloads* queue_ = nullptr;
    std::string url_;
    bool givenUp_ = false;
  };

  // What the routine at a place does now.
  enum class Turn {
    Download,  // the transfer is started: wait for it and put its picture on
    Wait,      // ask again in the next frame, with the same place
    Nothing,   // the URL is another routine's to fetch, or the place was given up: end
  };
  struct Answer {
    Turn turn = Turn::Nothing;
    std::shared_ptr<WebRequest> request;  // for Download
  };

  SharedDownloads() = default;
  SharedDownloads(const SharedDownloads&) = delete;
  SharedDownloads& operator=(const SharedDownloads&) = delete;

  // `now` is the component's game time in seconds.
  Answer ask(WebFetch& web, const std::string& url, Place& place, double now);
  // The transfer of `url` brought no picture, for `why`: true when this failure is to be told
  // (the URL or the reason differs from the failure told last).
  bool failed(const std::string& url, const std::string& why, double now);
  // The transfer of `url` brought its picture: the URL is fetched at once again when asked.
  void succeeded(const std::string& url);
  // Transfers under way now, and those done whose routine has not yet taken the answer.
  std::size_t inFlight();

 private:
  struct Transfer {
    std::string url;
    std::weak_ptr<WebRequest> request;  // held by the routine that waits for it
  };
  struct Backoff {
    std::string url;
    double retryAt = 0.0;
    double delay = 0.0;  // the wait after the last failure
  };
  void prune();
  void leave(Place& place);
  Backoff* backoffOf(const std::string& url);

  std::vector<Transfer> transfers_;
  std::deque<Place*> queue_;      // the places of the routines waiting their turn, oldest first
  std::deque<Backoff> backoffs_;  // the URLs that failed, the latest failure last
  std::string toldUrl_;           // the failure told last
  std::string toldWhy_;
};

}  // namespace rodovia
