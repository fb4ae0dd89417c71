// Fonts of the test card renderer and a FreeType text rasteriser.
//
// A font is named by its file, optionally followed by "#N" for face N of a
// collection (.ttc). Without "#N" the Simplified Chinese face of a collection
// is taken (family name ending in " SC" or " CN"), else face 0.
//
// The held-out font, kept out of model training so that recognition can be
// measured on a face the classifiers never saw, is WenQuanYi Micro Hei
// (fonts-wqy-microhei; it covers both Chinese and Latin text). Every other
// font listed here is on the training side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Held-out font (never part of TrainingCjkFonts / TrainingLatinFonts).
std::string HeldOutFont();
// Training-side fonts with Chinese glyphs: Noto Sans/Serif CJK SC (regular and
// bold), WenQuanYi Zen Hei, AR PL UMing CN, AR PL UKai CN.
std::vector<std::string> TrainingCjkFonts();
// Training-side Latin fonts: DejaVu, Liberation 2 and GNU FreeFont faces.
std::vector<std::string> TrainingLatinFonts();

// Every upright Chinese face of the card fonts, the held-out one included:
// Noto Sans/Serif CJK SC (regular, bold), WenQuanYi Zen Hei and Micro Hei,
// AR PL UMing, AR PL UKai. The varied cards draw from these.
std::vector<std::string> AllCjkFaces();
// Every upright Latin face of the card fonts (DejaVu, Liberation 2, GNU
// FreeFont; regular, bold, condensed, serif and sans). Italic, oblique and
// monospaced cuts are left out.
std::vector<std::string> AllLatinFaces();
// A Latin type family of the English cards: its four cuts (an oblique
// stands for the italic where the family has no italic).
struct LatinFamily {
  std::string regular, bold, italic, boldItalic;
};
// The Latin families of the English cards, each with bold and italic or
// oblique cuts: DejaVu Sans, Sans Condensed, Serif and Serif Condensed,
// Liberation Sans and Serif, FreeSans and FreeSerif.
std::vector<LatinFamily> EnglishLatinFamilies();
// A short name of a font for reports: the file name without folder and
// extension, "#N" kept ("NotoSansCJK-Regular", "wqy-microhei#0").
std::string FaceLabel(const std::string& font);

// One rendered glyph at its place in a run of text.
struct PlacedGlyph {
  char32_t codePoint = 0;
  int x = 0, y = 0;          // top-left of the bitmap relative to (run start, baseline)
  int cols = 0, rows = 0;    // bitmap size (0 for spaces)
  std::vector<uint8_t> coverage;  // cols * rows, 0 = paper .. 255 = full ink
};

struct TextStyle {
  std::vector<std::string> fonts;  // tried in order for every character
  int pixelSize = 40;              // em size in pixels
  bool embolden = false;           // thicken the strokes (for faces without a bold cut)
  int letterSpacing = 0;           // extra pixels after every character
};

struct RasterText {
  int advance = 0;                 // pen advance of the whole run, pixels
  std::vector<PlacedGlyph> glyphs; // one per code point of the text
};

// Rasterises `text` with `style` (anti-aliased, no hinting of embedded
// bitmaps). A character missing from every font of the style is drawn from
// Noto Sans CJK SC; one missing there too only advances the pen.
// Throws std::runtime_error naming the file when a font cannot be opened.
RasterText RasterizeText(const std::u16string& text, const TextStyle& style);

// True when the font file can be opened (and holds the requested face).
bool FontAvailable(const std::string& font);

}  // namespace testsupport
