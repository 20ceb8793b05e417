#pragma once
// The downloads of one component's routines, bounded. URL_texture0 starts a routine, and so a
// download, in every frame in which its field holds text; left alone that is sixty transfers a
// second of the same picture. So: a routine that asks for a URL already on its way shares that
// transfer (each routine still loads its own texture from it), at most kMaxInFlight transfers
// run at once, and a routine that finds them all busy waits its turn, in the order the routines
// asked. A failed transfer is told once, by the first of its routines to hear of it, rather than
// once by every routine that shared it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/WebFetch.h"

namespace rodovia {

class SharedDownloads {
 public:
  static constexpr std::size_t kMaxInFlight = 4;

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
    std::uint64_t number_ = 0;
  };

  SharedDownloads() = default;
  SharedDownloads(const SharedDownloads&) = delete;
  SharedDownloads& operator=(const SharedDownloads&) = delete;

  // The transfer of `url`: the one on its way, or a new one when this routine's turn has come;
  // null while it must wait (ask again next frame with the same place).
  std::shared_ptr<WebRequest> request(WebFetch& web, const std::string& url, Place& place);
  // Transfers under way now.
  std::size_t inFlight();
  // True for the first routine that asks about `request`, false for the others that share it.
  bool firstToReport(const std::shared_ptr<WebRequest>& request);

 private:
  struct Transfer {
    std::string url;
    std::weak_ptr<WebRequest> request;  // held by the routines that wait for it
  };
  void prune();
  void leave(Place& place);

  std::vector<Transfer> transfers_;
  std::deque<std::uint64_t> queue_;
  std::uint64_t next_ = 1;
  // Finished transfers already told, until their last routine lets go of them.
  std::vector<std::weak_ptr<WebRequest>> reported_;
};

}  // namespace rodovia
