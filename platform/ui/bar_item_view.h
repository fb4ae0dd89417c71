// The small views that bars, alerts and sheets draw their texts and
// buttons with: a text view and a tappable text-or-image button.
#pragma once

#include <functional>
#include <string>

#include "platform/foundation/color.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image.h"
#include "platform/foundation/text_layout.h"
#include "platform/ui/view.h"

namespace platform::ui {

// A text drawn within the bounds, vertically centred, wrapped to as many
// lines as fit. Takes no touches.
class BarTextView : public View {
 public:
  explicit BarTextView(const Rect& frame = {});
  std::string className() const override { return "Label"; }
  std::string text;
  FontRef font;
  Color textColor = BlackColor();
  TextAlignment alignment = TextAlignment::kCenter;
  int maxLines = 1;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }
  std::string displayedText() const override { return text; }
  // The height the text takes at `width`.
  double heightForWidth(double width) const;
};

// A button showing an image or a title; a touch that ends inside runs its action.
class BarItemButton : public View {
 public:
  explicit BarItemButton(const Rect& frame = {});
  std::string className() const override { return "Button"; }
  std::string title;
  ImageRef image;
  FontRef font;
  Color titleColor = BlackColor();
  bool enabled = true;
  std::function<void()> action;

  Size sizeThatFits(const Size& size) const override;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }
  std::string displayedText() const override { return title; }
  bool isShownDisabled() const override { return !enabled; }
  bool isControl() const override { return true; }
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 private:
  bool tracking_ = false;
};

}  // namespace platform::ui
