// Scripts that drive the screens: one step a line, for tests and cardapp.
//
//   # a comment                 blank lines and lines starting "#" are skipped
//   tap "添加名片" [N]           taps the N-th (from 1) view showing that text
//   tap X,Y                     taps the screen point
//   longpress "T"|X,Y [S]       holds S seconds (default 1)
//   swipe X1,Y1 X2,Y2 [S]       drags over S seconds (default 0.3)
//   pinch X,Y SCALE             pinches about the point, the fingers' distance times SCALE
//   type "T"                    types T into the input that has the focus
//   key return|backspace|tab    presses that key of the keyboard
//   wait S                      lets S seconds of the clock pass
//   shot NAME                   writes NAME.png (the screen picture) to the shots folder
//   dump                        writes the windows' view trees to the output
//   expect "T"                  fails unless a view showing T can be seen and reached
//
// Texts are in double quotes with \" and \\ escapes. The runner works on the
// main loop's virtual clock: every step first settles (the loop's ready
// work, worker threads, the global queues and the registered busy checks,
// failing after 60 real seconds), and every input step is followed by 1 s.
// While a modal wait runs (an alert that blocks) the runner goes on with the
// next steps inside it.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/foundation/geometry.h"

namespace platform::ui {

struct ScriptStep {
  enum class Kind { kTap, kTapAt, kLongPress, kLongPressAt, kSwipe, kPinch, kType, kKey, kWait, kShot, kDump, kExpect };
  Kind kind = Kind::kWait;
  int line = 0;
  std::string text;  // the title, the typed text, the key's name, or the shot's name
  int index = 1;     // tap: which match, from 1
  Point from, to;
  double seconds = 0;
  double scale = 1;  // pinch
};

struct Script {
  std::vector<ScriptStep> steps;
};

// Parses a whole script. False with *error "line N: ..." at the first bad line.
bool ParseScript(const std::string& text, Script* out, std::string* error);

// A check the settling waits on while it answers true (e.g. transfers in
// flight). Checks stay registered for the process.
void AddSettleCheck(std::function<bool()> busy);

// Runs the loop's ready work until nothing is busy. False after
// `timeoutSeconds` of real time.
bool SettleScreens(double timeoutSeconds = 60);

class ScriptRunner {
 public:
  struct Options {
    std::filesystem::path shotsDir = ".";
    std::ostream* output = nullptr;  // dump's text; nullptr: standard output
    double settleTimeoutSeconds = 60;
  };
  ScriptRunner(Script script, Options options);

  // Runs every step. False at the first failing step, with error().
  bool run();
  // "line N: ..." of the failing step.
  const std::string& error() const { return error_; }

 private:
  bool runStep(const ScriptStep& step);
  bool fail(const ScriptStep& step, const std::string& message);

  Script script_;
  Options options_;
  size_t next_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace platform::ui
