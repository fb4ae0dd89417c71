// Web views: a view that shows an HTML page given as text with a base
// address (the address relative references in the page resolve against).
//
// The platform is headless: a web view records the page it was given and
// tells its delegate that loading started and finished, on the main loop,
// but runs no markup or script. The browser harness of the tests loads the
// same page text into a real browser; a picture it took of the page can be
// handed to the view (setPagePicture) so that screen pictures show it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view.h"

namespace platform::ui {

class WebView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual void webViewDidStartLoad(WebView& /*webView*/) {}
  virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
  virtual void webViewDidFailLoadWithError(WebView& /*webView*/, const std::string& /*error*/) {}
};

class WebView : public View {
 public:
  explicit WebView(const Rect& frame = {});
  std::string className() const override { return "WebView"; }

  std::weak_ptr<WebViewDelegate> delegate;

  // Shows `html` with relative references resolved against `baseURL`
  // (a "file://" address, or empty for none). Replaces the page at once;
  // the delegate hears did-start and did-finish on the main loop. A page
  // loaded before those arrive supersedes the earlier load's calls.
  void loadHTMLString(const std::string& html, const std::string& baseURL);

  // The page last given and its base address; how many pages were loaded.
  const std::string& loadedHTML() const { return html_; }
  const std::string& baseURL() const { return baseURL_; }
  uint64_t loadCount() const { return loads_; }
  bool isLoading() const { return loading_; }

  // The page's scroll view, as large as the web view.
  const std::shared_ptr<ScrollView>& scrollView();

  // A picture of the rendered page, drawn scaled into the view's bounds
  // (nullptr: the view shows its background only). Loading a page clears it.
  void setPagePicture(ImageRef picture);
  const ImageRef& pagePicture() const { return picture_; }

  void layoutSubviews() override;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return picture_ != nullptr; }

 private:
  std::string html_;
  std::string baseURL_;
  uint64_t loads_ = 0;
  bool loading_ = false;
  std::shared_ptr<ScrollView> scrollView_;
  ImageRef picture_;
};

// The "file://" address of an absolute path, each byte outside the
// unreserved characters and "/" percent-encoded.
std::string FileURLForPath(const std::filesystem::path& path);

// Lets layouts name the class "WebView" (RegisterPlatformLayoutClasses calls it).
void RegisterWebViewLayoutClass();

}  // namespace platform::ui
