// Sends standard output to /dev/null for the lifetime of the object: the engine
// prints short diagnostic lines that would otherwise mix into a benchmark report.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace testsupport {

class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;
};

}  // namespace testsupport
