/*
 * Stores HTML and its base URL, draws a supplied picture as the page, and reports each load to the
 * delegate from the main loop. The HTML is not rendered here, and a new load clears the picture,
 * so setPagePicture must follow loadHTMLString.
 */
#include "platform/ui/web_view.h"

#include <cstdio>

#include "platform/foundation/image_drawing.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/layout_registry.h"

namespace platform::ui {

WebView::WebView(const Rect& frame) : View(frame) { setBackgroundColor(WhiteColor()); }

const std::shared_ptr<ScrollView>& WebView::scrollView() {
  if (!scrollView_) {
    scrollView_ = std::make_shared<ScrollView>(bounds());
    scrollView_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    addSubview(scrollView_);
  }
  return scrollView_;
}

void WebView::layoutSubviews() { scrollView()->setFrame(bounds()); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  html_ = html;
  baseURL_ = baseURL;
  picture_ = nullptr;
  loading_ = true;
  // Numbers the load so that a newer one cancels it. After two calls in a row loads_ is 2, the
  // first posted block holds 1 and returns, and the delegate hears one start and one finish.
  uint64_t load = ++loads_;
  setNeedsDisplay();
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
  MainLoop::main().post([weak, load] {
    auto self = weak.lock();
    if (!self || self->loads_ != load) return;
    if (auto d = self->delegate.lock()) d->webViewDidStartLoad(*self);
    // The delegate may have begun another load in webViewDidStartLoad; loading_ must then stay
    // true until that load's own block runs.
    if (self->loads_ != load) return;
    self->loading_ = false;
    if (auto d = self->delegate.lock()) d->webViewDidFinishLoad(*self);
  });
}

void WebView::setPagePicture(ImageRef picture) {
  picture_ = std::move(picture);
  setNeedsDisplay();
}

void WebView::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  if (picture_) DrawImageInRect(ctx, picture_.get(), bounds());
}

std::string FileURLForPath(const std::filesystem::path& path) {
  std::string out = "file://";
  for (unsigned char c : path.string()) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

void RegisterWebViewLayoutClass() {
  RegisterLayoutClass("WebView", [] { return std::make_shared<WebView>(); });
}

}  // namespace platform::ui
