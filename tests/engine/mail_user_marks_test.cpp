#include "engine/fields/second_pass/mail_user_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::EvenChars;
using testsupport::FirstPassChar;
using testsupport::LineImage;
using testsupport::PathText;

// The fixture's context with the test lines' metrics: the base line at upward
// row 10, the mean line (the letters' foot) at 25, level; its column ink
// computed.
LineContext* WithMetrics(testsupport::LineFixture* f) {
  LineContext* ctx = f->ctx.get();
  testsupport::SetSmallLetterMetrics(ctx);
  ctx->isCjk = 0;
  ComputeColumnInk(ctx);
  return ctx;
}

// A 40-row e-mail line stored upside down (upward row u is image row 39 - u):
// "abcd?efg@hi.cn" from column 100 (past the left part where a label may end),
// cells 20 columns wide one apart, letters standing from the base line (upward
// 10) to the mean line (upward 25), their foot. Cell 4, read as `read`, holds
// the ink drawn for the case.
struct MarkCase {
  const char* name;
  int field;
  char16_t read;              // what the decoder made of cell 4
  int inkLeft, inkRight;      // its ink's columns (inkLeft < 0: none)
  int inkLow, inkHigh;        // its ink's upward rows
  const char16_t* want;       // the path afterwards
};

TEST(ReadUserPartMarks, AStrokeAloneInAUserPartCellIsTheMarkItsPlaceTells) {
  // Cell 4 spans columns 184..203.
  const MarkCase kCases[] = {
      {"an underscore read as a blank", kHintMail, u' ', 186, 201, 26, 29, u"abcd_efg@hi.cn"},
      {"a blurred underscore, thicker than a touching one", kHintMail, u' ', 186, 201, 26, 31, u"abcd_efg@hi.cn"},
      {"a hyphen read as a sign", kHintMail, u'#', 187, 200, 16, 18, u"abcd-efg@hi.cn"},
      {"a hyphen off the line's band, placed by its neighbours", kHintMail, u'#', 187, 200, 12, 14, u"abcd-efg@hi.cn"},
      {"a blank without ink stays", kHintMail, u' ', -1, -1, 0, 0, u"abcd efg@hi.cn"},
      {"too short a stroke: a speck", kHintMail, u' ', 192, 195, 26, 29, u"abcd efg@hi.cn"},
      {"a letter's ink is no mark", kHintMail, u'#', 186, 201, 10, 25, u"abcd#efg@hi.cn"},
      {"a stroke at the small letters' top is none", kHintMail, u'#', 187, 200, 10, 12, u"abcd#efg@hi.cn"},
      {"a stop stays a stop", kHintMail, u'.', 186, 201, 26, 29, u"abcd.efg@hi.cn"},
      {"a web line is left alone", kHintWeb, u' ', 186, 201, 26, 29, u"abcd efg@hi.cn"},
  };
  for (const MarkCase& c : kCases) {
    std::u16string text = u"abcd?efg@hi.cn";
    text[4] = c.read;
    LineImage img(40, 420);
    for (size_t k = 0; k < text.size(); ++k) {
      if (k == 4) continue;
      const int x = 100 + static_cast<int>(k) * 21;
      img.Fill(x + 2, 39 - 25, x + 17, 39 - 10);
    }
    if (c.inkLeft >= 0) img.Fill(c.inkLeft, 39 - c.inkHigh, c.inkRight, 39 - c.inkLow);
    const auto f = DecodedLine(std::move(img), EvenChars(text, 100, 20, 0, 40), c.field);
    LineContext* ctx = WithMetrics(f.get());
    const bool changed = std::u16string(c.want) != text;
    EXPECT_EQ(ReadUserPartMarks(ctx), changed ? 1 : 0) << c.name;
    EXPECT_EQ(PathText(ctx), std::u16string(c.want)) << c.name;
  }
  EXPECT_EQ(ReadUserPartMarks(nullptr), 0);
}

// The same line's metrics: "ab.cd@hi.cn" from column 100, letters 20 columns
// wide, the stop's cell `dotWidth` wide after the b (after the host's h when
// inHost), holding the ink the case draws.
struct StopCase {
  const char* name;
  int field;
  bool inHost;             // the stop in the host: "abcd@h.icn" read
  int dotWidth;            // columns of the stop's cell
  int inkFrom, inkTo;      // its ink's columns, counted from the cell's start
  int inkLow, inkHigh;     // its ink's upward rows
  bool serifJoins;         // the letter before reaches its last column at the foot
  const char16_t* want;    // the path afterwards
};

TEST(DropSerifStops, AStopThatIsASliverOfTheLetterBeforeIsDropped) {
  const StopCase kCases[] = {
      {"a foot serif cut off its letter", kHintMail, false, 3, 0, 1, 22, 25, true, u"abcd@hi.cn"},
      {"a printed stop stands apart", kHintMail, false, 6, 2, 5, 22, 25, false, u"ab.cd@hi.cn"},
      {"a stop touching its letter but as wide as a stop", kHintMail, false, 6, 0, 4, 22, 25, true, u"ab.cd@hi.cn"},
      {"ink at the top not joined to the foot serif", kHintMail, false, 3, 0, 1, 10, 12, true, u"ab.cd@hi.cn"},
      {"the host's stops are left alone", kHintMail, true, 3, 0, 1, 22, 25, true, u"abcd@h.icn"},
      {"a web line is left alone", kHintWeb, false, 3, 0, 1, 22, 25, true, u"ab.cd@hi.cn"},
  };
  for (const StopCase& c : kCases) {
    const std::u16string text = c.inHost ? u"abcd@h.icn" : u"ab.cd@hi.cn";
    const size_t dot = text.find(u'.');
    std::vector<FirstPassChar> chars;
    LineImage img(40, 420);
    int x = 100;
    for (size_t k = 0; k < text.size(); ++k) {
      const int w = k == dot ? c.dotWidth : 20;
      chars.push_back({text[k], x, 0, w, 40, 80});
      if (k == dot) {
        img.Fill(x + c.inkFrom, 39 - c.inkHigh, x + c.inkTo, 39 - c.inkLow);
      } else {
        const bool serif = c.serifJoins && k + 1 == dot;
        img.Fill(x + 2, 39 - 25, x + 17, 39 - 10);
        if (serif) img.Fill(x + 17, 39 - 25, x + w - 1, 39 - 22);  // the foot serif to the cell's end
      }
      x += w;
    }
    const auto f = DecodedLine(std::move(img), chars, c.field);
    LineContext* ctx = WithMetrics(f.get());
    const bool changed = std::u16string(c.want) != text;
    EXPECT_EQ(DropSerifStops(ctx), changed ? 1 : 0) << c.name;
    EXPECT_EQ(PathText(ctx), std::u16string(c.want)) << c.name;
    if (changed) {
      EXPECT_EQ(ctx->path.items[1].endColumn, 100 + 40 + c.dotWidth - 1) << c.name;
    }
  }
  EXPECT_EQ(DropSerifStops(nullptr), 0);
}

}  // namespace
}  // namespace engine
