// Network reachability: whether the network can be reached, and over Wi-Fi
// or a cellular (WWAN) link, judged from the machine's network interfaces.
//
// No host is ever probed: a monitor made for a host name only keeps the name.
// An interface counts when it is up, has an address that is not link-local
// and is not the loopback: a wireless or a wired interface counts as Wi-Fi, a
// cellular modem as WWAN; Wi-Fi wins over WWAN. The environment variable
// CARD_NETWORK=wifi|wwan|none overrides the interfaces.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class NetworkStatus { kNotReachable = 0, kReachableViaWiFi = 1, kReachableViaWWAN = 2 };

enum class InterfaceKind { kLoopback, kWireless, kWired, kCellular, kOther };

struct NetworkInterface {
  std::string name;
  InterfaceKind kind = InterfaceKind::kOther;
  bool up = false;          // administratively up and running
  bool hasAddress = false;  // an IPv4 or IPv6 address that is not link-local
};

// The machine's interfaces, from getifaddrs and /sys/class/net.
std::vector<NetworkInterface> SystemNetworkInterfaces();

// The status a table of interfaces gives (without the override).
NetworkStatus StatusFromInterfaces(const std::vector<NetworkInterface>& interfaces);

class Reachability {
 public:
  using InterfaceSource = std::function<std::vector<NetworkInterface>()>;

  // A monitor for `hostName`; the name is kept, never resolved or contacted.
  static std::unique_ptr<Reachability> reachabilityWithHostName(const std::string& hostName);
  // A monitor for the network as a whole.
  static std::unique_ptr<Reachability> reachabilityForInternetConnection();

  const std::string& hostName() const { return hostName_; }

  // The status now: CARD_NETWORK when set to wifi, wwan or none (another
  // value is ignored with a debug line), else the interfaces'.
  NetworkStatus currentReachabilityStatus() const;

  // Replaces where the interfaces come from (tests); an empty source returns
  // to SystemNetworkInterfaces.
  static void SetInterfaceSource(InterfaceSource source);

 private:
  explicit Reachability(std::string hostName) : hostName_(std::move(hostName)) {}
  std::string hostName_;
};

}  // namespace platform
