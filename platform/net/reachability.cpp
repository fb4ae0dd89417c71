/*
 * Turns the machine's network interfaces into one status, unless the environment settles it first.
 * SystemNetworkInterfaces folds the system's address list into one record per interface, with
 * KindOf sorting each by flags, sysfs entries and name, and StatusFromInterfaces reduces the
 * records to a result. Each query works this out afresh, so nothing is cached between calls. The
 * monitors share one replaceable interface source, guarded by SourceMutex.
 */
#include "platform/net/reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/foundation/debug_log.h"

namespace platform {
namespace {

std::mutex& SourceMutex() {
  static std::mutex mu;
  return mu;
}

Reachability::InterfaceSource& Source() {
  static Reachability::InterfaceSource source;
  return source;
}

// A file that cannot be opened gives an empty string, which atoi turns into 0 and find into no
// match, so a missing sysfs entry just fails its test.
std::string ReadSmallFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Link-local addresses are made up by the machine itself, so they prove no
// network (IPv4 169.254/16, IPv6 fe80::/10).
bool IsRoutableAddress(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
    return (ip >> 16) != 0xA9FE;
  }
  if (address->sa_family == AF_INET6) {
    const uint8_t* ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr.s6_addr;
    // The mask keeps the top two bits of the second byte: fe80 to febf give 0x80 and are refused,
    // while fec0 gives 0xC0 and passes.
    return !(ip[0] == 0xFE && (ip[1] & 0xC0) == 0x80);
  }
  return false;
}

// The order of the tests matters. Wireless cards and many modems also report the Ethernet type, so
// the wired test must come after both or they would be taken for wired links.
InterfaceKind KindOf(const std::string& name, unsigned flags) {
  if (flags & IFF_LOOPBACK) return InterfaceKind::kLoopback;
  const std::filesystem::path sys = std::filesystem::path("/sys/class/net") / name;
  std::error_code ec;
  if (std::filesystem::exists(sys / "wireless", ec) || std::filesystem::exists(sys / "phy80211", ec)) {
    return InterfaceKind::kWireless;
  }
  const int type = std::atoi(ReadSmallFile(sys / "type").c_str());
  if (ReadSmallFile(sys / "uevent").find("DEVTYPE=wwan") != std::string::npos || name.rfind("ww", 0) == 0 ||
      type == 519 /* ARPHRD_RAWIP, raw-IP modems */) {
    return InterfaceKind::kCellular;
  }
  if (type == ARPHRD_ETHER) return InterfaceKind::kWired;
  return InterfaceKind::kOther;
}

std::vector<NetworkInterface> CurrentInterfaces() {
  Reachability::InterfaceSource source;
  {
    // The source is copied under the lock and called after its release, so a source that itself
    // calls SetInterfaceSource does not deadlock on the non-recursive mutex.
    std::lock_guard<std::mutex> lock(SourceMutex());
    source = Source();
  }
  return source ? source() : SystemNetworkInterfaces();
}

}  // namespace

std::vector<NetworkInterface> SystemNetworkInterfaces() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    DebugLog("network interfaces cannot be read");
    return {};
  }
  std::map<std::string, NetworkInterface> byName;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    NetworkInterface& entry = byName[a->ifa_name];
    // getifaddrs lists an interface once per address, so an empty name marks the first visit;
    // later nodes can only set hasAddress.
    if (entry.name.empty()) {
      entry.name = a->ifa_name;
      entry.kind = KindOf(entry.name, a->ifa_flags);
      entry.up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    }
    if (a->ifa_addr && IsRoutableAddress(a->ifa_addr)) entry.hasAddress = true;
  }
  ::freeifaddrs(list);
  std::vector<NetworkInterface> out;
  for (auto& [name, entry] : byName) out.push_back(std::move(entry));
  return out;
}

NetworkStatus StatusFromInterfaces(const std::vector<NetworkInterface>& interfaces) {
  bool cellular = false;
  for (const NetworkInterface& i : interfaces) {
    if (!i.up || !i.hasAddress) continue;
    if (i.kind == InterfaceKind::kWireless || i.kind == InterfaceKind::kWired) return NetworkStatus::kReachableViaWiFi;
    // Only remembered, because a wired or wireless entry later in the list still wins.
    if (i.kind == InterfaceKind::kCellular) cellular = true;
  }
  return cellular ? NetworkStatus::kReachableViaWWAN : NetworkStatus::kNotReachable;
}

std::unique_ptr<Reachability> Reachability::reachabilityWithHostName(const std::string& hostName) {
  return std::unique_ptr<Reachability>(new Reachability(hostName));
}

std::unique_ptr<Reachability> Reachability::reachabilityForInternetConnection() {
  return std::unique_ptr<Reachability>(new Reachability(""));
}

NetworkStatus Reachability::currentReachabilityStatus() const {
  // Read at each query; an empty value counts as unset and gives no debug line.
  if (const char* setting = std::getenv("CARD_NETWORK"); setting && *setting) {
    const std::string value = setting;
    if (value == "wifi") return NetworkStatus::kReachableViaWiFi;
    if (value == "wwan") return NetworkStatus::kReachableViaWWAN;
    if (value == "none") return NetworkStatus::kNotReachable;
    DebugLog("CARD_NETWORK=" + value + " is not wifi, wwan or none; the interfaces decide");
  }
  return StatusFromInterfaces(CurrentInterfaces());
}

void Reachability::SetInterfaceSource(InterfaceSource source) {
  std::lock_guard<std::mutex> lock(SourceMutex());
  Source() = std::move(source);
}

}  // namespace platform
