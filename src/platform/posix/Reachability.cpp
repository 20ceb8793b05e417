#include "platform/posix/Reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace rodovia {
namespace {

bool isCarrierInterface(std::string_view name) {
  for (std::string_view prefix : {"wwan", "rmnet", "ccmni", "ppp"})
    if (name.starts_with(prefix)) return true;
  return false;
}

bool routable(const sockaddr* address) {
  if (address == nullptr) return false;
  if (address->sa_family == AF_INET) {
    sockaddr_in in{};
    std::memcpy(&in, address, sizeof in);
    const std::uint32_t a = ntohl(in.sin_addr.s_addr);
    const bool unset = a == 0;
    const bool loopback = (a >> 24) == 127;
    const bool linkLocal = (a >> 16) == 0xa9fe;  // 169.254.0.0/16
    return !unset && !loopback && !linkLocal;
  }
  if (address->sa_family == AF_INET6) {
    sockaddr_in6 in6{};
    std::memcpy(&in6, address, sizeof in6);
    const in6_addr& a = in6.sin6_addr;
    const bool linkLocal = a.s6_addr[0] == 0xfe && (a.s6_addr[1] & 0xc0) == 0x80;
    return !linkLocal && !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_UNSPECIFIED(&a);
  }
  return false;
}

struct FreeAddresses {
  void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

}  // namespace

NetworkReachability classifyInterfaces(std::span<const InterfaceAddress> addresses) {
  bool carrier = false;
  for (const InterfaceAddress& a : addresses) {
    if (!a.up || !a.running || a.loopback || !a.routable) continue;
    if (!isCarrierInterface(a.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                 : NetworkReachability::NotReachable;
}

#ifdef __EMSCRIPTEN__
// In a page the interfaces are hidden; the browser tells whether it is online (under Node.js,
// which has no navigator, the interfaces are read as on a machine).
// clang-format off
EM_JS(int, browserOnline, (), {
  if (typeof navigator === "undefined" || typeof navigator.onLine !== "boolean") return -1;
  return navigator.onLine ? 1 : 0;
});
// clang-format on
#endif

NetworkReachability reachabilityOfThisMachine() {
#ifdef __EMSCRIPTEN__
  // A phone's browser does not say whether it is on mobile data; a local network it is taken as.
  if (const int online = browserOnline(); online >= 0)
    return online == 1 ? NetworkReachability::ReachableViaLocalAreaNetwork
                       : NetworkReachability::NotReachable;
#endif
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) return NetworkReachability::NotReachable;
  const std::unique_ptr<ifaddrs, FreeAddresses> list(raw);
  std::vector<InterfaceAddress> addresses;
  for (const ifaddrs* i = list.get(); i != nullptr; i = i->ifa_next) {
    if (i->ifa_name == nullptr) continue;
    addresses.push_back({i->ifa_name, (i->ifa_flags & IFF_UP) != 0,
                         (i->ifa_flags & IFF_RUNNING) != 0, (i->ifa_flags & IFF_LOOPBACK) != 0,
                         routable(i->ifa_addr)});
  }
  return classifyInterfaces(addresses);
}

}  // namespace rodovia
