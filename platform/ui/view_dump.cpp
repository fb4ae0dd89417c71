/*
 * Writes the view tree as text by a depth-first walk, parents before their subviews, with frames
 * converted from each view's own space to the screen's.
 */
#include "platform/ui/view_dump.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace platform::ui {

namespace {

std::string Number(double v) {
  // Keeps rounding noise and negative zero from printing as "1e-17" or "-0". Other values get six
  // significant digits: 106.666667 prints as "106.667".
  if (std::fabs(v) < 5e-7) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

Rect ScreenFrame(const View& view) {
  Rect r = view.convertRectTo(view.bounds(), nullptr);
  if (auto window = view.window()) {
    // A turned window can swap the corners, hence the minimum and absolute difference. With a 320
    // by 568 window upside down, (10, 80, 40, 40) maps to corners (310, 488) and (270, 448),
    // giving (270, 448, 40, 40).
    Point a = window->layer().pointToSuperlayer(r.origin);
    Point b = window->layer().pointToSuperlayer({RectMaxX(r), RectMaxY(r)});
    r = MakeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  }
  return r;
}

void Dump(const View& view, int depth, std::string* out) {
  // Returning here drops the whole subtree, even subviews that are themselves visible.
  if (view.isHidden() || view.alpha() < 0.01) return;
  Rect f = ScreenFrame(view);
  std::string line(static_cast<size_t>(depth) * 2, ' ');
  line += view.className() + " (" + Number(f.origin.x) + ", " + Number(f.origin.y) + ", " + Number(f.size.width) +
          ", " + Number(f.size.height) + ")";
  if (view.tag() != 0) line += " tag=" + std::to_string(view.tag());
  std::string text = view.displayedText();
  if (!text.empty()) line += " \"" + text + "\"";
  std::string image = view.displayedImageName();
  if (!image.empty()) line += " image=" + image;
  if (view.isShownDisabled()) line += " [disabled]";
  if (view.isShownSelected()) line += " [selected]";
  *out += line + "\n";
  for (const auto& sub : view.subviews()) Dump(*sub, depth + 1, out);
}

}  // namespace

std::string DumpView(const View* view) {
  std::string out;
  if (view) Dump(*view, 0, &out);
  return out;
}

std::string DumpScreen() {
  std::string out;
  for (const auto& window : VisibleWindows()) out += DumpView(window.get());
  return out;
}

}  // namespace platform::ui
