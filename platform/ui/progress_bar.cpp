/*
 * Paints track, fill and title in that order, each over the one before. progressRect gives the
 * area of the fill and, when titlePosition is 1, the area the title is centred on.
 */
#include "platform/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/image_drawing.h"
#include "platform/foundation/path.h"
#include "platform/foundation/text_layout.h"

namespace platform::ui {

ProgressBar::ProgressBar(const Rect& frame) : View(frame), titleFont(Font::BoldSystemFont(14)) {
  setUserInteractionEnabled(false);
}

void ProgressBar::setProgress(double progress) {
  // NaN is tested first because std::clamp would pass it through, and the fill's width would
  // become NaN.
  progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
  setNeedsDisplay();
}

Rect ProgressBar::progressRect() const {
  Rect b = bounds();
  return MakeRect(b.origin.x, b.origin.y, b.size.width * progress_, b.size.height);
}

void ProgressBar::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  Rect b = bounds();
  Rect done = progressRect();
  if (backgroundImage) {
    DrawImageInRect(ctx, backgroundImage.get(), b);
  } else {
    Path track;
    // The corner radius is at most 4 and never over half the height: a bar 6 high gets 3.
    track.addRoundedRect(b, std::min(b.size.height / 2, 4.0));
    FillPath(ctx, track, MakeWhite(0.8));
  }
  if (done.size.width > 0) {
    if (foregroundImage) {
      DrawImageInRect(ctx, foregroundImage.get(), done);
    } else {
      Path fill;
      fill.addRoundedRect(done, std::min(b.size.height / 2, 4.0));
      FillPath(ctx, fill, MakeColor(0, 0.478, 1));
    }
  }
  if (!title_.empty() && titleFont) {
    // The text keeps its measured width, so over a short done part it reaches past both ends of
    // that part.
    Rect area = titlePosition == 1 ? done : b;
    Size s = MeasureText(title_, titleFont);
    DrawText(ctx, title_, MakeRect(RectMidX(area) - s.width / 2, RectMidY(area) - s.height / 2, s.width, s.height),
             titleFont, titleColor, LineBreakMode::kClip, TextAlignment::kCenter, 1);
  }
}

}  // namespace platform::ui
