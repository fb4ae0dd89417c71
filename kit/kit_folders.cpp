// The application's standard folders and small folder operations.
#include "kit/kit_folders.h"

#include <filesystem>

#include "kit/kit_identifiers.h"
#include "platform/foundation/app_home.h"

namespace kit::globalFunction {

namespace fs = std::filesystem;

std::optional<std::string> getDocumentPath() {
  const fs::path path = platform::DocumentsDirectory();
  if (path.empty()) return std::nullopt;
  return path.string();
}

std::optional<std::string> getLibraryPath() {
  const fs::path path = platform::LibraryDirectory();
  if (path.empty()) return std::nullopt;
  return path.string();
}

std::string getTmpDirectoryPath() { return platform::TemporaryDirectory().string(); }

std::optional<std::string> getFilePath(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  return getDocumentPath().value_or("") + "/" + *name;
}

void createDirectory(const std::string& name) {
  // Joining an absolute path with the / operator below would discard the documents folder, so such
  // a name is refused first.
  if (name.empty() || name[0] == '/') return;
  for (const auto& part : fs::path(name)) {
    // Parts are compared whole: "a/../b" is refused although it stays inside, while "a..b" is an
    // ordinary name.
    if (part == "..") return;
  }
  std::optional<std::string> documents = getDocumentPath();
  if (!documents) return;
  createAbsoluteDirectory((fs::path(*documents) / name).string());
}

void createAbsoluteDirectory(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  // symlink_status does not follow a link, so even a link whose target is gone counts as existing
  // and is left alone.
  if (fs::exists(fs::symlink_status(path, ec))) return;
  fs::create_directories(path, ec);
}

void resetDirectory(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  const fs::path target(path);
  // Normalising first also catches spellings such as "/." and "/a/..", which would otherwise reach
  // remove_all as the root.
  if (target.lexically_normal() == target.root_path()) return;
  if (!fs::exists(fs::symlink_status(target, ec))) return;
  // Deletes the whole tree. If the path is a symbolic link, only the link is removed, not the
  // folder it points to.
  fs::remove_all(target, ec);
  fs::create_directories(target, ec);
}

std::string getSingleSideCardDirectory() { return getUUID(); }

// Each call makes a new identifier, so the caller must keep the result to find the folder again.
std::string getSingleCardImageDirectory() { return getDocumentPath().value_or("") + "/" + getUUID(); }

}  // namespace kit::globalFunction
