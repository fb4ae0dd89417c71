// Fonts of the glyph training data: GlyphHeldOutFont, GlyphCjkFonts,
// GlyphLatinFonts.

#include "tools/modelgen/lib/glyph_fonts.h"

namespace modelgen {
namespace {
// Builds the font lists as path strings under one Linux font root; no file is touched here, so a
// missing font first shows when a rasteriser opens it.
const char kFontDir[] = "/usr/share/fonts/";
}  // namespace

std::string GlyphHeldOutFont() { return std::string(kFontDir) + "truetype/wqy/wqy-microhei.ttc#0"; }

std::vector<std::string> GlyphCjkFonts() {
  std::string d = kFontDir;
  // The Noto names carry no "#N", so OpenFace searches each collection for its Simplified Chinese
  // face; "#0" on the others skips that search and takes face 0 directly.
  return {d + "opentype/noto/NotoSansCJK-Regular.ttc", d + "opentype/noto/NotoSansCJK-Bold.ttc",
          d + "opentype/noto/NotoSerifCJK-Regular.ttc", d + "opentype/noto/NotoSerifCJK-Bold.ttc",
          d + "truetype/wqy/wqy-zenhei.ttc#0",          d + "truetype/arphic/uming.ttc#0",
          d + "truetype/arphic/ukai.ttc#0"};
}

std::vector<std::string> GlyphLatinFonts() {
  std::string d = kFontDir;
  return {d + "truetype/dejavu/DejaVuSans.ttf",
          d + "truetype/dejavu/DejaVuSerif.ttf",
          d + "truetype/dejavu/DejaVuSansCondensed.ttf",
          d + "truetype/dejavu/DejaVuSans-Bold.ttf",
          d + "truetype/liberation2/LiberationSans-Regular.ttf",
          d + "truetype/liberation2/LiberationSerif-Regular.ttf",
          d + "truetype/liberation2/LiberationSans-Bold.ttf",
          d + "truetype/freefont/FreeSans.ttf",
          d + "truetype/freefont/FreeSerif.ttf"};
}

}  // namespace modelgen
