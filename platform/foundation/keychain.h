// The secure credential store: named secret items kept in
// Home/Library/Keychains/items.json, a file only the user can read (0600 in
// a 0700 folder). Secrets are never written to the debug log; errors name
// the item, never its value.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Keychain {
 public:
  static Keychain& standard();

  // Stores (replaces) the secret of `item`. Returns false when the store
  // cannot be written.
  bool setSecret(const std::string& secret, const std::string& item);

  // The secret of `item`, nullopt when none is stored.
  std::optional<std::string> secret(const std::string& item);

  // Removes the item; true when the store is consistent afterwards.
  bool remove(const std::string& item);

  // Where the items are kept under the current home.
  std::string filePath();

 private:
  Keychain() = default;
  std::mutex mu_;
};

}  // namespace platform
