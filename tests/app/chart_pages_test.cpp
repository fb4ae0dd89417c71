// The statistics chart pages: replies read into points, script texts that
// keep reply text inside one string literal, one-pass template filling, and
// pages loaded with the template's address.
#include "app/service/chart_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/bundle.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/web_view.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/platform/virtual_clock_fixture.h"

namespace app {
namespace {

// Each filled value sits behind its own letter, so a mismatch shows which placeholder went wrong.
// The template supplies the square brackets, which means the axis and data texts must be bare
// comma-separated lists.
const char kLineTemplate[] =
    "T=##title##|W=##width##|H=##height##|X=[##xAxis##]|D=[##data##]|L=##dataLabel##|Y=##yAxisTitle##";
const char kPieTemplate[] = "T=##title##|min=##minWidth##|max=##maxWidth##|H=##height##|D=[##data##]|L=##dataLabel##";

// Builds the expected page for a 320 by 400 view. `axis` and `data` go in as given, so callers
// write the script quotes themselves, as in `'a','b'`. Both titles are expected to be filled with
// empty text.
std::string LinePage(const std::string& axis, const std::string& data) {
  return "T=|W=320.000000|H=400.000000|X=[" + axis + "]|D=[" + data + "]|L=名片数量|Y=";
}

// True when `s` is one single-quoted script string: it opens and closes with
// the only bare quotes, and holds no character that could end the string or
// the script element around it.
bool IsOneLiteral(const std::string& s) {
  // The size test comes first because a lone quote would otherwise count as both the opening and
  // the closing one.
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\\') {
      ++i;  // the escaped character
      // Landing on the last index means the closing quote is itself escaped. For `'a\'` the size
      // is 4, the backslash is at 2, `i` becomes 3, and the string never ends.
      if (i + 1 >= s.size()) return false;
      continue;
    }
    // `c` is unsigned so that UTF-8 bytes from 0x80 up are not taken for negative values below
    // 0x20, which would reject texts such as 金融.
    if (c == '\'' || c == '"' || c == '<' || c == '>' || c == '&' || c < 0x20 || c == 0x7F) return false;
    // These are the UTF-8 forms of U+2028 and U+2029, which older script engines treat as line
    // ends inside a string.
    if (s.compare(i, 3, "\xE2\x80\xA8") == 0 || s.compare(i, 3, "\xE2\x80\xA9") == 0) return false;
  }
  return true;
}

// A reply that is not a JSON list gives no points. Inside a list an element is never dropped: an
// unusable time becomes an empty text and an unusable value becomes 0, so the axis and the data
// keep the same length.
TEST(ChartPagesTest, LinePageOfEachKindOfReply) {
  struct Case {
    const char* name;
    std::string reply;
    std::string page;
  };
  const Case kCases[] = {
      {"three day points",
       R"([{"time":"2015-03-01","value":5},{"time":"2015-03-02","value":0},{"time":"2015-03-03","value":12}])",
       LinePage("'2015-03-01','2015-03-02','2015-03-03'", "5,0,12")},
      {"empty list", "[]", LinePage("", "")},
      {"not JSON", "<html>busy</html>", LinePage("", "")},
      {"an object", R"({"time":"2015-03-01","value":5})", LinePage("", "")},
      {"a bare number", "12", LinePage("", "")},
      {"numbers in shortest decimal", R"([{"time":"a","value":1.5},{"time":"b","value":12.0},{"time":"c","value":-3}])",
       LinePage("'a','b','c'", "1.5,12,-3")},
      {"values that are not numbers",
       R"([{"time":"a","value":"7"},{"time":"b","value":null},{"time":"c","value":true},{"time":"d"}])",
       LinePage("'a','b','c','d'", "0,0,0,0")},
      {"times that are not texts", R"([{"time":2015,"value":1},{"time":null,"value":2},{"value":3},{"time":[1],"value":4}])",
       LinePage("'2015','','',''", "1,2,3,4")},
      {"elements that are not objects", R"([5,"x",null,{"time":"a","value":1}])", LinePage("'','','','a'", "0,0,0,1")},
      {"a placeholder as a time stays that text", R"([{"time":"##data##","value":1}])",
       LinePage("'##data##'", "1")},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(BuildLinePage(kLineTemplate, c.reply, {320, 400}), c.page) << c.name;
  }
}

TEST(ChartPagesTest, ReplyTextStaysInsideOneLiteral) {
  struct Case {
    const char* time;
    const char* literal;
  };
  const Case kCases[] = {
      {"O'Brien", R"('O\'Brien')"},
      {"a\\b\"c", R"('a\\b\"c')"},
      {"line\nbreak\rx", R"('line\nbreak\rx')"},
      {"</script><script>alert(1)</script>", R"('\u003C/script\u003E\u003Cscript\u003Ealert(1)\u003C/script\u003E')"},
      {"a&b", R"('a\u0026b')"},
      {"tab\tnul", R"('tab\u0009nul')"},
      {"sep\xE2\x80\xA8para\xE2\x80\xA9", R"('sep\u2028para\u2029')"},
      {"c1\xC2\x85", R"('c1\u0085')"},
      {"金融", "'金融'"},
  };
  for (const Case& c : kCases) {
    std::string literal = ScriptStringLiteral(c.time);
    EXPECT_EQ(literal, c.literal) << c.time;
    // Checked apart from the exact text, so a table entry changed to match a bad escape still
    // fails.
    EXPECT_TRUE(IsOneLiteral(literal)) << literal;
  }
  // The same escaping reaches the page through a reply.
  std::string page =
      BuildLinePage("X=[##xAxis##]", R"([{"time":"a'\n</script><script>x()</script>","value":1}])", {1, 1});
  // The `\n` in the raw reply is a JSON escape; parsing makes it a newline, and the script
  // escaping writes it as `\n` again.
  EXPECT_EQ(page, R"(X=['a\'\n\u003C/script\u003E\u003Cscript\u003Ex()\u003C/script\u003E'])");
}

TEST(ChartPagesTest, EveryOccurrenceFilledInOnePass) {
  // Both `##a##` turn into `##b##`, and these stay as they are because inserted text is not
  // scanned again. Only the `##b##` of the template itself becomes B.
  EXPECT_EQ(FillPlaceholders("##a####a##-##b##", {{"##a##", "##b##"}, {"##b##", "B"}}), "##b####b##-B");
  // Marks that form no known placeholder are copied through unchanged.
  EXPECT_EQ(FillPlaceholders("#### ##x", {{"##a##", "A"}}), "#### ##x");
  EXPECT_EQ(BuildLinePage("##width##x##height##/##width##", "[]", {320, 400}), "320.000000x400.000000/320.000000");
  EXPECT_EQ(SizeText(320.5), "320.500000");
}

TEST(ChartPagesTest, PiePageWritesNamedPairs) {
  // A slice's label is its name, a space and its value, and the value follows again as a number.
  // Only a width is passed in; the page still gets a height of 300.
  std::string page = BuildPiePage(kPieTemplate, R"([{"time":"IT","value":12},{"time":"金融","value":3}])", 320);
  EXPECT_EQ(page, "T=|min=310|max=320.000000|H=300|D=[['IT 12',12],['金融 3',3]]|L=hello test");
  // The text "x" counts as 0, and the bare 7 still yields a slice, with an empty name before the
  // space.
  EXPECT_EQ(BuildPiePage("[##data##]", R"([{"time":"it's","value":"x"},7])", 320), R"([['it\'s 0',0],[' 0',0]])");
}

class ChartPageLoadTest : public testsupport::VirtualClockTest {
 protected:
  void TearDown() override {
    // One test points the bundle at a directory that it then removes, so the path is set back to
    // empty before the base fixture winds down.
    platform::SetMainBundlePath({});
    testsupport::VirtualClockTest::TearDown();
  }
  std::shared_ptr<platform::ui::WebView> web = std::make_shared<platform::ui::WebView>(platform::Rect{{0, 0}, {320, 400}});
};

TEST_F(ChartPageLoadTest, PagesLoadWithTheirTemplatesAddress) {
  // Emptied first, so that the log checks below can match only what this test writes.
  platform::ClearDebugLog();
  const std::string reply = R"([{"time":"IT","value":12}])";
  loadLinePage(reply, *web);
  auto lines = platform::Bundle::mainBundle()->pathForResource("Lines", "html", "charts");
  ASSERT_TRUE(lines);
  // The path is made absolute and normalized before the comparison, since the base address is
  // built from that form.
  EXPECT_EQ(web->baseURL(), platform::ui::FileURLForPath(std::filesystem::absolute(*lines).lexically_normal()));
  EXPECT_NE(web->loadedHTML().find("320.000000"), std::string::npos);
  EXPECT_NE(web->loadedHTML().find("400.000000"), std::string::npos);
  EXPECT_NE(web->loadedHTML().find("['IT']"), std::string::npos);
  EXPECT_TRUE(platform::DebugLogContains(reply));

  loadPiePage(reply, *web);
  EXPECT_TRUE(web->baseURL().ends_with("/resources/charts/Pie.html")) << web->baseURL();
  EXPECT_NE(web->loadedHTML().find("[['IT 12',12]]"), std::string::npos);
  EXPECT_TRUE(platform::DebugLogContains(web->loadedHTML()));
  // One load for each chart call; a second load within either call would show here.
  EXPECT_EQ(web->loadCount(), 2u);
}

TEST_F(ChartPageLoadTest, MissingTemplateGivesAnEmptyPage) {
  auto dir = testsupport::FreshTestDirectory("chart_pages");
  std::filesystem::create_directories(dir);
  platform::SetMainBundlePath(dir);
  // An old page is loaded first, so an empty result proves that it was replaced. This load is also
  // the first of the two counted below.
  web->loadHTMLString("<p>old</p>", "file:///old");
  loadLinePage("[]", *web);
  EXPECT_EQ(web->loadedHTML(), "");
  EXPECT_EQ(web->loadCount(), 2u);
  std::filesystem::remove_all(dir);
}

TEST(FileURLTest, PercentEncodesAllButPlainCharacters) {
  // 名 is encoded byte by byte as its UTF-8 form E5 90 8D. The `#` must be encoded too, or the rest
  // of the path would read as a fragment, while slashes and dots stay.
  EXPECT_EQ(platform::ui::FileURLForPath("/a b/名/c#d.html"), "file:///a%20b/%E5%90%8D/c%23d.html");
}

}  // namespace
}  // namespace app
