/*
 * Turns script text into steps and plays them against the live screens. ParseScript gives each
 * line that is neither blank nor a comment to ParseLine, which reads it through a LineReader into
 * one ScriptStep. ScriptRunner settles the screens, performs the step and, after input, advances
 * the loop's clock. run and the modal driver it registers share next_, so a step that blocks in a
 * modal wait lets later steps run inside it and no step runs twice. The first failure sets
 * failed_, which stops both.
 */
#include "platform/ui/script.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/foundation/dispatch_queue.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/worker_thread.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/modal_loop.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/touch_input.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace platform::ui {

namespace {

constexpr double kAfterInputSeconds = 1.0;

// Reads the words of one line: quoted texts, points "X,Y" and numbers.
class LineReader {
 public:
  explicit LineReader(const std::string& line) : s_(line) {}

  bool atEnd() {
    skipSpace();
    return i_ >= s_.size();
  }
  bool peekQuote() {
    skipSpace();
    return i_ < s_.size() && s_[i_] == '"';
  }
  // Gives an empty string at the end of the line. The callers need no check of their own for a
  // missing argument, since the number, point, key and shot name tests all reject empty text.
  std::string word() {
    skipSpace();
    size_t start = i_;
    while (i_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    return s_.substr(start, i_ - start);
  }
  bool quoted(std::string* out, std::string* error) {
    skipSpace();
    if (i_ >= s_.size() || s_[i_] != '"') {
      *error = "expected a text in double quotes";
      return false;
    }
    ++i_;
    out->clear();
    while (i_ < s_.size() && s_[i_] != '"') {
      // A backslash is dropped only before a quote or another backslash. Before any other
      // character it stays in the text, so \n is read as two characters.
      if (s_[i_] == '\\' && i_ + 1 < s_.size() && (s_[i_ + 1] == '"' || s_[i_ + 1] == '\\')) ++i_;
      out->push_back(s_[i_++]);
    }
    if (i_ >= s_.size()) {
      *error = "the text has no closing quote";
      return false;
    }
    ++i_;
    return true;
  }

 private:
  void skipSpace() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // A reference, so the line must outlive the reader.
  const std::string& s_;
  size_t i_ = 0;
};

// The whole text must be one finite number: "1.5x", "inf" and "" fail, and *out is then left as it
// was.
bool ParseNumber(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// *out is already written when the range test fails (7200 is stored, then refused), so use it only
// after true.
bool ParseSeconds(const std::string& text, double* out) {
  return ParseNumber(text, out) && *out >= 0 && *out <= 3600;
}

// Blanks around the comma do not work: word() stops at a blank, so "10, 20" arrives as "10," and
// its empty second half fails.
bool ParsePoint(const std::string& text, Point* out) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  return ParseNumber(text.substr(0, comma), &out->x) && ParseNumber(text.substr(comma + 1), &out->y);
}

// With no slash and no leading dot allowed, the name joined to the shots folder stays a file
// directly inside it.
bool SafeShotName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

// On failure the step may be partly filled; ParseScript then discards it. Each branch reads just
// its own arguments and leaves surplus words to the check at the end.
bool ParseLine(const std::string& line, ScriptStep* step, std::string* error) {
  LineReader r(line);
  std::string verb = r.word();
  using K = ScriptStep::Kind;
  auto optionalSeconds = [&](double fallback) {
    step->seconds = fallback;
    if (r.atEnd()) return true;
    if (!ParseSeconds(r.word(), &step->seconds)) {
      *error = "expected seconds (0 to 3600)";
      return false;
    }
    return true;
  };
  if (verb == "tap" || verb == "longpress") {
    bool press = verb == "longpress";
    if (r.peekQuote()) {
      step->kind = press ? K::kLongPress : K::kTap;
      if (!r.quoted(&step->text, error)) return false;
      if (press) {
        if (!optionalSeconds(1.0)) return false;
      } else if (!r.atEnd()) {
        double n = 0;
        // The limit of 1000 also keeps the cast to int below in range. "0" and "2.5" are refused.
        if (!ParseNumber(r.word(), &n) || n < 1 || n != std::floor(n) || n > 1000) {
          *error = "expected which match, a whole number from 1";
          return false;
        }
        step->index = static_cast<int>(n);
      }
    } else {
      step->kind = press ? K::kLongPressAt : K::kTapAt;
      if (!ParsePoint(r.word(), &step->from)) {
        *error = "expected a text in double quotes or a point X,Y";
        return false;
      }
      if (press && !optionalSeconds(1.0)) return false;
    }
  } else if (verb == "swipe") {
    step->kind = K::kSwipe;
    if (!ParsePoint(r.word(), &step->from) || !ParsePoint(r.word(), &step->to)) {
      *error = "expected two points X1,Y1 X2,Y2";
      return false;
    }
    if (!optionalSeconds(0.3)) return false;
  } else if (verb == "pinch") {
    step->kind = K::kPinch;
    if (!ParsePoint(r.word(), &step->from)) {
      *error = "expected a point X,Y";
      return false;
    }
    if (!ParseNumber(r.word(), &step->scale) || step->scale < 0.05 || step->scale > 20) {
      *error = "expected a scale from 0.05 to 20";
      return false;
    }
  } else if (verb == "type") {
    step->kind = K::kType;
    if (!r.quoted(&step->text, error)) return false;
  } else if (verb == "key") {
    step->kind = K::kKey;
    step->text = r.word();
    if (step->text != "return" && step->text != "backspace" && step->text != "tab") {
      *error = "expected return, backspace or tab";
      return false;
    }
  } else if (verb == "wait") {
    step->kind = K::kWait;
    if (!ParseSeconds(r.word(), &step->seconds)) {
      *error = "expected seconds (0 to 3600)";
      return false;
    }
  } else if (verb == "shot") {
    step->kind = K::kShot;
    step->text = r.word();
    if (!SafeShotName(step->text)) {
      *error = "expected a picture name of letters, digits, \"_\", \"-\" and \".\"";
      return false;
    }
  } else if (verb == "dump") {
    step->kind = K::kDump;
  } else if (verb == "expect") {
    step->kind = K::kExpect;
    if (!r.quoted(&step->text, error)) return false;
  } else {
    *error = "unknown step \"" + verb + "\"";
    return false;
  }
  // Catches surplus words for all verbs in one place: "dump now" fails with unexpected "now".
  if (!r.atEnd()) {
    *error = "unexpected \"" + r.word() + "\" at the end";
    return false;
  }
  return true;
}

std::mutex& ChecksMutex() {
  static std::mutex mu;
  return mu;
}

std::vector<std::function<bool()>>& Checks() {
  static std::vector<std::function<bool()>> checks;
  return checks;
}

bool AnythingBusy() {
  if (WorkerThread::RunningCount() > 0) return true;
  if (!DispatchQueue::Global(QueuePriority::kDefault).waitIdle(0)) return true;
  if (!DispatchQueue::Global(QueuePriority::kLow).waitIdle(0)) return true;
  std::vector<std::function<bool()>> checks;
  {
    std::lock_guard<std::mutex> lock(ChecksMutex());
    // Copied under the lock but called outside it, so a check may call AddSettleCheck without
    // deadlock and a slow check does not hold up registration.
    checks = Checks();
  }
  for (auto& busy : checks) {
    if (busy()) return true;
  }
  return false;
}

}  // namespace

bool ParseScript(const std::string& text, Script* out, std::string* error) {
  // Steps gather in a local script, so *out is untouched when a line is bad.
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so error messages match the line numbers
    // of the text.
    ++number;
    // Texts with CRLF line ends leave a carriage return here. Unless removed, an empty line would
    // not count as blank and would fail as an unknown step.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptStep step;
    step.line = number;
    std::string why;
    if (!ParseLine(line, &step, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    script.steps.push_back(std::move(step));
  }
  *out = std::move(script);
  return true;
}

void AddSettleCheck(std::function<bool()> busy) {
  std::lock_guard<std::mutex> lock(ChecksMutex());
  Checks().push_back(std::move(busy));
}

bool SettleScreens(double timeoutSeconds) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  MainLoop& loop = MainLoop::main();
  while (true) {
    loop.runUntilIdle();
    if (!AnythingBusy()) {
      // Work that finished between the first pass and the busy check may have posted to the loop,
      // so the loop runs once more before the layout.
      loop.runUntilIdle();
      LayoutVisibleScreens();
      return true;
    }
    // Tested only after a busy answer, so even a timeout of 0 gets one full attempt.
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

ScriptRunner::ScriptRunner(Script script, Options options)
    : script_(std::move(script)), options_(std::move(options)) {}

// Always returns false, so that a caller can record the failure and return in one statement.
bool ScriptRunner::fail(const ScriptStep& step, const std::string& message) {
  failed_ = true;
  error_ = "line " + std::to_string(step.line) + ": " + message;
  return false;
}

bool ScriptRunner::run() {
  // Inside a modal wait, the next steps run one per idle pass.
  ModalDriverScope driver([this] {
    if (failed_) return DriverStep::kAbort;
    if (next_ >= script_.steps.size()) return DriverStep::kNothingMore;
    // next_ moves on before the step runs. If this step opens a modal wait of its own, the driver
    // continues with the following step instead of repeating this one.
    const ScriptStep& step = script_.steps[next_++];
    return runStep(step) ? DriverStep::kStepped : DriverStep::kAbort;
  });
  while (!failed_ && next_ < script_.steps.size()) {
    const ScriptStep& step = script_.steps[next_++];
    if (!runStep(step)) return false;
  }
  return !failed_;
}

bool ScriptRunner::runStep(const ScriptStep& step) {
  if (!SettleScreens(options_.settleTimeoutSeconds)) {
    return fail(step, "the screens did not settle within " + std::to_string(int(options_.settleTimeoutSeconds)) + " s");
  }
  MainLoop& loop = MainLoop::main();
  using K = ScriptStep::Kind;
  bool input = false;
  switch (step.kind) {
    case K::kTap: {
      auto found = FindViewsByTitle(step.text);
      // The step counts matches from 1 and TapTitle from 0: index 2 needs at least two matches and
      // is passed on as 1.
      if (found.size() < static_cast<size_t>(step.index)) {
        return fail(step, "no view shows \"" + step.text + "\"" +
                              (step.index > 1 ? " " + std::to_string(step.index) + " times" : ""));
      }
      TapTitle(step.text, step.index - 1);
      input = true;
      break;
    }
    case K::kTapAt:
      if (!TapAt(step.from)) return fail(step, "no window at that point");
      input = true;
      break;
    case K::kLongPress: {
      auto found = FindViewsByTitle(step.text);
      if (found.empty()) return fail(step, "no view shows \"" + step.text + "\"");
      Rect b = found.front()->bounds();
      // The middle of the first match goes to window coordinates, then through the window's layer
      // to the screen point LongPressAt takes, since a window need not start at the screen's
      // origin.
      Point inWindow = found.front()->convertPointTo({RectMidX(b), RectMidY(b)}, nullptr);
      auto w = found.front()->window();
      LongPressAt(w ? w->layer().pointToSuperlayer(inWindow) : inWindow, step.seconds);
      input = true;
      break;
    }
    case K::kLongPressAt:
      if (!LongPressAt(step.from, step.seconds)) return fail(step, "no window at that point");
      input = true;
      break;
    case K::kSwipe:
      if (!DragFrom(step.from, step.to, step.seconds)) return fail(step, "no window at that point");
      input = true;
      break;
    case K::kPinch:
      if (!PinchAt(step.from, step.scale)) return fail(step, "no window at that point");
      input = true;
      break;
    case K::kType:
      if (!TypeText(step.text)) return fail(step, "no text input has the focus");
      input = true;
      break;
    case K::kKey: {
      // ParseLine admits three key names, so whatever is neither return nor backspace is tab.
      Key key = step.text == "return" ? Key::kReturn : step.text == "backspace" ? Key::kBackspace : Key::kTab;
      if (!PressKey(key)) return fail(step, "no text input has the focus");
      input = true;
      break;
    }
    case K::kWait:
      // Not counted as input, so exactly the seconds asked for pass, without the extra time added
      // below.
      loop.advance(step.seconds);
      break;
    case K::kShot: {
      auto png = ScreenPicturePng();
      std::filesystem::path path = options_.shotsDir / (step.text + ".png");
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      // Also catches a file that could not be opened, because the stream is then already in a
      // failed state.
      if (png.empty() || !out) return fail(step, "could not write " + path.string());
      break;
    }
    case K::kDump: {
      std::ostream& out = options_.output ? *options_.output : std::cout;
      out << ScreenDump() << std::flush;
      break;
    }
    case K::kExpect:
      if (FindViewsByTitle(step.text).empty()) return fail(step, "nothing shows \"" + step.text + "\"");
      break;
  }
  if (input) loop.advance(kAfterInputSeconds);
  // Steps run by the modal driver during this one may have failed, so the shared flag decides the
  // result.
  return !failed_;
}

}  // namespace platform::ui
