// A folder of the fuzz run's own under $TMPDIR (else /tmp), removed when the
// process exits.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// Creates the folder (aborts when it cannot) and returns its path.
inline std::filesystem::path MakeScratchFolder(const std::string& name) {
  static std::filesystem::path folder;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + name + ".XXXXXX";
  if (!folder.empty() || mkdtemp(pattern.data()) == nullptr) std::abort();  // one folder a process
  folder = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return folder;
}

}  // namespace fuzz
