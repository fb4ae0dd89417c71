// A view that logs each touch phase it receives with the touch's point in
// the view: "B(x,y)", "M(x,y)", "E(x,y)".
#pragma once

#include <string>

#include "platform/ui/view.h"

namespace platform::ui {

class PhaseLogView : public View {
 public:
  using View::View;
  void touchesBegan(const TouchSet& t, const Event&) override { log += "B" + Where(t); }
  void touchesMoved(const TouchSet& t, const Event&) override { log += "M" + Where(t); }
  void touchesEnded(const TouchSet& t, const Event&) override { log += "E" + Where(t); }
  std::string Where(const TouchSet& t) {
    Point p = t.front()->locationInView(this);
    return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
  }
  std::string log;
};

}  // namespace platform::ui
