#pragma once
// Whether the network can be reached, from the machine's network interfaces: an interface that
// is up and running, not the loopback, with an address beyond its own link. A phone's mobile
// data interfaces (wwan*, rmnet*, ccmni*, ppp*) count as the carrier's network; any other as a
// local area network, which is preferred when both are there.

#include <span>
#include <string>

#include "host/WebFetch.h"

namespace rodovia {

struct InterfaceAddress {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  bool routable = false;  // an IPv4 or IPv6 address that is not link-local, loopback or unset
};

NetworkReachability classifyInterfaces(std::span<const InterfaceAddress> addresses);

// From getifaddrs; not reachable when the interfaces cannot be read.
NetworkReachability reachabilityOfThisMachine();

}  // namespace rodovia
