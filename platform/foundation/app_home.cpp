// The application's home folder.
//
//   HomeDirectory, SetHomeDirectory, HomeGeneration
//   DocumentsDirectory, LibraryDirectory, TemporaryDirectory, CachesDirectory
//
// Notes:
//  1. Folders are made with mode 0700: the home holds the user's cards and
//     the credential store.
//  2. A failure to create a folder is not fatal here; the caller's own file
//     operation then reports it.
#include "platform/foundation/app_home.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace platform {

namespace {

std::mutex g_mu;
std::filesystem::path g_chosen;
std::atomic<uint64_t> g_generation{0};

std::filesystem::path EnvironmentHome() {
  const char* card_home = std::getenv("CARD_HOME");
  if (card_home && *card_home) return card_home;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "cardcapture";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "cardcapture";
  return std::filesystem::temp_directory_path() / "cardcapture";
}

std::filesystem::path Ensure(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (!ec) ::chmod(dir.c_str(), 0700);
  }
  return dir;
}

}  // namespace

std::filesystem::path HomeDirectory() {
  std::filesystem::path home;
  {
    std::lock_guard<std::mutex> lock(g_mu);
    home = g_chosen;
  }
  if (home.empty()) home = EnvironmentHome();
  return Ensure(home);
}

void SetHomeDirectory(const std::filesystem::path& home) {
  {
    std::lock_guard<std::mutex> lock(g_mu);
    g_chosen = home;
  }
  g_generation.fetch_add(1);
}

uint64_t HomeGeneration() { return g_generation.load(); }

std::filesystem::path DocumentsDirectory() { return Ensure(HomeDirectory() / "Documents"); }
std::filesystem::path LibraryDirectory() { return Ensure(HomeDirectory() / "Library"); }
std::filesystem::path TemporaryDirectory() { return Ensure(HomeDirectory() / "tmp"); }
std::filesystem::path CachesDirectory() { return Ensure(LibraryDirectory() / "Caches"); }

}  // namespace platform
