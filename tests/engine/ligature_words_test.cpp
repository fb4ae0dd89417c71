#include "engine/fields/second_pass/ligature_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/engine/field_line_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// One slot's text, its field code and the text the mending should leave.
struct Case {
  const char* name;
  std::u16string text;
  int code;
  std::u16string want;
};

// A mending rule of this file.
using MendRule = int (*)(RecognitionResult* result, const Lexicon* latinWords);

// A record whose slot 3 holds c's text (each unit a box 10 columns on),
// mended against words by rule; checks the text left and the count returned.
std::unique_ptr<RecognitionResult> MendSlot(const testsupport::WordList& words, const Case& c,
                                            MendRule rule = MendLigatureWords) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = 4;
  for (size_t k = 0; k < c.text.size(); ++k) {
    r->text[3][k] = c.text[k];
    r->charRect[3][k] = SlotRect{static_cast<int32_t>(10 * k), 0, 9, 20};
  }
  r->FieldCode[3] = c.code;
  const int mended = rule(r.get(), &words.lexicon);
  EXPECT_EQ(Utf8(SlotText(r.get(), 3)), Utf8(c.want)) << c.name;
  EXPECT_EQ(mended > 0, c.want != c.text) << c.name;
  return r;
}

TEST(MendLigatureWords, AUnitReadForALigatureGivesTheListedWordBack) {
  testsupport::WordList words(
      {u"AFFAIRS", u"BRANCH", u"FILE", u"FLOOR", u"INFLUENCE", u"OFFICE", u"PROFILE", u"SALES", u"TRAFFIC"});
  const Case kCases[] = {
      {"a digit for fi", u"Branch Of6ce", 13, u"Branch Office"},
      {"a letter for fi", u"Sales Ofhce, 3F", 11, u"Sales Office, 3F"},
      {"fl", u"Sales In8uence", 13, u"Sales Influence"},
      {"ffi", u"Tra6c Branch", 10, u"Traffic Branch"},
      {"ff", u"Public Aqairs", 9, u"Public Affairs"},
      {"every such word", u"Of6ce Pro6le", 13, u"Office Profile"},
      {"a listed word stays", u"Sales Office", 13, u"Sales Office"},
      {"no listed reading", u"Sales Qfxce", 13, u"Sales Qfxce"},
      {"a short word stays", u"Fi1e Room", 13, u"Fi1e Room"},
      {"read in four units", u"8oor 3", 11, u"8oor 3"},
      {"a name is left", u"Of6ce", 0, u"Of6ce"},
      {"an e-mail address is left", u"of6ce@acme.com", 7, u"of6ce@acme.com"},
  };
  for (const Case& c : kCases) {
    const auto r = MendSlot(words, c);
    if (c.want != c.text && c.want.size() > c.text.size()) {
      size_t at = 0;  // the replaced unit's box goes to the ligature's letters
      while (c.text[at] == c.want[at]) ++at;
      EXPECT_EQ(r->charRect[3][at + 1].x, r->charRect[3][at].x) << c.name;
      EXPECT_EQ(r->charRect[3][c.want.size() - 1].x, static_cast<int32_t>(10 * (c.text.size() - 1))) << c.name;
    }
  }
  EXPECT_EQ(MendLigatureWords(nullptr, &words.lexicon), 0);
}

// Two letters whose ink runs together in small print ("ri", "rn", "cl", "li")
// read as the one letter of their joined shape (n, m, d, h).
TEST(MendLigatureWords, ALetterReadForTwoTouchingLettersGivesTheListedWordBack) {
  testsupport::WordList words({u"AFFAIRS", u"BRING", u"DRIVE", u"EASTERN", u"INCLUDE", u"MANRIER", u"MARINER",
                               u"PRINTING", u"PUBLIC", u"ROAD", u"WORKS"});
  const Case kCases[] = {
      {"ri read as n", u"Pnnting Works", 10, u"Printing Works"},
      {"rn read as m", u"12 Eastem Road", 11, u"12 Eastern Road"},
      {"cl read as d", u"Indude Works", 13, u"Include Works"},
      {"li read as h", u"Pubhc Affairs", 9, u"Public Affairs"},
      {"capitals stay capitals", u"PNNTING WORKS", 10, u"PRINTING WORKS"},
      {"a word of four units", u"12 Dnve", 11, u"12 Drive"},
      {"a word of three units stays", u"Bng Road", 11, u"Bng Road"},
      {"a listed word stays", u"Printing Works", 10, u"Printing Works"},
      {"two listed readings leave it", u"Manner Road", 11, u"Manner Road"},
      {"no listed reading", u"Pnnxing Works", 10, u"Pnnxing Works"},
      {"a name is left", u"Pnnting", 0, u"Pnnting"},
  };
  for (const Case& c : kCases) MendSlot(words, c);
}

// A small thin letter (f i j l r t) read for another, or a c read as e.
TEST(MendLigatureWords, ASmallLetterReadForItsLookAlikeGivesTheListedWordBack) {
  testsupport::WordList words({u"CENTRE", u"KITE", u"LOGISTICS", u"PLASTICS", u"SILVER", u"SILVES", u"SITVES",
                               u"WORKS"});
  const Case kCases[] = {
      {"l read as f", u"Sifver Works", 10, u"Silver Works"},
      {"t read as l", u"Plaslics Works", 10, u"Plastics Works"},
      {"r read as f", u"8 Centfe Road", 11, u"8 Centre Road"},
      {"c read as e", u"Acme Logisties", 13, u"Acme Logistics"},
      {"a title", u"Logisties", 9, u"Logistics"},
      {"a listed word stays", u"Silver Works", 10, u"Silver Works"},
      {"a word of four units stays", u"Ktte Works", 10, u"Ktte Works"},
      {"a capital is not read so", u"SIFVER WORKS", 10, u"SIFVER WORKS"},
      {"two listed readings leave it", u"Sifves", 10, u"Sifves"},
      {"a name is left", u"Sifver", 0, u"Sifver"},
  };
  for (const Case& c : kCases) MendSlot(words, c);
}

// A '#' the classifier read for a ligature's glyph, before the marks turn
// into blanks.
TEST(ReadLigatureMarks, AMarkInsideAWordIsTheLigatureThatMakesItListed) {
  testsupport::WordList words({u"AFFAIRS", u"OFFICE", u"PROFILE", u"RAFFLE", u"RAFILE"});
  const Case kCases[] = {
      {"ff before the i", u"O#ice Manager", 13, u"Office Manager"},
      {"its zero an o", u"0#ice Manager", 9, u"0ffice Manager"},
      {"fi", u"Pro#le", 10, u"Profile"},
      {"no listed reading", u"Spdn#ield", 11, u"Spdn#ield"},
      {"two listed readings", u"Ra#le", 13, u"Ra#le"},
      {"a mark between words", u"Sales # Office", 13, u"Sales # Office"},
      {"a unit number's sign", u"Road, #12-34", 11, u"Road, #12-34"},
      {"a name is left", u"O#ice", 0, u"O#ice"},
  };
  for (const Case& c : kCases) MendSlot(words, c, ReadLigatureMarks);
}

}  // namespace
}  // namespace engine
