/*
 * Starts child processes and a virtual X server, then captures and searches the server's screen
 * for the window tests. Start() must succeed before the captures and xdotool calls, which use the
 * display name it sets. The waiting is done by polling through Eventually(), and the destructor
 * stops and reaps the server.
 */
#include "tests/platform_window/xvfb_session.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/foundation/image_codec.h"
#include "tests/platform_window/xwd_image.h"

namespace testsupport {

namespace fs = std::filesystem;

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  if (FILE* f = fopen(log.c_str(), "w")) {
    dup2(fileno(f), 1);
    dup2(fileno(f), 2);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp fails; 127 is the shell's status for a command not found. _exit skips
  // the exit handlers and buffered output copied from the parent.
  _exit(127);
}

int WaitExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 600; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool HaveProgram(const char* name) {
  return system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

XvfbSession::~XvfbSession() {
  // server_ is -1 when no server runs, and kill(-1, ...) would signal every process the user may
  // signal.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    WaitExit(server_);
  }
}

// The lock file names the server holding a display: ours only when it holds
// our server's pid (two tests may try the same free number at once).
static bool HoldsDisplay(pid_t server, int n) {
  FILE* f = fopen(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), "r");
  if (!f) return false;
  long pid = -1;
  const bool read = fscanf(f, "%ld", &pid) == 1;
  fclose(f);
  // The socket is checked too, because clients connect through it.
  return read && pid == server && fs::exists("/tmp/.X11-unix/X" + std::to_string(n));
}

bool XvfbSession::Start() {
  for (int n = 91; n < 140; ++n) {
    if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
    display_ = ":" + std::to_string(n);
    server_ = Spawn({"Xvfb", display_, "-screen", "0", "800x1200x24", "-nolisten", "tcp"}, {}, dir_ / "xvfb.log");
    bool exited = false;
    if (Eventually([&] {
          // WNOHANG makes this a check without waiting. It also reaps a server that has exited,
          // for instance after losing the display to another one, so the code below must not wait
          // for it again.
          exited = waitpid(server_, nullptr, WNOHANG) == server_;
          return exited || HoldsDisplay(server_, n);
        }) &&
        !exited)
      return true;
    if (!exited) {
      kill(server_, SIGKILL);
      WaitExit(server_);
    }
    // Forgets the reaped pid, which the system may reuse, before the next number is tried.
    server_ = -1;
  }
  return false;
}

platform::PixelBuffer XvfbSession::Capture() const {
  const fs::path file = dir_ / "screen.xwd";
  const std::string command = "xwd -root -silent -display " + display_ + " -out " + file.string();
  if (system(command.c_str()) != 0) return {};
  std::vector<uint8_t> bytes;
  std::string error;
  if (!platform::ReadFileBytes(file, &bytes)) return {};
  return DecodeXwd(bytes, &error);
}

bool XvfbSession::ScreenShows(const platform::PixelBuffer& picture, int* x, int* y) const {
  // Takes a new capture on each poll; a failed one is empty and so counts as not showing the
  // picture yet.
  return Eventually([&] { return FindPixels(Capture(), picture, x, y); });
}

bool XvfbSession::Xdotool(const std::string& args) const {
  return system(("DISPLAY=" + display_ + " xdotool " + args).c_str()) == 0;
}

}  // namespace testsupport
