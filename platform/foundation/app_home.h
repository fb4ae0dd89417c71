// The application's home folder and its standard sub-folders.
//
// The home is chosen, in order, by SetHomeDirectory, by the environment
// variable CARD_HOME, by $XDG_DATA_HOME/cardcapture, else by
// ~/.local/share/cardcapture. Folders are created on demand (mode 0700).
#pragma once

#include <cstdint>
#include <filesystem>

namespace platform {

// The home folder (created when missing).
std::filesystem::path HomeDirectory();

// Chooses the home folder; an empty path returns to the environment's choice.
void SetHomeDirectory(const std::filesystem::path& home);

// Home/Documents, Home/Library, Home/tmp (each created when missing).
std::filesystem::path DocumentsDirectory();
std::filesystem::path LibraryDirectory();
std::filesystem::path TemporaryDirectory();

// Home/Library/Caches (created when missing).
std::filesystem::path CachesDirectory();

// Increases every time SetHomeDirectory is called; services that keep files
// under the home reload when it changes.
uint64_t HomeGeneration();

}  // namespace platform
