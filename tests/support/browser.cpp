/*
 * Runs a headless Chromium as a child process for one page at a time. Both public calls find the
 * program, add their own switches and the URL to a shared argument list, and pass it to one
 * runner. The runner gives the child a throwaway profile, reads its standard output through a pipe
 * until it ends or a time limit passes, then reaps the child and deletes the profile. DumpDom
 * returns that output; Screenshot ignores it and checks the picture file instead.
 */
#include "tests/support/browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

// A browser that has not finished after this long is stopped (a guard
// against a hung child, not a measure of speed).
constexpr int kGuardSeconds = 120;

bool IsExecutable(const std::filesystem::path& path) { return ::access(path.c_str(), X_OK) == 0; }

// Runs `args` (args[0] a path), its standard output collected into *out,
// standard error discarded, in a fresh profile folder. True on exit 0.
bool RunBrowser(std::vector<std::string> args, std::string* out) {
  std::error_code ec;
  char profileTemplate[] = "/tmp/card_browser_XXXXXX";
  if (!::mkdtemp(profileTemplate)) return false;
  const std::filesystem::path profile = profileTemplate;
  // Goes right after the program name, ahead of the switches and the URL. It must happen before
  // argv is built, since argv points into these strings.
  args.insert(args.begin() + 1, "--user-data-dir=" + profile.string());

  int pipeFds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the browser; the copy made by adddup2 on
  // standard output stays open there.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);  // its own group, so the guard stops its helpers too
  posix_spawnattr_setpgroup(&attr, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    std::filesystem::remove_all(profile, ec);
    return false;
  }

  // One deadline for the whole run: each poll below waits just for the time left, so a browser
  // that keeps printing cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kGuardSeconds);
  bool timedOut = false;
  char buffer[65536];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{pipeFds[0], POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // A poll that ran out of time goes back to the deadline check, which ends the loop.
    if (ready <= 0) continue;
    ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 means each write end is closed, which is why the parent closed its own copy
    // after the spawn.
    if (n <= 0) break;
    out->append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  // The negative pid addresses the whole process group, whose id equals the child's pid because of
  // setpgroup 0. It comes before waitpid, which would otherwise block on the hung child.
  if (timedOut) ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::filesystem::remove_all(profile, ec);
  return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Switches common to both uses. Callers append their mode switches and then the URL.
std::vector<std::string> BrowserArgs(const std::string& program) {
  return {program,
          "--headless",
          "--no-sandbox",
          "--disable-gpu",
          "--disable-background-networking",
          "--disable-component-update",
          "--disable-default-apps",
          "--disable-extensions",
          "--disable-sync",
          "--disable-dev-shm-usage",
          "--no-first-run",
          "--no-default-browser-check",
          "--mute-audio",
          "--hide-scrollbars",
          "--host-resolver-rules=MAP * ~NOTFOUND"};
}

}  // namespace

std::string FindChromium() {
  if (const char* set = std::getenv("CARD_CHROMIUM"); set && *set) {
    // A set variable decides alone: if it names nothing executable, the result is empty and the
    // PATH is not searched.
    return IsExecutable(set) ? set : "";
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // The name is the outer loop, so "chromium" in a late folder wins over "chromium-browser" in an
  // early one. Empty PATH entries are skipped.
  for (const char* name : {"chromium", "chromium-browser"}) {
    size_t start = 0;
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
      if (end > start && IsExecutable(candidate)) return candidate.string();
      start = end + 1;
    }
  }
  return "";
}

std::optional<std::string> DumpDom(const std::string& url) {
  std::string program = FindChromium();
  if (program.empty()) return std::nullopt;
  std::vector<std::string> args = BrowserArgs(program);
  args.push_back("--dump-dom");
  args.push_back(url);
  std::string dom;
  if (!RunBrowser(std::move(args), &dom)) return std::nullopt;
  return dom;
}

bool Screenshot(const std::string& url, int width, int height, const std::filesystem::path& png, int scale) {
  std::string program = FindChromium();
  if (program.empty()) return false;
  std::error_code ec;
  // Clears away an earlier picture, so the size check at the end cannot pass on a stale file.
  std::filesystem::remove(png, ec);
  std::vector<std::string> args = BrowserArgs(program);
  args.push_back("--window-size=" + std::to_string(width) + "," + std::to_string(height));
  args.push_back("--force-device-scale-factor=" + std::to_string(scale));
  args.push_back("--screenshot=" + std::filesystem::absolute(png).string());
  args.push_back(url);
  std::string ignored;
  // file_size returns the largest value on error, which is above 0, so ec has to be tested too.
  return RunBrowser(std::move(args), &ignored) && std::filesystem::file_size(png, ec) > 0 && !ec;
}

}  // namespace testsupport
