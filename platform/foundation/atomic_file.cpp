// Whole-file writes through a temporary file renamed over the target.
//
//   WriteFileAtomically
//
// Notes:
//  1. rename() replaces the target in one step, so a reader sees either the
//     old contents or the new ones, never a part of them; a crash mid-write
//     leaves only the temporary behind.
//  2. A write cut short by a signal is retried from where it stopped.
//  3. With ownOnly the temporary is created exclusively (a stale one is
//     removed first) and chmod-ed to the mode, so a secret store never passes
//     through a file readable by others.
#include "platform/foundation/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                         const AtomicFileOptions& options) {
  const std::string tmp = path + ".tmp";
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
  if (options.ownOnly) {
    ::unlink(tmp.c_str());
    flags |= O_EXCL;
  } else {
    flags |= O_TRUNC;
  }
  int fd = ::open(tmp.c_str(), flags, options.mode);
  if (fd < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (options.ownOnly) ::fchmod(fd, options.mode);
  if (::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
