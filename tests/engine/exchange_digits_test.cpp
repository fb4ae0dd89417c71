// Tests of a telephone or fax exchange digit read again against the card's
// other fixed-line number.
#include "engine/fields/second_pass/exchange_digits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_host_company.h"
#include "tests/engine/address_cell_fit_fixture.h"
#include "tests/engine/number_slot_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;

// A number line, the card's other numbers as CardNumbersOf gives them, the
// line's cells' fits, its field and the text wanted after the rule.
struct ExchangeCase {
  const char* what;
  std::u16string text;
  std::vector<std::string> numbers;
  // Goes from an index in the text to the distances of the codes measured at that cell; a smaller
  // distance is a closer fit.
  std::map<int, CellFit> fits;
  int field;
  std::u16string want;
};

// Copies into the fixed arrays of CardWords without checking their room, so the cases must keep to
// short lists of short numbers.
CardWords WordsOf(const std::vector<std::string>& numbers) {
  CardWords words{};
  for (const std::string& n : numbers) std::strcpy(words.numbers[words.numberCount++], n.c_str());
  return words;
}

// The numbers are compared by digits without the last four, and must differ in exactly one place.
// "03-5550-1234" leaves 035550 and "0455505678" leaves 045550, so the 3 may become a 4; 046550 is
// two places off and changes nothing. The new digit's distance may exceed that of the digit read
// by a quarter at most: with 600 for the 3, the limit is 750, so 720 is taken and 751 refused.
TEST(ReadExchangeDigitsByCard, ADigitOneOffTheCardsOtherNumberTakesItWhenTheGlyphFitsIt) {
  // "+65 6505 9986": the 0 at index 6; "03-5550-1234": the 3 at index 1.
  const ExchangeCase kCases[] = {
      {"a 6 read as 0 in the fax's exchange", u"+65 6505 9986", {"+6565655678"}, {{6, {{u'0', 680}, {u'6', 750}}}},
       kHintFax, u"+65 6565 9986"},
      {"a telephone's 4 read as 3", u"03-5550-1234", {"0455505678"}, {{1, {{u'3', 600}, {u'4', 720}}}},
       kHintLandline, u"04-5550-1234"},
      {"a well-read cell keeps its digit", u"+65 6565 5678", {"+6565059986"}, {{6, {{u'6', 300}, {u'0', 1090}}}},
       kHintLandline, u"+65 6565 5678"},
      {"a fit just beyond a quarter over the reading", u"03-5550-1234", {"0455505678"},
       {{1, {{u'3', 600}, {u'4', 751}}}}, kHintLandline, u"03-5550-1234"},
      {"two places apart: another office", u"03-5550-1234", {"0465505678"}, {{1, {{u'3', 600}, {u'4', 600}}}},
       kHintLandline, u"03-5550-1234"},
      {"the line's own four digits differ", u"03-5550-1234", {"0355505678"}, {{8, {{u'1', 600}, {u'5', 600}}}},
       kHintFax, u"03-5550-1234"},
      {"inside the country code", u"+82 3 5550 1234", {"+81355505678"}, {{2, {{u'2', 600}, {u'1', 600}}}},
       kHintFax, u"+82 3 5550 1234"},
      {"one with a '+', one without", u"03-5550-1234", {"+0455505678"}, {{1, {{u'3', 600}, {u'4', 600}}}},
       kHintLandline, u"03-5550-1234"},
      {"as many digits but for one", u"03-5550-1234", {"04555056789"}, {{1, {{u'3', 600}, {u'4', 600}}}},
       kHintLandline, u"03-5550-1234"},
      {"a mobile line", u"03-5550-1234", {"0455505678"}, {{1, {{u'3', 600}, {u'4', 600}}}}, kHintMobile,
       u"03-5550-1234"},
      {"a label read with the number", u"T03-5550-1234", {"0455505678"}, {{2, {{u'3', 600}, {u'4', 600}}}},
       kHintLandline, u"T03-5550-1234"},
      {"too few digits for a whole number", u"3-5550-123", {"45550567"}, {{0, {{u'3', 600}, {u'4', 600}}}},
       kHintLandline, u"3-5550-123"},
  };
  // The refused cases mostly offer a glyph that fits both digits equally well, so the refusal
  // comes from the numbers themselves: a difference inside the country code, a '+' on one side
  // only, unequal digit counts, a mobile field, a label in the line, or only eight digits.
  for (const ExchangeCase& c : kCases) {
    auto line = testsupport::CellFitLine(c.text, c.fits, c.field);
    const CardWords words = WordsOf(c.numbers);
    // The context keeps a pointer to the local words, which therefore have to outlive the call
    // below.
    line->ctx->cardWords = &words;
    ReadExchangeDigitsByCard(line->ctx.get(), testsupport::MeasureScriptedCells);
    EXPECT_EQ(testsupport::PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(ReadExchangeDigitsByCard, NothingWithoutCardNumbersAClassifierOrAMeasure) {
  const std::map<int, CellFit> fits{{1, {{u'3', 600}, {u'4', 600}}}};
  // A null context gives -1, apart from the 0 that means nothing was changed.
  EXPECT_EQ(ReadExchangeDigitsByCard(nullptr, testsupport::MeasureScriptedCells), -1);
  const CardWords none{};
  const CardWords one = WordsOf({"0455505678"});
  // Each variant but the last takes away one thing the rule needs, on a line whose 3 would
  // otherwise become a 4. The last one has everything and shows that the line does change.
  struct Variant {
    const char* what;
    const CardWords* words;
    bool classifier;
    CodeDistanceFn measure;
    int changed;
  } kVariants[] = {
      {"no card words", nullptr, true, testsupport::MeasureScriptedCells, 0},
      {"no card numbers", &none, true, testsupport::MeasureScriptedCells, 0},
      {"no classifier", &one, false, testsupport::MeasureScriptedCells, 0},
      {"nothing measured", &one, true, testsupport::MeasureNothing, 0},
      {"measured", &one, true, testsupport::MeasureScriptedCells, 1},
  };
  for (const Variant& v : kVariants) {
    auto line = testsupport::CellFitLine(u"03-5550-1234", fits, kHintLandline);
    line->ctx->cardWords = v.words;
    if (!v.classifier) line->ctx->classifier = nullptr;
    EXPECT_EQ(ReadExchangeDigitsByCard(line->ctx.get(), v.measure), v.changed) << v.what;
    // Checks the text along with the returned count, so that a change cannot go unreported or be
    // reported without being made.
    EXPECT_EQ(testsupport::PathText(line->ctx.get()), v.changed ? u"04-5550-1234" : u"03-5550-1234") << v.what;
  }
}

TEST(CardNumbersOf, TheCardsOtherTelephoneAndFaxNumbersAsDigits) {
  const std::vector<NumberSlot> slots = {
      {u"+81-3-5550-1234", kHintLandline},  // 0: the line itself
      {u"03 5550 5678", kHintFax},          // 1
      {u"+81 (3) 5550-9999", kHintTelephone},  // 2
      {u"090-1234-5678", kHintMobile},      // 3: a mobile
      {u"Fax 03-5550-5678", kHintFax},      // 4: a label in it
      {u"5550-1234", kHintLandline},        // 5: too few digits
      {u"info@example.com", kHintMail},     // 6
  };
  const std::unique_ptr<RecognitionResult> r = RecordOfSlots(slots);
  CardWords words{};
  // The index names the line being read, which is left out of its own list. Of the rest, only
  // slots 1 and 2 qualify: blanks, hyphens and brackets are dropped and a leading '+' is kept, so
  // "+81 (3) 5550-9999" becomes "+81355509999".
  CardNumbersOf(r.get(), 0, &words);
  std::vector<std::string> got;
  for (int j = 0; j < words.numberCount; ++j) got.push_back(words.numbers[j]);
  EXPECT_EQ(got, (std::vector<std::string>{"0355505678", "+81355509999"}));
  // The same words are filled again, so the count has to restart: 2, not 4. Slot 0 is now one of
  // the others and comes first, as the numbers follow slot order.
  CardNumbersOf(r.get(), 1, &words);
  EXPECT_EQ(words.numberCount, 2);
  EXPECT_STREQ(words.numbers[0], "+81355501234");
  // A null record must still reset the count, which the call before left at 2.
  CardNumbersOf(nullptr, 0, &words);
  EXPECT_EQ(words.numberCount, 0);
}

}  // namespace
}  // namespace engine
