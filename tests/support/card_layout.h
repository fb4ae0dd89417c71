// The face of a synthetic business card: contents laid out in one of several
// seeded layouts and drawn with FreeType onto a 1600 x 960 card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/card_content.h"
#include "tests/support/card_random.h"

namespace testsupport {

constexpr int kCardCols = 1600, kCardRows = 960;

// Fonts a card may use. Lines with Chinese text take a CJK font; lines of
// Latin text only take a Latin font; characters a font lacks come from the
// next font of the same list, then from the other list.
struct CardFontChoice {
  std::vector<std::string> cjk;    // at least one
  std::vector<std::string> latin;  // may be empty (the CJK fonts are used)
};

struct CardFace {
  std::vector<uint8_t> rgb;       // kCardCols x kCardRows x 3, R, G, B, upright
  std::vector<uint8_t> coverage;  // kCardCols x kCardRows, text ink 0..255 (max over lines)
  struct Line {
    std::u16string text;
    int fieldCode;
    std::u16string value;  // the field text (label removed)
    int x0, y0, x1, y1;    // inclusive bounds of the line's pixels of coverage >= 128, upright card pixels
  };
  std::vector<Line> lines;
  std::vector<std::string> fontsUsed;
  std::string cjkFace, latinFace;  // the style's main Chinese face and its Latin face
};

// Lays out and draws `content`. Layout, sizes, colours, the logo and the
// decorations are drawn from `rng`. With `variety` (the varied cards), more
// is drawn from that stream after the classic choices, which it then widens:
// two more layouts, wider sizes and colours, a mark printed before the
// company name, coloured bands and rules, and the Latin face sometimes the
// Chinese face's own. Throws std::runtime_error when a font cannot be opened.
CardFace DrawCardFace(const CardContent& content, const CardFontChoice& fonts, CardRandom& rng,
                      CardRandom* variety = nullptr);

}  // namespace testsupport
