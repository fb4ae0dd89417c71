#include "engine/fields/second_pass/wide_www_prefix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// A web line rendered from its true text, its cells read as `reading`: each
// cell of the true text whose reading holds two letters ("xx" for a w cut
// in two) becomes two cells, its box halved; the x-height is the x's.
struct Case {
  const char16_t* text;  // rendered, an "x " opening it for the x-height
  const char* reading;   // one entry per rendered cell after "x ", '|' between
  const char* want;      // the path's letters after the mend, blanks left out
  int changed;
};

std::string PathText(const LineContext& ctx, int from) {
  std::string out;
  for (uint64_t i = static_cast<uint64_t>(from); i < ctx.path.count; ++i) {
    if (ctx.path.items[i].code != ' ') out.push_back(static_cast<char>(ctx.path.items[i].code));
  }
  return out;
}

// A web line rendered in DejaVu Sans at 40 px (an "x " before it for the
// x-height), its cells read as `reading`.
std::unique_ptr<LineContext> ReadLine(const Case& c) {
  testsupport::TextLineOptions options;
  options.font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  options.pixelSize = 40;
  options.pageOrientation = true;
  const testsupport::RenderedTextLine rendered = testsupport::RenderTextLine(c.text, options);
  auto ctx = std::make_unique<LineContext>();
  ctx->rows = rendered.rows;
  ctx->cols = rendered.cols;
  ctx->lineImage.resize(rendered.grey.size());
  for (size_t i = 0; i < ctx->lineImage.size(); ++i) ctx->lineImage[i] = rendered.grey[i] < 128 ? 0 : 255;
  ctx->baseLine = 0.0f;
  ctx->meanLine = 0.0f;
  ctx->isCjk = 0;
  ctx->path.count = 0;
  std::string reading = c.reading;
  size_t at = 0;
  for (const testsupport::CharBox& b : rendered.chars) {
    if (b.codePoint == ' ') continue;
    if (ctx->meanLine == 0.0f && b.codePoint == 'x') {
      ctx->meanLine = static_cast<float>(b.y1 - b.y0 + 1);
      continue;
    }
    const size_t bar = reading.find('|', at);
    const std::string cell = reading.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
    at = bar == std::string::npos ? reading.size() : bar + 1;
    const int parts = static_cast<int>(cell.size());
    for (int p = 0; p < parts; ++p) {
      S_Character ch{};
      ch.code = static_cast<uint16_t>(cell[static_cast<size_t>(p)]);
      ch.startColumn = b.x0 + (b.x1 - b.x0 + 1) * p / parts;
      ch.endColumn = b.x0 + (b.x1 - b.x0 + 1) * (p + 1) / parts - 1;
      ctx->path.push_back(ch);
    }
  }
  return ctx;
}

// The three w of "www" read as six or five narrower letters are mended by
// their ink; a host's own first label of six such letters (wider ink) and a
// prefix with no stop, or no host of two labels or only a top-level suffix
// after it, are left.
TEST(MendWideWwwPrefix, ThreeWWideLabelBeforeAStopIsWww) {
  const Case kCases[] = {
      {u"x www.acme.cn", "xx|aa|av|.|a|c|m|e|.|c|n", "www.acme.cn", 1},
      {u"x www.acme.cn", "wv|vw|v|.|a|c|m|e|.|c|n", "www.acme.cn", 1},
      {u"x vaxava.acme.cn", "v|a|x|a|v|a|.|a|c|m|e|.|c|n", "vaxava.acme.cn", 0},
      {u"x www-acme.cn", "xx|aa|av|-|a|c|m|e|.|c|n", "xxaaav-acme.cn", 0},
      {u"x www.cn", "xx|aa|av|.|c|n", "xxaaav.cn", 0},
      {u"x www.com.cn", "xx|aa|av|.|c|o|m|.|c|n", "xxaaav.com.cn", 0},
  };
  for (const Case& c : kCases) {
    auto ctx = ReadLine(c);
    ASSERT_GT(ctx->meanLine, 0.0f) << c.reading;
    const int n = static_cast<int>(ctx->path.count);
    EXPECT_EQ(MendWideWwwPrefix(ctx.get(), 0, n), c.changed) << c.reading;
    EXPECT_EQ(PathText(*ctx, 0), c.want) << c.reading;
  }
}

// The three w of "www" cut into three to five letters of their strokes
// ("nmx", "trxn", "mavw"), after a scheme or not, are mended by their ink's
// width for its height; a host's own label with a tall stroke ("mail"), a
// label before a host of one label, and "www" as read are left.
TEST(MendCutWwwPrefix, ALabelAsWideAsThreeWIsWww) {
  const Case kCases[] = {
      {u"x www.acme.cn", "n|m|x|.|a|c|m|e|.|c|n", "www.acme.cn", 1},
      {u"x www.acme.cn", "t|rx|n|.|a|c|m|e|.|c|n", "www.acme.cn", 1},
      {u"x http://www.acme.cn", "h|t|t|p|:|/|/|m|av|w|.|a|c|m|e|.|c|n", "http://www.acme.cn", 1},
      {u"x mail.acme.cn", "m|a|i|l|.|a|c|m|e|.|c|n", "mail.acme.cn", 0},
      {u"x www.acme", "n|m|x|.|a|c|m|e", "nmx.acme", 0},
      {u"x www.net.cn", "n|m|x|.|n|e|t|.|c|n", "nmx.net.cn", 0},
      {u"x www.km.co.jp", "n|m|x|.|k|m|.|c|o|.|j|p", "www.km.co.jp", 1},
      {u"x www.acme.cn", "w|w|w|.|a|c|m|e|.|c|n", "www.acme.cn", 0},
  };
  for (const Case& c : kCases) {
    auto ctx = ReadLine(c);
    ASSERT_GT(ctx->meanLine, 0.0f) << c.reading;
    const int n = static_cast<int>(ctx->path.count);
    EXPECT_EQ(MendCutWwwPrefix(ctx.get(), 0, n), c.changed) << c.reading;
    EXPECT_EQ(PathText(*ctx, 0), c.want) << c.reading;
  }
  EXPECT_EQ(MendCutWwwPrefix(nullptr, 0, 0), 0);
}

TEST(MendWideWwwPrefix, NoLineOrAChineseLineIsLeft) {
  EXPECT_EQ(MendWideWwwPrefix(nullptr, 0, 0), 0);
  auto ctx = std::make_unique<LineContext>();
  ctx->isCjk = 1;
  EXPECT_EQ(MendWideWwwPrefix(ctx.get(), 0, 0), 0);
}

}  // namespace
}  // namespace engine
