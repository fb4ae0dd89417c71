/*
 * Pins the measurements of fonts and of laid-out text to exact numbers, so that a change in a font
 * face, in rounding or in line breaking shows up here. The tests build on each other in level:
 * font metrics first, then one-line sizes, wrapping, truncation, and finally glyphs drawn into a
 * bitmap. Layout heights are exact multiples of the line height, while measured sizes are rounded
 * up to whole points.
 */
#include "platform/foundation/text_layout.h"

#include <gtest/gtest.h>

#include "platform/foundation/debug_log.h"

namespace platform {
namespace {

TEST(FontTest, FacesByNameAndTheirLineHeights) {
  struct Case {
    FontRef font;
    double size, lineHeight;
    bool bold, italic;
  };
  // Line height grows in step with the size: 1.448 per point for the system font and the Heiti
  // face, 1.1171875 for Helvetica. Helvetica at 22 thus gives 24.578125.
  const Case kCases[] = {
      {Font::SystemFont(16), 16, 23.168, false, false},
      {Font::BoldSystemFont(16), 16, 23.168, true, false},
      {Font::ItalicSystemFont(16), 16, 23.168, false, true},
      {Font::Named("Helvetica", 16), 16, 17.875, false, false},
      {Font::Named("Helvetica-Bold", 22), 22, 24.578125, true, false},
      {Font::Named("Helvetica-BoldOblique", 10), 10, 11.171875, true, true},
      {Font::Named("STHeitiSC-Medium", 20), 20, 28.96, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.font->fontName());
    EXPECT_EQ(c.font->pointSize(), c.size);
    EXPECT_NEAR(c.font->lineHeight(), c.lineHeight, 1e-3);
    // The descender is negative, below the baseline, so subtracting it adds the two parts up to
    // the full line height.
    EXPECT_NEAR(c.font->ascender() - c.font->descender(), c.font->lineHeight(), 1e-9);
    EXPECT_EQ(c.font->isBold(), c.bold);
    EXPECT_EQ(c.font->isItalic(), c.italic);
  }
}

TEST(FontTest, UnknownNamesFallBackToTheSystemFontWithOneDebugLine) {
  ClearDebugLog();
  FontRef a = Font::Named("Papyrus-Fancy", 16);
  // Asks for the same unknown name at another size; the message must still appear once, so it goes
  // by name and not by size.
  FontRef b = Font::Named("Papyrus-Fancy", 12);
  EXPECT_NEAR(a->lineHeight(), Font::SystemFont(16)->lineHeight(), 1e-9);
  EXPECT_EQ(TextWidth("Card", a), TextWidth("Card", Font::SystemFont(16)));
  int lines = 0;
  for (const auto& line : DebugLogLines()) lines += line.find("Papyrus-Fancy") != std::string::npos;
  EXPECT_EQ(lines, 1);
  (void)b;
}

TEST(TextMeasureTest, PinnedOneLineSizes) {
  struct Case {
    FontRef font;
    const char* text;
    Size size;
  };
  // Heights are the line heights rounded up: 23.168 to 24, 17.875 to 18 and 11.17 to 12. A Chinese
  // character is as wide as the font size, and the line keeps the height of the named font even
  // when the glyphs come from another. Empty text takes no height at all.
  const Case kCases[] = {
      {Font::SystemFont(16), "Hello World", {88, 24}},
      {Font::SystemFont(16), "王伟", {32, 24}},
      {Font::SystemFont(16), "王伟 Wang Wei 13800138000", {210, 24}},
      {Font::SystemFont(16), "", {0, 0}},
      {Font::BoldSystemFont(16), "Hello World", {93, 24}},
      {Font::Named("Helvetica", 16), "Hello World", {83, 18}},
      {Font::Named("Helvetica", 16), "王伟", {32, 18}},  // CJK from the fallback face
      {Font::Named("Helvetica-BoldOblique", 10), "王伟 Wang Wei 13800138000", {135, 12}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MeasureText(c.text, c.font), c.size);
  }
}

std::vector<std::string> Lines(const TextLayout& l) {
  std::vector<std::string> out;
  for (const auto& line : l.lines) out.push_back(line.text);
  return out;
}

TEST(TextLayoutTest, BreaksAtWordsBetweenCjkCharactersAndInsideOverWideWords) {
  FontRef f = Font::SystemFont(16);
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  // The space at a break is dropped. A word wider than the line is cut where the width runs out,
  // and its rest shares the next line with the following word. Width 0 sets no limit, so only
  // newlines break, and an empty line between two newlines is kept.
  const Case kCases[] = {
      {"The quick brown fox jumps over the lazy dog", 180, {"The quick brown fox", "jumps over the lazy dog"}},
      {"中华人民共和国中华人民共和国中华人民共和国", 180, {"中华人民共和国中华人民", "共和国中华人民共和国"}},
      {"Supercalifragilisticexpialidocious word", 180, {"Supercalifragilisticexpia", "lidocious word"}},
      {"one\ntwo", 0, {"one", "two"}},
      {"fits", 180, {"fits"}},
      {"a\n\nb", 180, {"a", "", "b"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    TextLayout l = LayoutText(c.text, f, c.width, 0);
    EXPECT_EQ(Lines(l), c.lines);
    if (c.width > 0) {
      for (const auto& line : l.lines) EXPECT_LE(line.width, c.width);
    }
    EXPECT_NEAR(l.size.height, f->lineHeight() * c.lines.size(), 1e-9);
  }
}

TEST(TextLayoutTest, WrappedSizesAndLineLimits) {
  FontRef f = Font::SystemFont(16);
  const char* text = "The quick brown fox jumps over the lazy dog";
  // The width is that of the widest line, here the second; the first alone is 152. The height is 2
  // * 23.168 = 46.336, rounded up.
  EXPECT_EQ(SizeWithFont(text, f, {180, 0}), (Size{177, 47}));
  // Two lines would need more than 30 points, so only the first is measured, with the same result
  // as a limit of one line.
  EXPECT_EQ(SizeWithFont(text, f, {180, 30}), (Size{152, 24}));  // one line fits the height
  EXPECT_EQ(SizeWithFont(text, f, {180, 0}, LineBreakMode::kWordWrap, 1), (Size{152, 24}));
  EXPECT_EQ(SizeWithFont("", f, {180, 0}), (Size{0, 0}));
}

TEST(TextLayoutTest, TruncationPutsTheEllipsisWhereTheModeSays) {
  FontRef f = Font::SystemFont(16);
  struct Case {
    LineBreakMode mode;
    std::string line;
  };
  // The three escaped bytes are the ellipsis in UTF-8. Truncation may cut inside a word, unlike
  // wrapping, and the space before a trailing ellipsis is dropped.
  const Case kCases[] = {
      {LineBreakMode::kTruncateTail, "The quick\xE2\x80\xA6"},
      {LineBreakMode::kTruncateHead, "\xE2\x80\xA6" "he lazy dog"},
      {LineBreakMode::kTruncateMiddle, "The q\xE2\x80\xA6y dog"},
  };
  for (const Case& c : kCases) {
    TextLayout l = LayoutText("The quick brown fox jumps over the lazy dog", f, 100, 1, c.mode);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(l.lines[0].text, c.line);
    EXPECT_LE(l.lines[0].width, 100);
  }
  // Two lines, truncating: the second line ends with the ellipsis.
  TextLayout two = LayoutText("The quick brown fox jumps over the lazy dog", f, 100, 2, LineBreakMode::kTruncateTail);
  ASSERT_EQ(two.lines.size(), 2u);
  // Compares the last 3 bytes, the length of the ellipsis in UTF-8, and not the last character.
  EXPECT_EQ(two.lines[1].text.substr(two.lines[1].text.size() - 3), kEllipsis);
  // Word wrap cuts without an ellipsis.
  TextLayout cut = LayoutText("The quick brown fox jumps over the lazy dog", f, 100, 2, LineBreakMode::kWordWrap);
  EXPECT_EQ(Lines(cut), (std::vector<std::string>{"The quick", "brown fox"}));
}

TEST(TextDrawTest, DrawsAntiAliasedGlyphsInsideTheRect) {
  auto ctx = BitmapContext::Create(200, 40);
  // The bitmap's y axis points up, so the origin is moved to the top edge before the axis is
  // flipped. In the other order the shift would go the wrong way and the text would land outside
  // the bitmap.
  ctx->translateCTM(0, 40);
  ctx->scaleCTM(1, -1);  // y down
  DrawText(*ctx, "Wang 王", MakeRect(10, 5, 180, 30), Font::SystemFont(20), BlackColor());
  int ink = 0, partial = 0, outside = 0;
  const PixelBuffer& px = ctx->pixels();
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      // Alpha is the fourth of each pixel's four bytes; the bitmap starts out clear, so any value
      // above 0 is drawn text.
      uint8_t a = px.row(y)[x * 4 + 3];
      if (a == 255) ++ink;
      if (a > 0 && a < 255) ++partial;
      // Only the left and top margins are checked.
      if (a > 0 && (x < 10 || y < 5)) ++outside;
    }
  }
  EXPECT_GT(ink, 100);
  EXPECT_GT(partial, 50);  // smooth edges
  EXPECT_EQ(outside, 0);
  auto again = BitmapContext::Create(200, 40);
  again->translateCTM(0, 40);
  again->scaleCTM(1, -1);
  DrawText(*again, "Wang 王", MakeRect(10, 5, 180, 30), Font::SystemFont(20), BlackColor());
  // A second drawing into a new bitmap must match byte for byte, so drawing depends on nothing
  // left over from the first.
  EXPECT_EQ(again->pixels().pixels, px.pixels);
}

}  // namespace
}  // namespace platform
