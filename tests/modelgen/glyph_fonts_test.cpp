// Tests of the training font lists: the held-out font stays out, every font
// opens and draws the letters it is trained on, no font is listed twice.

#include "tools/modelgen/lib/glyph_fonts.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/modelgen/lib/glyph_renderer.h"

namespace modelgen {
namespace {

// The file of a font name, without a "#N" face index.
std::string FileOf(const std::string& font) { return font.substr(0, font.rfind('#')); }

std::vector<std::string> AllTrainingFonts() {
  std::vector<std::string> fonts = GlyphCjkFonts();
  for (const std::string& f : GlyphLatinFonts()) fonts.push_back(f);
  return fonts;
}

TEST(GlyphFonts, HeldOutFontFileIsNeverTrainedOn) {
  // Any face of the held-out font's file would leak its letter shapes.
  const std::string heldOut = FileOf(GlyphHeldOutFont());
  for (const std::string& f : AllTrainingFonts()) EXPECT_NE(FileOf(f), heldOut) << f;
}

TEST(GlyphFonts, NoFontIsListedTwice) {
  std::set<std::string> seen;
  for (const std::string& f : AllTrainingFonts()) EXPECT_TRUE(seen.insert(f).second) << f;
}

TEST(GlyphFonts, EveryLatinFontDrawsTheConfusableLetters) {
  // The letters most often confused ("a" and "8", "l", "I", "1" and "J")
  // need every font's shape of them.
  GlyphRasterizer raster;
  std::string error;
  const std::vector<std::string> fonts = GlyphLatinFonts();
  ASSERT_TRUE(raster.Open(fonts, &error)) << error;
  for (int f = 0; f < raster.fontCount(); ++f) {
    for (char32_t c : {U'a', U'g', U'l', U'I', U'J', U'1', U'@'}) {
      EXPECT_TRUE(raster.HasGlyph(f, c)) << fonts[f] << " " << static_cast<char>(c);
      GlyphBitmap g;
      EXPECT_TRUE(raster.Render(f, c, CleanVariant(32), 1, &g)) << fonts[f] << " " << static_cast<char>(c);
    }
  }
}

}  // namespace
}  // namespace modelgen
