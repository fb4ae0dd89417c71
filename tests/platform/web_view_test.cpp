// Web views record the page and base address they are given and report the
// load to their delegate on the main loop; a newer page supersedes an older
// load's reports.
#include "platform/ui/web_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/virtual_clock_fixture.h"

namespace platform::ui {
namespace {

// Notes each report with the page the view holds at that moment, not the page the load was started
// for.
class RecordingWebDelegate : public WebViewDelegate {
 public:
  void webViewDidStartLoad(WebView& w) override { calls.push_back("start " + w.loadedHTML()); }
  void webViewDidFinishLoad(WebView& w) override { calls.push_back("finish " + w.loadedHTML()); }
  std::vector<std::string> calls;
};

class WebViewTest : public testsupport::VirtualClockTest {
 protected:
  std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect{{0, 0}, {320, 400}});
  std::shared_ptr<RecordingWebDelegate> delegate = std::make_shared<RecordingWebDelegate>();
};

// loadHTMLString() stores the page at once but leaves the reports to the main loop, so the
// delegate has heard nothing until runUntilIdle() runs them.
TEST_F(WebViewTest, RecordsThePageAndReportsItsLoadLater) {
  web->delegate = delegate;
  web->loadHTMLString("<p>a</p>", "file:///r/Lines.html");
  EXPECT_EQ(web->loadedHTML(), "<p>a</p>");
  EXPECT_EQ(web->baseURL(), "file:///r/Lines.html");
  EXPECT_TRUE(web->isLoading());
  EXPECT_TRUE(delegate->calls.empty());
  MainLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start <p>a</p>", "finish <p>a</p>"}));
  EXPECT_FALSE(web->isLoading());
}

// Both loads are asked for before the loop runs. Since the delegate notes the current page, a
// leftover report of the first load would show up as a second "start two" or "finish two", which
// the exact list rules out. loadCount() still counts both requests.
TEST_F(WebViewTest, ANewerPageSupersedesTheEarlierLoad) {
  web->delegate = delegate;
  web->loadHTMLString("one", "");
  web->loadHTMLString("two", "");
  MainLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start two", "finish two"}));
  EXPECT_EQ(web->loadCount(), 2u);
}

TEST_F(WebViewTest, ScrollViewFillsTheViewAndAPageClearsThePicture) {
  web->layoutIfNeeded();
  EXPECT_EQ(web->scrollView()->frame(), (Rect{{0, 0}, {320, 400}}));
  EXPECT_EQ(web->scrollView()->superview().get(), web.get());
  web->setPagePicture(Image::Make(PixelBuffer::Make(2, 2, PixelFormat::kRGBA8)));
  EXPECT_TRUE(web->drawsContent());
  // The old picture is dropped by the call itself; the main loop has not run when it is checked.
  web->loadHTMLString("x", "");
  EXPECT_EQ(web->pagePicture(), nullptr);
}

}  // namespace
}  // namespace platform::ui
