// A spinner: twelve spokes, hidden while stopped when hidesWhenStopped.
#pragma once

#include "platform/ui/view.h"

namespace platform::ui {

// kWhiteLarge starts as a 37-point square and the other two as 20-point squares; only kGray draws
// in grey.
enum class ActivityIndicatorStyle { kWhiteLarge, kWhite, kGray };

class ActivityIndicator : public View {
 public:
  explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::kWhite);
  std::string className() const override { return "ActivityIndicator"; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);
  ActivityIndicatorStyle style() const { return style_; }
  // Set from the style by the constructor; drawRect multiplies its alpha by each spoke's fade.
  Color color;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }

 private:
  ActivityIndicatorStyle style_;
  bool animating_ = false;
  // With this default the view has to begin hidden, which the constructor sees to.
  bool hidesWhenStopped_ = true;
};

}  // namespace platform::ui
