// Whole-file writes that never leave a torn file behind.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

// How a file written by WriteFileAtomically is created.
struct AtomicFileOptions {
  mode_t mode = 0644;    // mode the temporary file is created with
  bool ownOnly = false;  // remove a stale temporary first, create it exclusively
                         // and force `mode` on it even under a wider umask
};

// Writes size bytes from data to path + ".tmp" and renames that over path.
// Returns false (and removes the temporary) when any step fails; path is then
// left as it was. REQUIRES: data holds size bytes (may be null when size is 0).
bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                         const AtomicFileOptions& options = {});

}  // namespace platform
