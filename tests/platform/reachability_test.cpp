/*
 * Checks how a network status is derived from a table of interfaces and how the CARD_NETWORK
 * variable overrides it. The tests feed made-up tables through a replaceable source and ask a
 * monitor for its status after each change. Both the source and the variable are process-wide, so
 * the fixture resets them around the tests. The last test reads the real interfaces of the machine
 * instead.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/foundation/debug_log.h"

namespace platform {
namespace {

// Each test chooses its interfaces and the override; both are undone after.
class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("CARD_NETWORK"); }
  void TearDown() override {
    ::unsetenv("CARD_NETWORK");
    Reachability::SetInterfaceSource({});
  }
  // The lambda holds its own copy of the table, since the source is called later, after the
  // argument is gone.
  static void UseInterfaces(std::vector<NetworkInterface> table) {
    Reachability::SetInterfaceSource([table] { return table; });
  }
};

// The defaults describe a usable interface, so a case spells out only what makes its interface
// unusable.
NetworkInterface Iface(const char* name, InterfaceKind kind, bool up = true, bool hasAddress = true) {
  return NetworkInterface{name, kind, up, hasAddress};
}

TEST_F(ReachabilityTest, InterfacesDecideTheStatus) {
  struct Case {
    const char* label;
    std::vector<NetworkInterface> table;
    NetworkStatus expected;
  };
  const NetworkInterface lo = Iface("lo", InterfaceKind::kLoopback);
  // An interface counts when it is up and has an address. Wired is reported as WiFi and wins over
  // cellular even when listed after it. Loopback and kOther do not count, so a tunnel alone is not
  // reachable.
  const std::vector<Case> cases = {
      {"nothing", {}, NetworkStatus::kNotReachable},
      {"loopback only", {lo}, NetworkStatus::kNotReachable},
      {"wireless", {lo, Iface("wlan0", InterfaceKind::kWireless)}, NetworkStatus::kReachableViaWiFi},
      {"wired", {lo, Iface("eth0", InterfaceKind::kWired)}, NetworkStatus::kReachableViaWiFi},
      {"cellular", {lo, Iface("wwan0", InterfaceKind::kCellular)}, NetworkStatus::kReachableViaWWAN},
      {"wired beats cellular",
       {Iface("wwan0", InterfaceKind::kCellular), Iface("eth0", InterfaceKind::kWired)},
       NetworkStatus::kReachableViaWiFi},
      {"wireless down", {Iface("wlan0", InterfaceKind::kWireless, false)}, NetworkStatus::kNotReachable},
      {"wired without address", {Iface("eth0", InterfaceKind::kWired, true, false)}, NetworkStatus::kNotReachable},
      {"wireless down, cellular up",
       {Iface("wlan0", InterfaceKind::kWireless, false), Iface("wwan0", InterfaceKind::kCellular)},
       NetworkStatus::kReachableViaWWAN},
      {"tunnel only", {Iface("tun0", InterfaceKind::kOther)}, NetworkStatus::kNotReachable},
  };
  // One monitor serves all the cases, so its answer must follow the current table and not one
  // remembered from when it was made.
  auto monitor = Reachability::reachabilityWithHostName("cards.example.com");
  EXPECT_EQ(monitor->hostName(), "cards.example.com");
  for (const Case& c : cases) {
    UseInterfaces(c.table);
    EXPECT_EQ(monitor->currentReachabilityStatus(), c.expected) << c.label;
  }
}

TEST_F(ReachabilityTest, SettingOverridesTheInterfaces) {
  UseInterfaces({Iface("eth0", InterfaceKind::kWired)});
  auto monitor = Reachability::reachabilityForInternetConnection();
  struct Case {
    const char* value;
    NetworkStatus expected;
  };
  // The wired interface alone would give WiFi, so wwan and none can come only from the variable.
  for (const Case& c : {Case{"wwan", NetworkStatus::kReachableViaWWAN}, Case{"none", NetworkStatus::kNotReachable},
                        Case{"wifi", NetworkStatus::kReachableViaWiFi}}) {
    ::setenv("CARD_NETWORK", c.value, 1);
    EXPECT_EQ(monitor->currentReachabilityStatus(), c.expected) << c.value;
  }
  // With no interfaces left, the WiFi answer must come from the variable, which the wired table
  // above could not show.
  UseInterfaces({});
  ::setenv("CARD_NETWORK", "wifi", 1);
  EXPECT_EQ(monitor->currentReachabilityStatus(), NetworkStatus::kReachableViaWiFi);
  // Cleared so that the text found below was logged by the read of the unknown value.
  ClearDebugLog();
  ::setenv("CARD_NETWORK", "lte", 1);
  EXPECT_EQ(monitor->currentReachabilityStatus(), NetworkStatus::kNotReachable);
  EXPECT_TRUE(DebugLogContains("CARD_NETWORK=lte"));
}

// Needs a loopback interface on the machine that runs the test.
TEST_F(ReachabilityTest, MachineInterfacesIncludeTheLoopback) {
  bool sawLoopback = false;
  for (const NetworkInterface& i : SystemNetworkInterfaces()) {
    if (i.kind == InterfaceKind::kLoopback) sawLoopback = true;
  }
  EXPECT_TRUE(sawLoopback);
}

}  // namespace
}  // namespace platform
