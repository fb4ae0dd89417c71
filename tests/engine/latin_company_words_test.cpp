/*
 * Checks, row by row, how misread words in a company name are put right. A helper lays one name
 * into an otherwise blank recognition result, runs the spelling pass over it and reads the same
 * slot back, so the pass is judged by the text it leaves in place. The rows that must come back
 * unchanged matter as much as the corrected ones: they mark where the correction has to stop, at
 * brands, other fields, digits and words too far off.
 */
#include "engine/fields/second_pass/latin_company_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {

// The name is copied without a closing zero, so its end depends on the slot being blank
// beforehand, and it must fit the slot because nothing here checks its length.
std::u16string Spelled(const std::u16string& company, int code) {
  auto result = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(result.get());
  for (size_t k = 0; k < company.size(); ++k) result->text[2][k] = company[k];
  result->FieldCode[2] = code;
  // One past slot 2, so the filled slot is the last one counted; slots 0 and 1 get no text here.
  result->count = 3;
  SpellLatinCompanyWords(result.get());
  // The length is taken after the pass because a correction can change it: "Afedieal" loses a
  // letter as "Medical", and "QuorraPlastics" gains a space.
  return std::u16string(reinterpret_cast<const char16_t*>(result->text[2]),
                        static_cast<size_t>(SlotTextLength(result.get(), 2)));
}

TEST(SpellLatinCompanyWords, MisreadBusinessWordsAreSpelledInTheirCase) {
  struct Case {
    const char* behaviour;
    std::u16string company;
    // Decides whether the line may be touched: "Plaslics" is corrected under the company code but
    // stays under the title code.
    int code;
    // The whole line expected back, equal to the input where nothing may change.
    std::u16string spelled;
  };
  // Neighbouring rows often pin both sides of a limit. "Cozpomtfon" has z for r, m for "ra" and f
  // for i, and still becomes "Corporation"; "Cozpqmtfxn" adds q and x for two o's and stays.
  // Likewise "Afedieal" with Af taken as M is one letter from "Medical", while "Africa" opens
  // alike but is kept.
  const Case kCases[] = {
      {"a letter of a word", u"Quorra Plaslics Co.", kHintCompany, u"Quorra Plastics Co."},
      {"two letters of a long word", u"Quorra TOehnologies Ltd.", kHintCompany, u"Quorra Technologies Ltd."},
      {"a word in capitals", u"QUORRA INDUSTRIFS INC.", kHintCompany, u"QUORRA INDUSTRIES INC."},
      {"a word in small letters", u"quorra pacllic co., ltd.", kHintCompany, u"quorra pacific co., ltd."},
      {"the brand stays", u"Qworra Trading Co.", kHintCompany, u"Qworra Trading Co."},
      {"a word with an s added or lost stays", u"Quorra Plastic Co.", kHintCompany, u"Quorra Plastic Co."},
      {"a word of five letters", u"Quorra Medla Co.", kHintCompany, u"Quorra Media Co."},
      {"a capital M read as Af", u"Quorra Afedieal Co.", kHintCompany, u"Quorra Medical Co."},
      {"a word opening with Af near no business word stays", u"Quorra Africa Co.", kHintCompany,
       u"Quorra Africa Co."},
      {"rn read for m and a letter", u"Quorra rntemational Co.", kHintCompany, u"Quorra International Co."},
      {"a capital M read as Af and n for ri", u"Quorra Afanne Co.", kHintCompany, u"Quorra Marine Co."},
      {"letters of like shape", u"Quorra Paclclc Co.", kHintCompany, u"Quorra Pacific Co."},
      {"a word far from every business word stays", u"Quorra Qwertyx Co.", kHintCompany, u"Quorra Qwertyx Co."},
      {"a brand's common word", u"Quorra Rivex Trading Co.", kHintCompany, u"Quorra River Trading Co."},
      {"a quarter's word in capitals", u"SOUTB QUORRA INC.", kHintCompany, u"SOUTH QUORRA INC."},
      {"a line of another field stays", u"Plaslics Team", kHintTitle, u"Plaslics Team"},
      {"a line with digits stays", u"Plaslics 12", kHintCompany, u"Plaslics 12"},
      {"a misread first letter takes the case of the word before", u"Quorra Star lnergy Co.", kHintCompany,
       u"Quorra Star Energy Co."},
      {"a misread first letter in small letters", u"quorra star lnergy co.", kHintCompany, u"quorra star energy co."},
      {"a capital among small letters", u"Quorra SOftware Co.", kHintCompany, u"Quorra Software Co."},
      {"a capital among small letters, the form after", u"Quorra HoldIngs K.K.", kHintCompany,
       u"Quorra Holdings K.K."},
      {"a brand with a capital inside stays", u"QuOrra Co.", kHintCompany, u"QuOrra Co."},
      // A word space lost before a business word.
      {"a business word joined to the brand", u"QuorraPlastics Co.", kHintCompany, u"Quorra Plastics Co."},
      {"joined after a word of the brand", u"Oak QuorraSystems Asia Co.", kHintCompany,
       u"Oak Quorra Systems Asia Co."},
      {"a capital inside a brand stays", u"QuorraTrade Co.", kHintCompany, u"QuorraTrade Co."},
      {"a word in capitals stays", u"QUORRAPLASTICS CO.", kHintCompany, u"QUORRAPLASTICS CO."},
      {"a note stays", u"QuorraPlastics Co.", kNoteFieldCode, u"QuorraPlastics Co."},
      {"rl read for n and l for i", u"Quorra Deslgrl Co.", kHintCompany, u"Quorra Design Co."},
      // Regions a company is named after.
      {"a region misread", u"Quorra Vietnatn Co.", kHintCompany, u"Quorra Vietnam Co."},
      {"a region in capitals", u"QUORRA JAPAM INC.", kHintCompany, u"QUORRA JAPAN INC."},
      // A spelled-out form closing the name, misread letter after letter.
      {"the closing form misread", u"Quorra Logistics Cozpomtfon", kHintCompany, u"Quorra Logistics Corporation"},
      {"the closing form before a stop", u"Quorra Cotporatlon.", kHintCompany, u"Quorra Corporation."},
      {"the closing form in capitals", u"QUORRA COZPOMTFON", kHintCompany, u"QUORRA CORPORATION"},
      {"the same letters not closing the name stay", u"Cozpomtfon Quorra Co.", kHintCompany,
       u"Cozpomtfon Quorra Co."},
      {"another first letter stays", u"Quorra Kozpomtfon", kHintCompany, u"Quorra Kozpomtfon"},
      {"too far off stays", u"Quorra Cozpqmtfxn", kHintCompany, u"Quorra Cozpqmtfxn"},
  };
  // Each row gets a fresh result, so no text carries over and the order of rows is free.
  for (const Case& c : kCases) {
    EXPECT_EQ(Spelled(c.company, c.code), c.spelled) << c.behaviour;
  }
}

}  // namespace
}  // namespace engine
