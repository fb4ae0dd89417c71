#include "engine/fields/second_pass/mail_user_marks.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::EvenChars;
using testsupport::LineImage;
using testsupport::PathText;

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
    LineContext* ctx = f->ctx.get();
    ctx->baseLine = 10.0f;
    ctx->meanLine = 25.0f;
    ctx->lineSlope = 0.0f;
    ctx->charHeight = 16;
    ctx->isCjk = 0;
    ComputeColumnInk(ctx);
    const bool changed = std::u16string(c.want) != text;
    EXPECT_EQ(ReadUserPartMarks(ctx), changed ? 1 : 0) << c.name;
    EXPECT_EQ(PathText(ctx), std::u16string(c.want)) << c.name;
  }
  EXPECT_EQ(ReadUserPartMarks(nullptr), 0);
}

}  // namespace
}  // namespace engine
