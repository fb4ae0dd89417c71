/*
 * Checks that a Chinese company line whose sound is one character away from a host label takes the
 * reading the label spells, provided the glyph at that place fits it well enough. Scripted cell
 * fits replace measuring an image, so each case fixes both the label and the fit numbers. The
 * second test asks only the yes-or-no question, on bare UTF-16 text without a line.
 */
#include "engine/fields/second_pass/company_host_glyphs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_host_company.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;

// Card words holding the given host labels alone.
CardWords HostWords(const std::vector<const char*>& labels) {
  CardWords words{};
  for (const char* l : labels) std::strcpy(words.hostLabels[words.hostLabelCount++], l);
  return words;
}

// The fits map goes from a character's position in text to candidate readings with their fit
// numbers, where a smaller number is a closer fit: 330 at position 0 lets 百 replace 青, 500 does
// not.
struct HostCase {
  const char* what;
  std::u16string text;
  std::vector<const char*> labels;
  std::map<int, CellFit> fits;
  int field;
  std::u16string want;
};

TEST(FitCompanyToHostSpelling, TheCharacterTheHostSpellsOtherwiseTakesTheReadingItsGlyphFits) {
  const HostCase kCases[] = {
      {"a syllable off", u"青川网络", {"baichuan"}, {{0, {{u'百', 330}}}}, kHintCompany, u"百川网络"},
      {"a trade word run in", u"村科生物", {"zhongkebio"}, {{0, {{u'中', 320}}}}, kHintCompany, u"中科生物"},
      {"an initial off", u"阴润文化传媒", {"lrwhcm"}, {{0, {{u'朗', 340}}}}, kHintCompany, u"朗润文化传媒"},
      {"a glyph fitting far worse", u"青川网络", {"baichuan"}, {{0, {{u'百', 500}}}}, kHintCompany, u"青川网络"},
      {"two characters off", u"青州网络", {"baichuan"}, {{0, {{u'百', 300}}}}, kHintCompany, u"青州网络"},
      {"another label spelt", u"青川网络", {"baichuan", "qingchuan"}, {{0, {{u'百', 300}}}}, kHintCompany,
       u"青川网络"},
      {"three initials", u"阴润文", {"lrw"}, {{0, {{u'朗', 300}}}}, kHintCompany, u"阴润文"},
      {"a name line", u"青川", {"baichuan"}, {{0, {{u'百', 300}}}}, kHintName, u"青川"},
  };
  for (const HostCase& c : kCases) {
    const CardWords words = HostWords(c.labels);
    auto line = testsupport::CellFitLine(c.text, c.fits, c.field);
    // The context keeps only a pointer, so words is declared before line and outlives it.
    line->ctx->cardWords = &words;
    FitCompanyToHostSpelling(line->ctx.get(), testsupport::MeasureScriptedCells);
    EXPECT_EQ(testsupport::PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(HostSpellsCompanyOneOff, MarksInsideTheNameAreLeftOut) {
  const CardWords words = HostWords({"baichuan"});
  // With the comma skipped, 青川 reads qingchuan, one syllable off baichuan; 百川 already spells the
  // label, so nothing is off and the answer is false.
  const std::u16string comma = u"青,川网络", spelt = u"百川网络";
  auto units = [](const std::u16string& s) { return reinterpret_cast<const uint16_t*>(s.data()); };
  EXPECT_TRUE(HostSpellsCompanyOneOff(units(comma), static_cast<int>(comma.size()), &words));
  EXPECT_FALSE(HostSpellsCompanyOneOff(units(spelt), static_cast<int>(spelt.size()), &words));
  EXPECT_FALSE(HostSpellsCompanyOneOff(nullptr, 4, &words));
}

}  // namespace
}  // namespace engine
