// Tests of a company's brand words spelled as its logo line prints them.
#include "engine/fields/second_pass/company_brand_logo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

// One printed line of a card. The code is its slot's field code, where the cases use 13 for notes
// and 10 for companies; the height becomes that of the slot's box and stands for the size of the
// print.
struct Line {
  std::u16string text;
  int code;
  int height;
  int score;  // every unit's
};

// The companies after the rule on a card of the given lines.
std::string CompaniesAfter(const std::vector<Line>& lines) {
  std::vector<testsupport::BoxedSlot> boxed;
  int row = 100;
  for (const Line& l : lines) {
    // Lines go down the card 100 rows apart; with heights up to 50 their boxes do not overlap.
    boxed.push_back({l.text, l.code, SlotRect{100, row, 400, l.height}});
    row += 100;
  }
  auto r = std::make_unique<RecognitionResult>();
  testsupport::FillBoxedSlots(r.get(), boxed);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Scores are bytes, one per UTF-16 unit, and line i has its scores in row 3 + i of charInfo.
    std::memset(r->charInfo[3 + i], lines[i].score, lines[i].text.size());
  }
  SpellCompanyBrandAsLogo(r.get());
  return testsupport::TextsOfCode(r.get(), kHintCompany);
}

TEST(SpellCompanyBrandAsLogoTest, ABrandWordOffTheLogoIsSpelledAsIt) {
  struct Case {
    const char* behaviour;
    std::vector<Line> lines;
    std::string companies;
  };
  // Distance here means letters added, dropped or changed. Qnorra is one from Quorra, and Vonmcsto
  // is two from Vomesto: drop the n, turn c into e. Qlxorra is also two from Quorra, yet there the
  // company word, six letters long, stays. Qxorra is one from both Quorra and Qworra, and with no
  // single nearest word it stays as read.
  const Case kCases[] = {
      {"a letter misread", {{u"Quorra", 13, 50, 95}, {u"Qnorra Co., Ltd.", 10, 30, 60}}, "Quorra Co., Ltd."},
      {"a letter lost", {{u"Acme Qurel", 13, 50, 95}, {u"Acme Qurl Co., Ltd.", 10, 30, 60}}, "Acme Qurel Co., Ltd."},
      {"two letters off a long word",
       {{u"Vomesto", 13, 50, 95}, {u"Vonmcsto Trading Inc.", 10, 30, 60}},
       "Vomesto Trading Inc."},
      {"in capitals", {{u"Quorra", 13, 50, 95}, {u"QNORRA INC.", 10, 30, 60}}, "QUORRA INC."},
      {"the logo printed twice", {{u"Quorra", 13, 50, 95}, {u"Quorra", 13, 50, 95}, {u"Qnorra Inc.", 10, 30, 60}},
       "Quorra Inc."},
      // Left as read.
      {"a logo no taller", {{u"Quorra", 13, 30, 95}, {u"Qnorra Inc.", 10, 30, 60}}, "Qnorra Inc."},
      {"a logo read less surely", {{u"Qnorra", 13, 50, 50}, {u"Quorra Inc.", 10, 30, 60}}, "Quorra Inc."},
      {"another first letter", {{u"Quorra", 13, 50, 95}, {u"Xuorra Inc.", 10, 30, 60}}, "Xuorra Inc."},
      {"too far off", {{u"Quorra", 13, 50, 95}, {u"Qxnxra Inc.", 10, 30, 60}}, "Qxnxra Inc."},
      {"a longer logo word two letters off", {{u"Qlxorra", 13, 50, 95}, {u"Quorra Inc.", 10, 30, 60}}, "Quorra Inc."},
      {"a short word", {{u"Quo", 13, 50, 95}, {u"Qno Inc.", 10, 30, 60}}, "Qno Inc."},
      {"a note of four words",
       {{u"Quorra Team East Side", 13, 50, 95}, {u"Qnorra Inc.", 10, 30, 60}},
       "Qnorra Inc."},
      {"a note with digits", {{u"Quorra 12", 13, 50, 95}, {u"Qnorra Inc.", 10, 30, 60}}, "Qnorra Inc."},
      {"two logo words as near", {{u"Quorra Qworra", 13, 50, 95}, {u"Qxorra Inc.", 10, 30, 60}}, "Qxorra Inc."},
      {"a company with a digit", {{u"Quorra", 13, 50, 95}, {u"Qnorra 2 Inc.", 10, 30, 60}}, "Qnorra 2 Inc."},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CompaniesAfter(c.lines), c.companies) << c.behaviour;
  }
  // A null result must be accepted: the test passes if the call returns.
  SpellCompanyBrandAsLogo(nullptr);
}

}  // namespace
}  // namespace engine
