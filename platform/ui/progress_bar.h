// A progress bar with a title: a background image over the bounds, a
// foreground image over the part done (both drawn resizable), and a title
// centred on the bar. Without images it draws a grey track and a blue fill.
#pragma once

#include <string>

#include "platform/foundation/font.h"
#include "platform/foundation/image.h"
#include "platform/ui/view.h"

namespace platform::ui {

class ProgressBar : public View {
 public:
  explicit ProgressBar(const Rect& frame = {});
  std::string className() const override { return "ProgressBar"; }

  double progress() const { return progress_; }
  void setProgress(double progress);  // clamped to 0..1; NaN counts as 0
  ImageRef backgroundImage;
  ImageRef foregroundImage;
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; setNeedsDisplay(); }
  FontRef titleFont;
  Color titleColor = WhiteColor();
  // Where the title sits: 0 centred on the bar, 1 centred on the part done.
  int titlePosition = 0;

  // The rect the foreground takes.
  Rect progressRect() const;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }
  std::string displayedText() const override { return title_; }

 private:
  double progress_ = 0;
  std::string title_;
};

}  // namespace platform::ui
