// Fonts of the test card renderer and the FreeType text rasteriser.
//
//   Font lists: HeldOutFont, TrainingCjkFonts, TrainingLatinFonts,
//               AllCjkFaces, AllLatinFaces, EnglishLatinFamilies, FaceLabel.
//   Faces:      a process-wide cache of opened FreeType faces (one lock).
//   Text:       RasterizeText, FontAvailable.

#include "tests/support/card_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <mutex>
#include <stdexcept>

namespace testsupport {
namespace {

// Turns UTF-16 text into positioned coverage bitmaps through FreeType. The font lists supply
// names, each a path with an optional "#n" face index, which OpenFace resolves and keeps in one
// process-wide cache. FontAvailable and RasterizeText take the lock before they reach that cache.
// RasterizeText picks a face for each character by trying the style's fonts in order, then the
// last-resort font.
const char kFontDir[] = "/usr/share/fonts/";
const char kLastResort[] = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Every FreeType call runs under this lock: faces are shared and not
// thread-safe.
std::mutex& FontLock() {
  // The mutex isn't recursive, so code already holding it must call OpenFace and not
  // FontAvailable.
  static std::mutex lock;
  return lock;
}

// The key is the whole name, so the same file with and without "#0" takes two entries and two open
// faces.
struct FaceCache {
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> faces;  // by font name as given
};

FaceCache& Cache() {
  // Allocated once and never deleted, so faces stay valid until the process ends. If
  // initialisation throws, the static stays unset and the next call tries again.
  static FaceCache* cache = [] {
    auto* c = new FaceCache;
    if (FT_Init_FreeType(&c->library) != 0) throw std::runtime_error("cannot initialise FreeType");
    return c;
  }();
  return *cache;
}

// Tests the end of the family name, with the space included so that the tag must be a separate
// word. A face without a family name doesn't match.
bool FamilyIsSimplifiedChinese(FT_Face face) {
  if (face->family_name == nullptr) return false;
  std::string family = face->family_name;
  auto endsWith = [&](const char* tail) {
    std::string t = tail;
    return family.size() >= t.size() && family.compare(family.size() - t.size(), t.size(), t) == 0;
  };
  return endsWith(" SC") || endsWith(" CN");
}

// Opens (once) the face a font name refers to. Caller holds FontLock().
// Returns nullptr when the file or face cannot be opened.
FT_Face OpenFace(const std::string& font) {
  FaceCache& cache = Cache();
  auto it = cache.faces.find(font);
  if (it != cache.faces.end()) return it->second;

  std::string path = font;
  long index = -1;
  // A '#' counts as an index only when nothing but digits follow: "wqy-zenhei.ttc#0" becomes path
  // "wqy-zenhei.ttc" and index 0. Otherwise the whole name is the path, and index -1 asks for the
  // search below.
  size_t hash = font.rfind('#');
  if (hash != std::string::npos && hash + 1 < font.size() &&
      font.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
    path = font.substr(0, hash);
    index = std::stol(font.substr(hash + 1));
  }
  FT_Face face = nullptr;
  if (index >= 0) {
    if (FT_New_Face(cache.library, path.c_str(), index, &face) != 0) face = nullptr;
  } else {
    if (FT_New_Face(cache.library, path.c_str(), 0, &face) != 0) return nullptr;
    long count = face->num_faces;
    // Stops at the first Simplified Chinese face of a collection. If there is none, as in a plain
    // Latin font file, face 0 stays in use.
    for (long i = 0; i < count && !FamilyIsSimplifiedChinese(face); ++i) {
      if (i == 0) continue;  // face 0 already open and checked
      FT_Face other = nullptr;
      if (FT_New_Face(cache.library, path.c_str(), i, &other) != 0) continue;
      if (FamilyIsSimplifiedChinese(other)) {
        FT_Done_Face(face);
        face = other;
      } else {
        FT_Done_Face(other);
      }
    }
  }
  // Only opened faces are stored, so a name that failed is tried again on the next call.
  if (face != nullptr) cache.faces[font] = face;
  return face;
}

// Joins surrogate pairs: D840 DC00 gives 0x10000 + (0x40 << 10) + 0 = 0x20000. An unpaired
// surrogate passes through as its own value.
std::vector<char32_t> CodePoints(const std::u16string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

// Must stay out of TrainingCjkFonts, or it would no longer be held out.
std::string HeldOutFont() { return std::string(kFontDir) + "truetype/wqy/wqy-microhei.ttc#0"; }

// The Noto names carry no index, so OpenFace searches those collections for the Simplified Chinese
// face; "#0" pins the others to their first face.
std::vector<std::string> TrainingCjkFonts() {
  std::string d = kFontDir;
  return {d + "opentype/noto/NotoSansCJK-Regular.ttc", d + "opentype/noto/NotoSansCJK-Bold.ttc",
          d + "opentype/noto/NotoSerifCJK-Regular.ttc", d + "opentype/noto/NotoSerifCJK-Bold.ttc",
          d + "truetype/wqy/wqy-zenhei.ttc#0",          d + "truetype/arphic/uming.ttc#0",
          d + "truetype/arphic/ukai.ttc#0"};
}

std::vector<std::string> TrainingLatinFonts() {
  std::string d = kFontDir;
  return {d + "truetype/dejavu/DejaVuSans.ttf",           d + "truetype/dejavu/DejaVuSerif.ttf",
          d + "truetype/dejavu/DejaVuSansCondensed.ttf",  d + "truetype/dejavu/DejaVuSans-Bold.ttf",
          d + "truetype/liberation2/LiberationSans-Regular.ttf",
          d + "truetype/liberation2/LiberationSerif-Regular.ttf",
          d + "truetype/liberation2/LiberationSans-Bold.ttf", d + "truetype/freefont/FreeSans.ttf",
          d + "truetype/freefont/FreeSerif.ttf"};
}

std::vector<std::string> AllCjkFaces() {
  std::vector<std::string> faces = TrainingCjkFonts();
  faces.push_back(HeldOutFont());
  return faces;
}

// Holds every face of TrainingLatinFonts and three more, but is written out separately, so a font
// added there doesn't appear here by itself.
std::vector<std::string> AllLatinFaces() {
  std::string d = kFontDir;
  return {d + "truetype/dejavu/DejaVuSans.ttf",
          d + "truetype/dejavu/DejaVuSans-Bold.ttf",
          d + "truetype/dejavu/DejaVuSansCondensed.ttf",
          d + "truetype/dejavu/DejaVuSerif.ttf",
          d + "truetype/dejavu/DejaVuSerifCondensed.ttf",
          d + "truetype/liberation2/LiberationSans-Regular.ttf",
          d + "truetype/liberation2/LiberationSans-Bold.ttf",
          d + "truetype/liberation2/LiberationSerif-Regular.ttf",
          d + "truetype/liberation2/LiberationSerif-Bold.ttf",
          d + "truetype/freefont/FreeSans.ttf",
          d + "truetype/freefont/FreeSansBold.ttf",
          d + "truetype/freefont/FreeSerif.ttf"};
}

// Each entry is filled by position: regular, bold, italic or oblique, then bold with italic or
// oblique.
std::vector<LatinFamily> EnglishLatinFamilies() {
  const std::string dv = std::string(kFontDir) + "truetype/dejavu/";
  const std::string lb = std::string(kFontDir) + "truetype/liberation2/";
  const std::string ff = std::string(kFontDir) + "truetype/freefont/";
  return {
      {dv + "DejaVuSans.ttf", dv + "DejaVuSans-Bold.ttf", dv + "DejaVuSans-Oblique.ttf",
       dv + "DejaVuSans-BoldOblique.ttf"},
      {dv + "DejaVuSansCondensed.ttf", dv + "DejaVuSansCondensed-Bold.ttf", dv + "DejaVuSansCondensed-Oblique.ttf",
       dv + "DejaVuSansCondensed-BoldOblique.ttf"},
      {dv + "DejaVuSerif.ttf", dv + "DejaVuSerif-Bold.ttf", dv + "DejaVuSerif-Italic.ttf",
       dv + "DejaVuSerif-BoldItalic.ttf"},
      {dv + "DejaVuSerifCondensed.ttf", dv + "DejaVuSerifCondensed-Bold.ttf", dv + "DejaVuSerifCondensed-Italic.ttf",
       dv + "DejaVuSerifCondensed-BoldItalic.ttf"},
      {lb + "LiberationSans-Regular.ttf", lb + "LiberationSans-Bold.ttf", lb + "LiberationSans-Italic.ttf",
       lb + "LiberationSans-BoldItalic.ttf"},
      {lb + "LiberationSerif-Regular.ttf", lb + "LiberationSerif-Bold.ttf", lb + "LiberationSerif-Italic.ttf",
       lb + "LiberationSerif-BoldItalic.ttf"},
      {ff + "FreeSans.ttf", ff + "FreeSansBold.ttf", ff + "FreeSansOblique.ttf", ff + "FreeSansBoldOblique.ttf"},
      {ff + "FreeSerif.ttf", ff + "FreeSerifBold.ttf", ff + "FreeSerifItalic.ttf", ff + "FreeSerifBoldItalic.ttf"},
  };
}

// Drops directory and extension but keeps the face index: ".../wqy-zenhei.ttc#0" gives
// "wqy-zenhei#0".
std::string FaceLabel(const std::string& font) {
  size_t slash = font.rfind('/');
  std::string name = slash == std::string::npos ? font : font.substr(slash + 1);
  size_t hash = name.rfind('#');
  std::string face = hash == std::string::npos ? "" : name.substr(hash);
  name = name.substr(0, hash);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return name + face;
}

bool FontAvailable(const std::string& font) {
  std::lock_guard<std::mutex> guard(FontLock());
  return OpenFace(font) != nullptr;
}

// Holds the lock for the whole run, because each face has one glyph slot and one current size that
// another thread would overwrite. A style font that can't be opened throws.
RasterText RasterizeText(const std::u16string& text, const TextStyle& style) {
  std::lock_guard<std::mutex> guard(FontLock());
  std::vector<FT_Face> faces;
  for (const std::string& font : style.fonts) {
    FT_Face face = OpenFace(font);
    if (face == nullptr) throw std::runtime_error("cannot open font file: " + font);
    faces.push_back(face);
  }
  // Unlike the style's fonts, this one may be missing without an error.
  if (FT_Face last = OpenFace(kLastResort)) faces.push_back(last);

  int size = style.pixelSize < 4 ? 4 : style.pixelSize;
  RasterText out;
  long pen = 0;  // 26.6 fixed point
  for (char32_t cp : CodePoints(text)) {
    PlacedGlyph g;
    g.codePoint = cp;
    FT_Face face = nullptr;
    FT_UInt glyphIndex = 0;
    // Index 0 means the font lacks the character, so the first font that has it wins.
    for (FT_Face f : faces) {
      glyphIndex = FT_Get_Char_Index(f, cp);
      if (glyphIndex != 0) {
        face = f;
        break;
      }
    }
    long advance = static_cast<long>(size) * 32;  // half an em for what no font has
    // The size is set for each glyph, since cached faces keep the size of their last use. Skipping
    // embedded bitmaps lets scalable fonts deliver outlines, which emboldening needs.
    if (face != nullptr && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0 &&
        FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0) {
      FT_GlyphSlot slot = face->glyph;
      if (style.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(size) * 64 / 24);
      }
      // Emboldening the outline leaves the slot's advance alone, so the same strength is added
      // here: size 48 gives 128, or 2 pixels.
      advance = slot->advance.x + (style.embolden ? static_cast<long>(size) * 64 / 24 : 0);
      // A space moves the pen but gets no bitmap.
      if (cp != U' ' && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bm = slot->bitmap;
        g.cols = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        // Rounds the pen to the nearest pixel, so 100 (1.56 pixels) gives 2. The pen itself keeps
        // its fraction, so rounding errors don't add up along the run.
        g.x = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
        // FreeType measures bitmap_top upwards from the baseline, while canvas rows grow
        // downwards.
        g.y = -slot->bitmap_top;
        g.coverage.resize(static_cast<size_t>(g.cols) * g.rows);
        for (int r = 0; r < g.rows; ++r) {
          // Rows are copied one by one because the pitch may differ from the width; coverage is
          // packed without padding.
          const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
          for (int c = 0; c < g.cols; ++c) g.coverage[static_cast<size_t>(r) * g.cols + c] = src[c];
        }
      }
    }
    // Letter spacing is in whole pixels and follows the last glyph too, so the run's advance
    // includes it.
    pen += advance + static_cast<long>(style.letterSpacing) * 64;
    // Spaces and characters no font has are added as well, giving one entry per code point.
    out.glyphs.push_back(std::move(g));
  }
  out.advance = static_cast<int>((pen + 32) >> 6);
  return out;
}

}  // namespace testsupport
