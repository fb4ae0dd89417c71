#include "engine/fields/second_pass/mail_open_round_letters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/rendered_line_context_fixture.h"

namespace engine {
namespace {

// A line context over a rendered line, its ink as the line image.
using RenderedContext = testsupport::RenderedLineContext;

void Build(const std::u16string& text, const std::string& font, int pixelSize, RenderedContext* out) {
  testsupport::BuildRenderedLineContext(text, font, pixelSize, out);
}

// The faces of the cards' Latin print, the Chinese faces' Latin letters among
// them, at the sizes of a card's e-mail line: an e (its bar) and the closed
// round letters are never open on the right across their middle; a c is, at
// 40 px in every face (at 28 px a brush face's c may close its mouth, which
// only keeps it as read).
TEST(IsOpenOnTheRight, ACIsOpenWhereAnEsBarMeetsItsBowl) {
  const std::string t = "/usr/share/fonts/truetype/";
  const std::string o = "/usr/share/fonts/opentype/";
  std::vector<std::string> faces = testsupport::CardLatinFaces();
  for (const std::string& face : {t + "freefont/FreeSansBold.ttf", t + "arphic/ukai.ttc", t + "arphic/uming.ttc",
                                  o + "noto/NotoSerifCJK-Bold.ttc", o + "noto/NotoSerifCJK-Regular.ttc",
                                  o + "noto/NotoSansCJK-Bold.ttc"})
    faces.push_back(face);
  const std::u16string text = u"c e o a d q";
  for (const std::string& face : faces) {
    for (const int size : {28, 40}) {
      RenderedContext r;
      Build(text, face, size, &r);
      ASSERT_FALSE(r.rendered.chars.empty()) << face;
      for (const testsupport::CharBox& b : r.rendered.chars) {
        if (b.codePoint == 'c' && size < 40) continue;
        EXPECT_EQ(IsOpenOnTheRight(&r.ctx, b.x0, b.x1), b.codePoint == 'c')
            << face << " at " << size << " px: " << static_cast<char>(b.codePoint);
      }
    }
  }
}

TEST(IsOpenOnTheRight, NoInkOrATinyBoxIsNotOpen) {
  RenderedContext r;
  Build(u"c", "", 40, &r);
  EXPECT_FALSE(IsOpenOnTheRight(&r.ctx, 0, 3));  // the margin: no ink
  EXPECT_FALSE(IsOpenOnTheRight(nullptr, 0, 3));
  LineContext empty;
  EXPECT_FALSE(IsOpenOnTheRight(&empty, 0, 3));
}


// A scripted classifier: every strip reads first as 'e', then as the
// letters of gSecond.
const char* gSecond = "oc";

int ScriptedReadings(CharClassifier*, uint8_t*, int, int, uint16_t* codes, int32_t* scores, int maxCount) {
  int n = 0;
  codes[n] = 'e';
  scores[n++] = 300;
  for (const char* c = gSecond; *c != 0 && n < maxCount; ++c) {
    codes[n] = static_cast<uint16_t>(*c);
    scores[n] = 300 + 50 * n;
    ++n;
  }
  return n;
}

// The e-mail line's path, one cell per rendered character, every c and e
// read as e.
void BuildMailPath(RenderedContext* r) {
  testsupport::SetPathOfRenderedCells(r, u'c', u'e');
  r->ctx.fieldCode = kHintMail;
  r->ctx.isCjk = 0;
  r->ctx.classifier = nullptr;
  r->ctx.classify = ScriptedReadings;
}

// Only the cells whose ink is a c's get it back, and only where their own
// readings hold a c; an e-mail line's e stays, and so does a line of
// another field or one without its '@'.
TEST(ReadOpenRoundLettersAsC, AnEOfACsShapeIsReadAsC) {
  struct Case {
    std::u16string text;
    const char* second;  // the readings after the first 'e'
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {u"vince@cn.acme.cc", "oc", kHintMail, u"vince@cn.acme.cc"},
      {u"vince@cn.acme.cc", "oa", kHintMail, u"vinee@en.aeme.ee"},  // no c among the readings
      {u"vince@cn.acme.cc", "oc", kHintWeb, u"vinee@en.aeme.ee"},   // another field
      {u"vince.cn.acme.cc", "oc", kHintMail, u"vinee.en.aeme.ee"},  // no '@'
  };
  const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (const Case& c : kCases) {
    const std::string name(c.text.begin(), c.text.end());
    RenderedContext r;
    Build(c.text, face, 40, &r);
    BuildMailPath(&r);
    r.ctx.fieldCode = static_cast<uint8_t>(c.field);
    gSecond = c.second;
    ReadOpenRoundLettersAsC(&r.ctx);
    std::u16string got;
    for (uint64_t i = 0; i < r.ctx.path.count; ++i) got.push_back(static_cast<char16_t>(r.ctx.path.items[i].code));
    EXPECT_EQ(got, c.want) << name << " / " << c.second;
  }
  EXPECT_EQ(ReadOpenRoundLettersAsC(nullptr), 0);
}

}  // namespace
}  // namespace engine
