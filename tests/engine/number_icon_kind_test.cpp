// Tests of a number's kind told by the pictogram before it.
#include "engine/fields/second_pass/number_icon_kind.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

// The handsets, fax machines and standing phones name a kind when their size suits the digits. The
// ring, square, stem, tee and bracket are look-alikes that must name none.
enum Shape {
  kHandset,
  kHandsetTurned,
  kFaxMachine,
  kFaxMachineTurned,
  kFaxMachineSlanted,
  kStandingPhone,
  kStandingPhoneCornersLost,
  kRing,
  kSolidSquare,
  kStem,
  kTee,
  kBracket
};

// A drawn shape in a square of side n, 1 for ink; `thicken` grows the ink by
// one pixel each way (a blurred print), then the box is cut to the ink.
struct Drawn {
  // Row by row, rows * cols bytes, with no blank border left around the ink.
  std::vector<uint8_t> ink;
  int rows = 0, cols = 0;
};

// The grid is n + 2 on a side, so a blank border one cell wide surrounds the shape. The thickening
// step reads that border but never inks it, so growth stops at the edges of the n by n square and
// each neighbour it looks at lies inside the grid. The stroke t is n / 8 but at least 2: side 14
// or 21 gives 2, side 34 gives 4.
Drawn Draw(Shape shape, int n, bool thicken) {
  const int m = n + 2, t = n / 8 > 2 ? n / 8 : 2;
  std::vector<uint8_t> g(static_cast<size_t>(m) * m, 0);
  // Both corners are included, and the + 1 on each coordinate steps over the blank border. A
  // stroke filled from 0 to t is therefore t + 1 cells thick.
  auto fill = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) g[static_cast<size_t>(y + 1) * m + x + 1] = 1;
    }
  };
  switch (shape) {
    case kHandset:
      // At side 21 the bar covers rows 7 to 9 and the two ear pieces hang below it to row 20, with
      // columns 8 to 13 open between them. The blank rows above the bar are cut off later, so the
      // box is 14 high and 21 wide.
      fill(0, n / 3, n - 1, n / 3 + t);
      fill(0, n / 2, n / 3, n - 1);
      fill(n - n / 3, n / 2, n - 1, n - 1);
      break;
    case kHandsetTurned:  // the bar along the bottom, the ear pieces above it
      // At side 21 the bar covers rows 11 to 13 and the ear pieces rise from it to row 0, the
      // upright handset mirrored top to bottom.
      fill(0, n - 1 - n / 3 - t, n - 1, n - 1 - n / 3);
      fill(0, 0, n / 3, n / 2);
      fill(n - n / 3, 0, n - 1, n / 2);
      break;
    case kFaxMachine:
      // The paper is narrower than the machine: at side 21 it covers columns 5 to 16 of rows 0 to
      // 7, and the body fills the full width from row 7 down.
      fill(n / 4, 0, n - n / 4, n / 3);
      fill(0, n / 3, n - 1, n - 1);
      break;
    case kFaxMachineTurned:  // the paper below the machine
      fill(n / 4, n - 1 - n / 3, n - n / 4, n - 1);
      fill(0, 0, n - 1, n - 1 - n / 3);
      break;
    case kFaxMachineSlanted:  // a slant moves the paper to one side of the box
      // The paper starts at column 0 instead of n / 4, so only the right-hand side of the box has
      // a blank upper corner.
      fill(0, 0, n - n / 4, n / 3);
      fill(0, n / 3, n - 1, n - 1);
      break;
    case kStandingPhoneCornersLost:  // the frame's corners blurred away
      // The bars stop short of the corners, yet the outline stays closed: at side 21 the top bar
      // covers columns 7 to 14 and meets the left bar at column 7, row 2. The box keeps the size
      // of the whole frame.
      fill(n / 4 + t, 0, n - n / 4 - t, t);
      fill(n / 4 + t, n - t, n - n / 4 - t, n - 1);
      fill(n / 4, t, n / 4 + t, n - 1 - t);
      fill(n - n / 4 - t, t, n - n / 4, n - 1 - t);
      break;
    case kStandingPhone:
      // A hollow upright frame: at side 21 it spans columns 5 to 16 over all 21 rows, with columns
      // 8 to 13 blank between its sides.
      fill(n / 4, 0, n - n / 4, t);
      fill(n / 4, n - t, n - n / 4, n - 1);
      fill(n / 4, 0, n / 4 + t, n - 1);
      fill(n - n / 4 - t, 0, n - n / 4, n - 1);
      break;
    case kRing:  // a digit 0: rounded, its corners blank
      for (int y = 0; y < n; ++y) {
        for (int x = n / 4; x <= n - n / 4; ++x) {
          // Distances are scaled so that the outer ellipse lies at 1. Ink between 0.45 and 1 of
          // the squared distance leaves a hole about two thirds as wide and as high as the
          // ellipse.
          const double dx = (x - n / 2.0) / (n / 4.0), dy = (y - (n - 1) / 2.0) / (n / 2.0);
          const double d = dx * dx + dy * dy;
          if (d <= 1.0 && d >= 0.45) fill(x, y, x, y);
        }
      }
      break;
    case kSolidSquare:
      fill(0, 0, n - 1, n - 1);
      break;
    case kStem:
      fill(n / 2 - t / 2, 0, n / 2 + t / 2, n - 1);
      break;
    case kBracket:  // a bracket before the number: a thin stem, arms as thick as a frame
      // At side 40 the box is 12 wide, with arms 5 thick at top and bottom and a stem of 2
      // columns. The right side stays open between the arms, unlike a phone's frame.
      fill(0, 0, n * 3 / 10 - 1, t - 1);
      fill(0, n - t, n * 3 / 10 - 1, n - 1);
      fill(0, 0, 1, n - 1);
      break;
    case kTee:  // a wide letter with a bar on top and an open lower part
      // After the cut this box is as wide and as high as an upright handset's, so size alone can't
      // tell them apart. Only a narrow stem stands below the bar here, in place of two ear pieces.
      fill(0, n / 3, n - 1, n / 3 + t);
      fill(n / 2 - t / 2, n / 3, n / 2 + t / 2, n - 1);
      break;
  }
  if (thicken) {
    // The growth is written to a copy while the source stays as drawn. Written in place, freshly
    // inked cells would be read again and the ink would run on to the right and downwards, far
    // beyond one pixel.
    std::vector<uint8_t> h = g;
    for (int y = 1; y + 1 < m; ++y) {
      for (int x = 1; x + 1 < m; ++x) {
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) h[static_cast<size_t>(y) * m + x] |= g[static_cast<size_t>(y + dy) * m + x + dx];
        }
      }
    }
    g = h;
  }
  // The bounds start inverted so that the first inked cell sets all four. Each shape draws some
  // ink; an empty grid would leave negative sizes.
  int x0 = m, y0 = m, x1 = -1, y1 = -1;
  for (int y = 0; y < m; ++y) {
    for (int x = 0; x < m; ++x) {
      if (g[static_cast<size_t>(y) * m + x] == 0) continue;
      x0 = x < x0 ? x : x0;
      y0 = y < y0 ? y : y0;
      x1 = x > x1 ? x : x1;
      y1 = y > y1 ? y : y1;
    }
  }
  Drawn d;
  d.rows = y1 - y0 + 1;
  d.cols = x1 - x0 + 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) d.ink.push_back(g[static_cast<size_t>(y) * m + x]);
  }
  return d;
}

TEST(IconShapeKind, ThePictogramsShapeNamesTheKind) {
  struct Case {
    const char* what;
    Shape shape;
    int side;
    bool thicken;
    int digitHeight;
    int kind;
  };
  // The last two rows use shapes that are named at other sizes, so there the height of the digits
  // decides: a fax machine 40 high beside digits of 20, and a handset box 8 high beside digits of
  // 40. The other unnamed rows fail by their form.
  const Case kCases[] = {
      {"a handset", kHandset, 21, false, 20, kHintLandline},
      {"a blurred small handset", kHandset, 14, true, 15, kHintLandline},
      {"a large handset", kHandset, 34, false, 32, kHintLandline},
      {"a handset turned over", kHandsetTurned, 21, false, 20, kHintLandline},
      {"a blurred handset turned over", kHandsetTurned, 18, true, 18, kHintLandline},
      {"a fax machine", kFaxMachine, 21, false, 20, kHintFax},
      {"a blurred fax machine", kFaxMachine, 20, true, 20, kHintFax},
      {"a small fax machine", kFaxMachine, 14, false, 15, kHintFax},
      {"a large fax machine", kFaxMachine, 34, false, 32, kHintFax},
      {"a fax machine turned over", kFaxMachineTurned, 21, false, 20, kHintFax},
      {"a blurred fax machine turned over", kFaxMachineTurned, 20, true, 20, kHintFax},
      {"a phone standing up", kStandingPhone, 21, false, 20, kHintMobile},
      {"a blurred phone standing up", kStandingPhone, 24, true, 24, kHintMobile},
      {"a small phone standing up", kStandingPhone, 14, false, 15, kHintMobile},
      {"a large phone standing up", kStandingPhone, 34, false, 32, kHintMobile},
      {"a fax machine its paper to one side", kFaxMachineSlanted, 21, false, 20, kHintFax},
      {"a phone standing up, its corners lost", kStandingPhoneCornersLost, 21, false, 20, kHintMobile},
      {"a large phone standing up, its corners lost", kStandingPhoneCornersLost, 30, false, 28, kHintMobile},
      {"a digit 0: rounded, no frame", kRing, 21, false, 20, 0},
      {"a large digit 0", kRing, 30, false, 28, 0},
      {"a solid square: no paper on top", kSolidSquare, 21, false, 20, 0},
      {"a letter's stem", kStem, 21, false, 20, 0},
      {"a wide letter open below", kTee, 21, false, 20, 0},
      {"a bracket, inked on one side only", kBracket, 40, false, 31, 0},
      {"a fax machine far taller than the digits", kFaxMachine, 40, false, 20, 0},
      {"a handset far smaller than the digits", kHandset, 12, false, 40, 0},
  };
  for (const Case& c : kCases) {
    const Drawn d = Draw(c.shape, c.side, c.thicken);
    EXPECT_EQ(IconShapeKind(d.ink.data(), d.rows, d.cols, c.digitHeight), c.kind) << c.what;
  }
  // Missing ink gives 0 even when the sizes passed with it are not zero.
  EXPECT_EQ(IconShapeKind(nullptr, 10, 10, 20), 0);
}

// One number slot whose first digit box (20 high) stands at column 60 of a
// page block, `shape` drawn before it at column 30, or nothing drawn; with
// `asCell` the reader took the shape for a '+' opening the text. The code
// after the rule, and the text in *kept. With `cleared` the shape is no
// longer on the page but kept as a mark cleared from it, its top `drop`
// rows lower.
int CodeAfter(int code, int8_t label, bool drawn, Shape shape, bool asCell = false, std::u16string* kept = nullptr,
              bool cleared = false, int drop = 0) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  // The page is 255 for paper and 0 for ink, the reverse of a drawn shape, where 1 is ink.
  std::vector<uint8_t> page(200 * 80, 255);
  if (drawn) {
    const Drawn d = Draw(shape, 20, false);
    // The shape is centred on row 40, the middle of the digit boxes that cover rows 30 to 49. A
    // fax machine 20 high starts at row 30, a handset 14 high at row 33.
    const int top = 30 + 10 - d.rows / 2;
    for (int y = 0; y < d.rows; ++y) {
      // A cleared shape is never drawn on the page, so its kind can come only from the kept mark.
      for (int x = 0; x < d.cols && !cleared; ++x) {
        if (d.ink[static_cast<size_t>(y) * d.cols + x] != 0) page[static_cast<size_t>(top + y) * 200 + 30 + x] = 0;
      }
    }
    if (cleared) {
      // The callback is asked in page coordinates, so it takes off the mark's corner, column 30
      // and row top + drop, to find the cell in the drawing.
      KeepClearedMark(&r->clearedMarks, 30, top + drop, d.cols, d.rows,
                      [&d, top, drop](int x, int y) { return d.ink[static_cast<size_t>(y - top - drop) * d.cols + x - 30] != 0; });
    }
  }
  r->blockCount = 1;
  // The block starts at 0, 0, so columns and rows in the page buffer equal those of the character
  // boxes.
  r->block[0] = ResultBlock{0, 0, 200, 80, page.data()};
  r->count = 1;
  r->FieldCode[0] = code;
  r->numberLabel[0] = label;
  const std::u16string text = asCell ? u"+052-123-4567" : u"052-123-4567";
  const int from = asCell ? 1 : 0;
  if (asCell) r->charRect[0][0] = SlotRect{30, 30, 20, 20};
  // Taking off `from` puts the first digit at column 60 whether or not a '+' cell comes before it,
  // so the room for the pictogram is the same in both forms.
  for (size_t k = from; k < text.size(); ++k) {
    r->text[0][k] = text[k];
    r->charRect[0][k] = SlotRect{60 + 12 * static_cast<int>(k - from), 30, 10, 20};
  }
  // When the shape is read as a cell, the loop above starts at 1 and this line writes the '+'.
  // Otherwise it writes the first digit a second time, with no effect.
  r->text[0][0] = text[0];
  TypeNumbersByIcon(r.get());
  if (kept != nullptr) {
    kept->clear();
    for (int k = 0; r->text[0][k] != 0; ++k) *kept += static_cast<char16_t>(r->text[0][k]);
  }
  return r->FieldCode[0];
}

TEST(TypeNumbersByIcon, AnUnlabelledNumberTakesItsPictogramsKind) {
  struct Case {
    const char* what;
    int code;
    int8_t label;
    bool drawn;
    Shape shape;
    int after;
  };
  // The typed codes differ from the drawn kinds, so a changed code shows that the pictogram was
  // used. In the labelled and address rows a fax machine is drawn and still must change nothing.
  const Case kCases[] = {
      {"a fax machine before a number typed as a telephone", kHintLandline, kNoNumberLabel, true, kFaxMachine, kHintFax},
      {"a phone standing up before a telephone", kHintLandline, kNoNumberLabel, true, kStandingPhone, kHintMobile},
      {"a handset before a number typed as a fax", kHintFax, kNoNumberLabel, true, kHandset, kHintLandline},
      {"a handset turned over before a mobile", kHintMobile, kNoNumberLabel, true, kHandsetTurned, kHintLandline},
      {"no pictogram: the digits' typing stands", kHintLandline, kNoNumberLabel, false, kHandset, kHintLandline},
      {"a shape naming nothing", kHintMobile, kNoNumberLabel, true, kRing, kHintMobile},
      {"a label read: the label's kind stands", kHintLandline, kHintLandline, true, kFaxMachine, kHintLandline},
      {"not a number slot", kHintAddress, kNoNumberLabel, true, kFaxMachine, kHintAddress},
  };
  for (const Case& c : kCases) EXPECT_EQ(CodeAfter(c.code, c.label, c.drawn, c.shape), c.after) << c.what;
  TypeNumbersByIcon(nullptr);
}

// The page block stays blank in these calls. With a drop of -22 the fax machine covers rows 8 to
// 27, which end above the digit boxes starting at row 30, so the number keeps its telephone code.
TEST(TypeNumbersByIcon, APictogramClearedFromTheBlockStillTypesTheNumber) {
  EXPECT_EQ(CodeAfter(kHintLandline, kNoNumberLabel, true, kFaxMachine, false, nullptr, true), kHintFax);
  EXPECT_EQ(CodeAfter(kHintLandline, kNoNumberLabel, true, kFaxMachineTurned, false, nullptr, true), kHintFax);
  EXPECT_EQ(CodeAfter(kHintLandline, kNoNumberLabel, true, kStandingPhone, false, nullptr, true), kHintMobile);
  // a mark of the line above, out of the digits' rows
  EXPECT_EQ(CodeAfter(kHintLandline, kNoNumberLabel, true, kFaxMachine, false, nullptr, true, -22), kHintLandline);
  // a label read: the label's kind stands
  EXPECT_EQ(CodeAfter(kHintLandline, kHintLandline, true, kFaxMachine, false, nullptr, true), kHintLandline);
}

TEST(TypeNumbersByIcon, APictogramReadAsTheFirstCellGoes) {
  struct Case {
    const char* what;
    Shape shape;
    int after;
    std::u16string kept;
  };
  // The number is typed as a mobile at first, which none of these shapes names. For the tee, the
  // code and the '+' must both stay, since a cell goes only when its shape names a kind.
  const Case kCases[] = {
      {"a handset read as '+'", kHandsetTurned, kHintLandline, u"052-123-4567"},
      {"a fax machine read as '+'", kFaxMachine, kHintFax, u"052-123-4567"},
      {"a real '+': no pictogram", kTee, kHintMobile, u"+052-123-4567"},
  };
  for (const Case& c : kCases) {
    std::u16string kept;
    EXPECT_EQ(CodeAfter(kHintMobile, kNoNumberLabel, true, c.shape, true, &kept), c.after) << c.what;
    EXPECT_EQ(kept, c.kept) << c.what;
  }
}


// A pictogram run into the '+' cell of a number whose code another number
// of the card carries after its '+': the kind is taken and the '+' stays;
// without such a number the cell goes as before.
TEST(TypeNumbersByIcon, APlusOfTheCardsCodeStaysWhenThePictogramRanIntoIt) {
  // The number under test opens with 81. Only the first row has another number with both a '+' and
  // 81 after it; the other two rows take away one of these conditions each.
  const struct {
    const char* what;
    const char16_t* other;
    const char16_t* want;
  } kCases[] = {
      {"another number of code 81", u"+81-45-555-1234", u"+8190-5551-7766"},
      {"another number of another code", u"+65-6703-2270", u"8190-5551-7766"},
      {"another number without '+'", u"81-45-555-1234", u"8190-5551-7766"},
  };
  for (const auto& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    std::vector<uint8_t> page(200 * 80, 255);
    const Drawn d = Draw(kStandingPhone, 20, false);
    const int top = 30 + 10 - d.rows / 2;
    for (int y = 0; y < d.rows; ++y) {
      for (int x = 0; x < d.cols; ++x) {
        if (d.ink[static_cast<size_t>(y) * d.cols + x] != 0) page[static_cast<size_t>(top + y) * 200 + 30 + x] = 0;
      }
    }
    r->blockCount = 1;
    r->block[0] = ResultBlock{0, 0, 200, 80, page.data()};
    r->count = 2;
    r->FieldCode[0] = kHintLandline;
    r->numberLabel[0] = kNoNumberLabel;
    const std::u16string text = u"+8190-5551-7766";
    r->charRect[0][0] = SlotRect{30, 30, 20, 20};
    for (size_t k = 0; k < text.size(); ++k) {
      r->text[0][k] = text[k];
      // The '+' keeps the box set above, over the drawn phone. The digits follow from column 60,
      // 12 apart.
      if (k > 0) r->charRect[0][k] = SlotRect{60 + 12 * static_cast<int>(k - 1), 30, 10, 20};
    }
    r->FieldCode[1] = kHintLandline;
    // The second number carries a label of its own, so it serves only as a witness for the country
    // code.
    r->numberLabel[1] = kHintLandline;
    const std::u16string other = c.other;
    for (size_t k = 0; k < other.size(); ++k) r->text[1][k] = other[k];
    TypeNumbersByIcon(r.get());
    std::u16string kept;
    for (int k = 0; r->text[0][k] != 0; ++k) kept += static_cast<char16_t>(r->text[0][k]);
    // The phone's kind is expected in all three rows; only the '+' depends on the other number.
    EXPECT_EQ(r->FieldCode[0], kHintMobile) << c.what;
    EXPECT_EQ(kept, std::u16string(c.want)) << c.what;
  }
}

}  // namespace
}  // namespace engine
