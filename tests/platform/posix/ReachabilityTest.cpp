// Reachability from the machine's interfaces: only an interface that is up, running, not the
// loopback and holds a routable address counts; mobile data is the carrier, anything else a
// local network, which wins when both are there. In a browser's page, the browser's online state.

#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/Reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rodovia::test {
namespace {

InterfaceAddress live(const char* name) {
  return {name, true, true, false, true};
}

TEST(Reachability, ComesFromTheInterfacesThatCanCarryTraffic) {
  using R = NetworkReachability;
  InterfaceAddress down = live("wlan0");
  down.up = false;
  InterfaceAddress notRunning = live("eth0");
  notRunning.running = false;
  InterfaceAddress linkOnly = live("eth0");
  linkOnly.routable = false;
  InterfaceAddress loopback = live("lo");
  loopback.loopback = true;
  struct Case {
    const char* name;
    std::vector<InterfaceAddress> interfaces;
    R expected;
  };
  const Case cases[] = {
      {"nothing", {}, R::NotReachable},
      {"the loopback only", {loopback}, R::NotReachable},
      {"down, not running or link-local only", {down, notRunning, linkOnly}, R::NotReachable},
      {"Wi-Fi", {loopback, live("wlan0")}, R::ReachableViaLocalAreaNetwork},
      {"Ethernet", {live("enp3s0")}, R::ReachableViaLocalAreaNetwork},
      {"mobile data", {live("rmnet_data0")}, R::ReachableViaCarrierDataNetwork},
      {"a modem", {live("wwan0"), live("ppp0")}, R::ReachableViaCarrierDataNetwork},
      {"both: the local network wins",
       {live("ccmni1"), live("wlan0")},
       R::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyInterfaces(c.interfaces), c.expected) << c.name;
}

#ifdef __EMSCRIPTEN__
// A page has a navigator that says whether the browser is online; Node.js, which runs these
// tests, has none, so the test gives it one.
TEST(Reachability, InAPageIsTheBrowsersOnlineState) {
  // clang-format off
  EM_ASM({ globalThis.navigator = {onLine: false}; });
  EXPECT_EQ(reachabilityOfThisMachine(), NetworkReachability::NotReachable);
  EM_ASM({ globalThis.navigator = {onLine: true}; });
  EXPECT_EQ(reachabilityOfThisMachine(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EM_ASM({ delete globalThis.navigator; });
  // clang-format on
}
#endif

}  // namespace
}  // namespace rodovia::test
