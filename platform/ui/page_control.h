// A row of page dots; a tap on the left or right half moves one page back
// or on and sends value-changed.
#pragma once

#include "platform/ui/control.h"

namespace platform::ui {

class PageControl : public Control {
 public:
  explicit PageControl(const Rect& frame = {}) : Control(frame) {}
  std::string className() const override { return "PageControl"; }
  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  void setCurrentPage(int page);  // clamped to the pages
  bool hidesForSinglePage = false;
  Color pageIndicatorTintColor = MakeWhite(1, 0.3);
  Color currentPageIndicatorTintColor = WhiteColor();

  // The size the dots of `pages` pages take.
  static Size sizeForNumberOfPages(int pages);
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 private:
  int pages_ = 0;
  int current_ = 0;
};

}  // namespace platform::ui
