// The statistics chart pages in a real browser: pages built by the screen's
// own code are written beside a copy of the chart templates and the chart
// library, loaded into headless Chromium, and the drawn SVG is read back.
// Skipped when no Chromium is installed (scripts/setup installs it).
//
// With CARD_SCREENS_DIR set, the chart screenshots are also written there
// as chart-lines.png and chart-pie.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/service/chart_pages.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/web_view.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/platform/virtual_clock_fixture.h"
#include "tests/support/browser.h"

namespace app {
namespace {

const char kGrowthReply[] =
    R"([{"time":"2015-03-01","value":17},{"time":"2015-03-02","value":4},{"time":"2015-03-03","value":23}])";
const char kPieReply[] = R"([{"time":"IT","value":12},{"time":"金融","value":3}])";

// "&amp;" is replaced last so that text is decoded once: "&amp;lt;" becomes "&lt;" and not "<".
std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, text] : kEntities) {
    for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1)) {
      s.replace(at, std::string(entity).size(), text);
    }
  }
  return s;
}

// The texts of the <text> elements of the document's first <svg>, in order.
std::vector<std::string> SvgTexts(const std::string& dom) {
  std::vector<std::string> texts;
  size_t svg = dom.find("<svg");
  size_t end = dom.find("</svg>", svg);
  // Searching from npos finds nothing, so a document without an <svg> also ends up here and gives
  // an empty list.
  if (svg == std::string::npos || end == std::string::npos) return texts;
  for (size_t at = dom.find("<text", svg); at != std::string::npos && at < end; at = dom.find("<text", at + 1)) {
    size_t open = dom.find('>', at);
    size_t close = dom.find("</text>", open);
    if (open == std::string::npos || close == std::string::npos) break;
    // The label is cut out before decoding, so a decoded "<" cannot be mistaken for markup during
    // the search.
    texts.push_back(Unescape(dom.substr(open + 1, close - open - 1)));
  }
  return texts;
}

// Compares whole labels, so "4" does not match "2015-03-04". A missing label gives -1, which is
// why the result is signed.
long IndexOf(const std::vector<std::string>& texts, const std::string& text) {
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) return static_cast<long>(i);
  }
  return -1;
}

size_t Count(const std::string& s, const std::string& part) {
  size_t n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

class ChartPagesBrowserTest : public testsupport::VirtualClockTest {
 protected:
  void SetUp() override {
    testsupport::VirtualClockTest::SetUp();
    // GTEST_SKIP returns from SetUp at once. TearDown still runs, and dir_ is then empty.
    if (testsupport::FindChromium().empty()) GTEST_SKIP() << "no Chromium installed";
    dir_ = testsupport::FreshTestDirectory("chart_browser");
    auto lines = platform::Bundle::mainBundle()->pathForResource("Lines", "html", "charts");
    ASSERT_TRUE(lines);
    // The recursive copy creates the charts folder itself but not a missing parent, so dir_ has to
    // exist first. The lookup of Lines.html serves to find the folder, which is copied whole.
    std::filesystem::create_directories(dir_);
    std::filesystem::copy(lines->parent_path(), dir_ / "charts", std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown. The check for
    // an empty path covers skipped tests.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    testsupport::VirtualClockTest::TearDown();
  }

  // The page the web view was given, written into the copied charts folder;
  // its file address.
  std::string WritePage(const std::string& name, const platform::ui::WebView& web) {
    std::filesystem::path page = dir_ / "charts" / name;
    // The temporary stream closes at the end of this statement, so the page is completely written
    // before its address reaches the browser.
    std::ofstream(page, std::ios::binary) << web.loadedHTML();
    return platform::ui::FileURLForPath(page);
  }
  // The web view here just receives the HTML that loadLinePage builds; the drawing happens later
  // in Chromium, from the saved file. The file name is fixed, so a second call in one test
  // overwrites the first page.
  std::string LinePage(const std::string& reply) {
    auto web = std::make_shared<platform::ui::WebView>(platform::Rect{{0, 0}, {320, 400}});
    loadLinePage(reply, *web);
    return WritePage("page-lines.html", *web);
  }
  std::string PiePage(const std::string& reply) {
    auto web = std::make_shared<platform::ui::WebView>(platform::Rect{{0, 0}, {320, 300}});
    loadPiePage(reply, *web);
    return WritePage("page-pie.html", *web);
  }

  std::filesystem::path dir_;
};

TEST_F(ChartPagesBrowserTest, LineChartDrawsAxisLabelsInOrderAndPointValues) {
  std::optional<std::string> dom = testsupport::DumpDom(LinePage(kGrowthReply));
  ASSERT_TRUE(dom);
  std::vector<std::string> texts = SvgTexts(*dom);
  long first = IndexOf(texts, "2015-03-01"), second = IndexOf(texts, "2015-03-02"), third = IndexOf(texts, "2015-03-03");
  // This check is needed beside the order checks: a missing first label would be -1 and still
  // count as less than the second.
  EXPECT_GE(first, 0) << *dom;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  for (const char* value : {"17", "4", "23", "名片数量"}) EXPECT_GE(IndexOf(texts, value), 0) << value;
}

TEST_F(ChartPagesBrowserTest, PieChartDrawsNamedSlices) {
  std::optional<std::string> dom = testsupport::DumpDom(PiePage(kPieReply));
  ASSERT_TRUE(dom);
  std::vector<std::string> texts = SvgTexts(*dom);
  // The slice label joins the reply's time and value with a space, so "IT" and 12 are drawn as one
  // text.
  EXPECT_GE(IndexOf(texts, "IT 12"), 0) << *dom;
  EXPECT_GE(IndexOf(texts, "金融 3"), 0);
}

TEST_F(ChartPagesBrowserTest, InjectedReplyShowsAsTextOnly) {
  const std::string attack = "</script><script>document.title='owned'</script>";
  const std::string image = "<img src=x onerror=\"document.title='owned'\">";
  // Inside the JSON, "<\/script>" is an escaped spelling that decodes to "</script>", and \"
  // decodes to a plain quote. The names the page receives therefore equal the two strings above,
  // character for character.
  std::string reply = R"([{"time":")" + std::string("<\\/script><script>document.title='owned'<\\/script>") +
                      R"(","value":1},{"time":"<img src=x onerror=\"document.title='owned'\">","value":2}])";
  std::optional<std::string> dom = testsupport::DumpDom(LinePage(reply));
  ASSERT_TRUE(dom);
  std::vector<std::string> texts = SvgTexts(*dom);
  EXPECT_GE(IndexOf(texts, attack), 0) << *dom;
  EXPECT_GE(IndexOf(texts, image), 0);
  // Both names would change the title if they ran as code, so the unchanged title shows that
  // neither did.
  EXPECT_NE(dom->find("<title>名片统计</title>"), std::string::npos);
  // Two script tags belong to the page itself. A label drawn as text is written out as
  // "&lt;script" and is not counted, so a third match would mean the name got into the page as
  // markup or unescaped script data.
  EXPECT_EQ(Count(*dom, "<script"), 2u);
  EXPECT_EQ(dom->find("<img"), std::string::npos);
}

TEST_F(ChartPagesBrowserTest, ScreenshotsShowTheCharts) {
  struct Shot {
    std::string url;
    int width, height;
    const char* name;
  };
  // The two pages have different file names, so both can be written before the first picture is
  // taken. The sizes repeat those of the web views above.
  const Shot kShots[] = {{LinePage(kGrowthReply), 320, 400, "chart-lines.png"},
                         {PiePage(kPieReply), 320, 300, "chart-pie.png"}};
  const char* screens = std::getenv("CARD_SCREENS_DIR");
  for (const Shot& shot : kShots) {
    std::filesystem::path png = dir_ / shot.name;
    ASSERT_TRUE(testsupport::Screenshot(shot.url, shot.width, shot.height, png, 2)) << shot.name;
    platform::ImageRef picture = platform::ReadImageFile(png);
    ASSERT_TRUE(picture) << shot.name;
    // The last argument of Screenshot scales the picture, so a 320 wide page gives 640 pixels.
    EXPECT_EQ(picture->size().width, shot.width * 2);
    // An unset and an empty variable both mean no copy. The target folder must already exist,
    // since copy_file does not create it; pictures from an earlier run are replaced.
    if (screens && *screens) std::filesystem::copy_file(png, std::filesystem::path(screens) / shot.name,
                                                        std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace app
