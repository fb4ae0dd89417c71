#include "engine/fields/second_pass/at_sign_shape.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/rendered_line_context_fixture.h"

namespace engine {
namespace {

// A line context over a rendered line, the x-height taken from the line's x.
using RenderedContext = testsupport::RenderedLineContext;

void Build(const std::u16string& text, const std::string& font, int pixelSize, RenderedContext* out) {
  testsupport::BuildRenderedLineContext(text, font, pixelSize, out);
  LineContext& ctx = out->ctx;
  ctx.baseLine = 0.0f;
  ctx.meanLine = 0.0f;
  ctx.lineSlope = 0.0f;
  for (const testsupport::CharBox& b : out->rendered.chars) {
    if (b.codePoint == 'x') ctx.meanLine = static_cast<float>(b.y1 - b.y0 + 1);
  }
}

// The '@' of every Latin face of the cards, at the sizes of a card's e-mail
// line, and none of the letters and digits a classifier takes it for or
// that cross their middle three times one way (m, w across; e, a, g, B, 8
// down).
TEST(LooksLikeAtSign, TheRingRoundAnAIsToldFromLettersAndDigits) {
  const std::u16string text = u"x @ m w e a g B 8 o b d Q 1 W M";
  for (const std::string& face : testsupport::CardLatinFaces()) {
    for (const int size : {32, 48}) {
      RenderedContext r;
      Build(text, face, size, &r);
      ASSERT_GT(r.ctx.meanLine, 0.0f) << face;
      for (const testsupport::CharBox& b : r.rendered.chars) {
        if (b.codePoint == 'x') continue;
        InkBox ink{};
        ASSERT_EQ(MeasureInkBox(&r.ctx, b.x0, b.x1, &ink), 1);
        EXPECT_EQ(LooksLikeAtSign(&r.ctx, b.x0, b.x1, ink), b.codePoint == '@')
            << face << " at " << size << " px: " << static_cast<char>(b.codePoint);
      }
    }
  }
}

TEST(LooksLikeAtSign, AnEmptyOrTinySegmentIsNone) {
  RenderedContext r;
  Build(u"x@", "", 40, &r);
  InkBox ink{};
  EXPECT_FALSE(LooksLikeAtSign(&r.ctx, 0, 3, ink));
  LineContext empty;
  EXPECT_FALSE(LooksLikeAtSign(&empty, 0, 3, ink));
  EXPECT_FALSE(LooksLikeAtSign(nullptr, 0, 3, ink));
}

// A scripted classifier: every strip reads first as 'x', with '@' the given
// distance behind (none when negative).
int gAtBehind = 100;

int ScriptedReadings(CharClassifier*, uint8_t*, int, int, uint16_t* codes, int32_t* scores, int maxCount) {
  if (maxCount < 2) return 0;
  codes[0] = 'x';
  scores[0] = 300;
  if (gAtBehind < 0) return 1;
  codes[1] = '@';
  scores[1] = 300 + gAtBehind;
  return 2;
}

// The path of a rendered line, one cell per character, the cell of its '@'
// read as 'o'.
void BuildPath(RenderedContext* r) {
  testsupport::SetPathOfRenderedCells(r, u'@', u'o');
  r->ctx.fieldCode = kHintUndecided;  // the decoder's code for a line without '@'
  r->ctx.isCjk = 0;
  r->ctx.classifier = nullptr;
  r->ctx.classify = ScriptedReadings;
}

// Only the cell as tall and wide as an '@' whose readings hold one near the
// first gets it back, between a user part and a full stop of the host.
TEST(RestoreAtSignCell, TheLostAtComesBackAtTheCellItsInkAndReadingsAllow) {
  struct Case {
    std::u16string text;
    int atBehind;   // where the scripted readings rank '@'
    bool mailLine;  // the line still typed as e-mail
    int want;       // the cell given the '@', or -1
  };
  const Case kCases[] = {
      {u"ann@acme.net", 100, false, 3},
      {u"ann.lee@acme.com.cn", 0, false, 7},
      {u"ann@acme.net", -1, false, -1},   // no '@' among the readings
      {u"ann@acme.net", 400, false, -1},  // '@' ranked far behind
      {u"ann@acme.net", 100, true, -1},   // the line kept its code
      {u"ann@acmenet", 100, false, -1},   // no stop after it
      {u"www@acme.net", 100, false, -1},  // a web address typed as e-mail
  };
  const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (const Case& c : kCases) {
    RenderedContext r;
    Build(u"x" + c.text, face, 40, &r);
    r.rendered.chars.erase(r.rendered.chars.begin());  // the x only gives the x-height
    BuildPath(&r);
    if (c.mailLine) r.ctx.fieldCode = kHintMail;
    gAtBehind = c.atBehind;
    const int got = RestoreAtSignCell(&r.ctx);
    EXPECT_EQ(got, c.want) << std::string(c.text.begin(), c.text.end()) << " behind " << c.atBehind;
    if (c.want >= 0) {
      EXPECT_EQ(r.ctx.path.items[c.want].code, u'@');
      EXPECT_EQ(r.ctx.fieldCode, kHintMail);
    }
  }
  EXPECT_EQ(RestoreAtSignCell(nullptr), -1);
}

// In a face whose '@' is no taller than its small letters, the cell comes
// back only when its readings rank '@' first; a short cell with '@' behind
// the first reading stays as read.
TEST(RestoreAtSignCell, AShortAtComesBackOnlyWhenItsReadingsRankItFirst) {
  struct Case {
    std::u16string text;
    int atBehind;
    int want;
  };
  const Case kCases[] = {
      {u"ann@acme.net", 0, 3},
      {u"li.wei@acme.com.cn", 0, 6},
      {u"ann@acme.net", 1, -1},
      {u"ann@acme.net", 100, -1},
      {u"ann@acme.net", -1, -1},
  };
  const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (const Case& c : kCases) {
    RenderedContext r;
    Build(u"x" + c.text, face, 40, &r);
    r.rendered.chars.erase(r.rendered.chars.begin());
    BuildPath(&r);
    InkBox at{};
    for (const testsupport::CharBox& b : r.rendered.chars) {
      if (b.codePoint == '@') ASSERT_EQ(MeasureInkBox(&r.ctx, b.x0, b.x1, &at), 1);
    }
    // an x-height that makes the '@' short: its ink under 1.15 of it, its width above it
    r.ctx.baseLine = 0.0f;
    r.ctx.meanLine = static_cast<float>(at.height) / 1.1f;
    ASSERT_GE(static_cast<float>(at.width), r.ctx.meanLine);
    gAtBehind = c.atBehind;
    EXPECT_EQ(RestoreAtSignCell(&r.ctx), c.want) << std::string(c.text.begin(), c.text.end()) << " behind " << c.atBehind;
  }
}


// An '@' cut through its ring and read as two narrow cells ("li(Dtic.cn")
// comes back as one cell when the two cells' ink together is a ring round
// an a and their joined columns read as '@' near the first reading; two
// neighbours of another shape, '@' ranked far behind, or a pair before a
// blank or comma (no address holds one), stay as read.
TEST(RestoreAtSignCell, AnAtCutInTwoCellsComesBackAsOne) {
  struct Case {
    std::u16string text;
    int atBehind;
    int want;  // the joined cell's index, or -1
  };
  const Case kCases[] = {
      {u"li@tic.cn", 100, 2},
      {u"ti.li@it.net", 200, 5},
      {u"li@tic.cn", 400, -1},  // '@' ranked far behind
      {u"li@tic.cn", -1, -1},   // no '@' among the readings
      {u"li@ti,c.cn", 100, -1}, // a comma after it: an address line
  };
  const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (const Case& c : kCases) {
    const std::string name(c.text.begin(), c.text.end());
    RenderedContext r;
    Build(u"x" + c.text, face, 40, &r);
    r.rendered.chars.erase(r.rendered.chars.begin());
    BuildPath(&r);
    // the '@' cell (read as 'o') cut at its middle column into '(' and 'D'
    int at = -1;
    for (int i = 0; i < static_cast<int>(r.ctx.path.count); ++i) {
      if (r.rendered.chars[i].codePoint == '@') at = i;
    }
    ASSERT_GE(at, 0) << name;
    const int n = static_cast<int>(r.ctx.path.count);
    const S_Character whole = r.ctx.path.items[at];
    r.ctx.path.push_back(r.ctx.path.items[n - 1]);
    for (int k = n - 1; k > at; --k) r.ctx.path.items[k + 1] = r.ctx.path.items[k];
    const int mid = (whole.startColumn + whole.endColumn) / 2;
    r.ctx.path.items[at].code = u'(';
    r.ctx.path.items[at].endColumn = mid;
    r.ctx.path.items[at + 1].code = u'D';
    r.ctx.path.items[at + 1].startColumn = mid + 1;
    r.ctx.path.items[at + 1].endColumn = whole.endColumn;
    gAtBehind = c.atBehind;
    EXPECT_EQ(RestoreAtSignCell(&r.ctx), c.want) << name;
    if (c.want >= 0) {
      ASSERT_EQ(static_cast<int>(r.ctx.path.count), n) << name;
      EXPECT_EQ(r.ctx.path.items[c.want].code, u'@') << name;
      EXPECT_EQ(r.ctx.path.items[c.want].startColumn, whole.startColumn) << name;
      EXPECT_EQ(r.ctx.path.items[c.want].endColumn, whole.endColumn) << name;
      EXPECT_EQ(r.ctx.path.items[c.want + 1].code, static_cast<uint16_t>(c.text[c.want + 1])) << name;
      EXPECT_EQ(r.ctx.fieldCode, kHintMail) << name;
    } else {
      EXPECT_EQ(static_cast<int>(r.ctx.path.count), n + 1) << name;
    }
  }
}

}  // namespace
}  // namespace engine
