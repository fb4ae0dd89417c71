/*
 * Runs short titles through SpellLatinTitleWords and compares the text it leaves with the expected
 * spelling. Both tests are tables of rows, and every row goes through Spelled, which builds a new
 * result, so no state passes from one row to the next. The first table covers which misreadings
 * are repaired and which words must stay; the second covers how the case of a repaired word is
 * chosen. Rows whose title and expected text are equal guard against correcting too much.
 */
#include "engine/fields/second_pass/latin_title_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// Puts the title into slot 3 alone, runs the speller in place and reads the slot back. The copy
// checks no bound, so a title must fit the slot.
std::u16string Spelled(const std::u16string& title, int code) {
  auto result = std::make_unique<RecognitionResult>();
  // Clearing has to come before the title, code and count are set, or it would wipe them.
  ClearRecognitionResult(result.get());
  for (size_t k = 0; k < title.size(); ++k) result->text[3][k] = title[k];
  result->FieldCode[3] = code;
  // Slot 3 is the fourth slot, so the count must be 4 to take it in.
  result->count = 4;
  SpellLatinTitleWords(result.get());
  // The length is measured after the call because spelling can change it: "Sales Manager" loses
  // its two end blanks, from 15 units to 13, while "SeniorVice President" gains a blank.
  return std::u16string(reinterpret_cast<const char16_t*>(result->text[3]),
                        static_cast<size_t>(SlotTextLength(result.get(), 3)));
}

// Neighbouring rows pin the limits from both sides. "Execodve" has eight letters and is three
// edits from "Executive", so it is repaired, but the seven letters of "Mxnxgxr" are too few for
// three. Two edits pass in "Geneol" (six letters) and fail in "Sxlxs" (five).
TEST(SpellLatinTitleWords, MisreadTitleWordsAreSpelledInTheirCase) {
  struct Case {
    const char* behaviour;
    std::u16string title;
    // Becomes the slot's FieldCode; the kHintCompany row shows that the same misread words stay
    // when the field is not a title.
    int code;
    std::u16string spelled;
  };
  const Case kCases[] = {
      {"a letter of a long word", u"Sales Representabve", kHintTitle, u"Sales Representative"},
      {"two letters of a long word", u"Markebng Direclor", kHintTitle, u"Marketing Director"},
      {"a word in capitals", u"COUNTRY MANAGFR", kHintTitle, u"COUNTRY MANAGER"},
      {"a capital read inside a word", u"ExecutIve Director", kHintTitle, u"Executive Director"},
      {"a small first word among capitalised ones", u"vice President", kHintTitle, u"Vice President"},
      {"a title in small letters", u"product manager", kHintTitle, u"product manager"},
      {"a stop inside a word", u"Sen.ior Manager", kHintTitle, u"Senior Manager"},
      {"a stop between two words", u"Team.Leader", kHintTitle, u"Team Leader"},
      {"blanks at the end", u"Sales Manager  ", kHintTitle, u"Sales Manager"},
      {"a short word stays", u"President and Geo", kHintTitle, u"President and Geo"},
      {"a chief officer's title a letter off", u"President and GEO", kHintTitle, u"President and CEO"},
      {"a capitals word a letter off several chief titles stays", u"President and CSO", kHintTitle,
       u"President and CSO"},
      {"a word far from every title word stays", u"Finance Qwerty", kHintTitle, u"Finance Qwerty"},
      {"a title with digits is left", u"Markebng 2", kHintTitle, u"Markebng 2"},
      {"another field is left", u"Markebng Direclor", kHintCompany, u"Markebng Direclor"},
      {"two title words run together", u"ManagtngDirector", kHintTitle, u"Managing Director"},
      {"the blank lost before a capital", u"SeniorVice President", kHintTitle, u"Senior Vice President"},
      {"a run-in word far from every title word stays", u"AcmeDirector", kHintTitle, u"AcmeDirector"},
      {"a slash after a title word", u"General/ Manager", kHintTitle, u"General Manager"},
      {"a stop after and", u"President and. CEO", kHintTitle, u"President and CEO"},
      {"a stop after a short word stays", u"Sr. Manager", kHintTitle, u"Sr. Manager"},
      {"three letters of a word of eight", u"Account Execodve", kHintTitle, u"Account Executive"},
      {"three letters of a shorter word stay", u"Office Mxnxgxr", kHintTitle, u"Office Mxnxgxr"},
      {"two letters of a word of six", u"Geneol Manager", kHintTitle, u"General Manager"},
      {"two letters of a word of five stay", u"Sxlxs Manager", kHintTitle, u"Sxlxs Manager"},
      {"a digit read for a letter", u"Office M8nager", kHintTitle, u"Office Manager"},
      {"a stop closing the title", u"Sales Manago.", kHintTitle, u"Sales Manager"},
      {"a stop closing a short word stays", u"Sales Mgr.", kHintTitle, u"Sales Mgr."},
      {"an ampersand against a word", u"COUNTRY &MANAGER", kHintTitle, u"COUNTRY MANAGER"},
      {"an ampersand standing apart stays", u"Sales & Marketing Director", kHintTitle, u"Sales & Marketing Director"},
      {"a comma read inside a word", u"Seni, or Consultant", kHintTitle, u"Senior Consultant"},
      {"a stop and a blank inside a word", u"Con. sulting Engineer", kHintTitle, u"Consulting Engineer"},
      {"a slash inside a word", u"Proj/ect Manager", kHintTitle, u"Project Manager"},
      {"a slash read for a thin letter", u"Senior Consu/canc", kHintTitle, u"Senior Consultant"},
      {"words about a slash near no title word stay", u"Acme/qwerty Manager", kHintTitle, u"Acme/qwerty Manager"},
      {"a title word keeps the piece after its comma", u"Partner, s", kHintTitle, u"Partner, s"},
      {"pieces joined to no title word stay", u"Acme, inc Manager", kHintTitle, u"Acme, inc Manager"},
      {"a blank read for a lost letter", u"VICE PRES DENT", kHintTitle, u"VICE PRESIDENT"},
      {"a blank read for a lost small letter", u"Vice Pres dent", kHintTitle, u"Vice President"},
      {"a capital word after a blank stays apart", u"Pres DENT", kHintTitle, u"Pres DENT"},
      {"a title word after a blank stays apart", u"Acme Manager", kHintTitle, u"Acme Manager"},
  };
  for (const Case& c : kCases) {
    const std::u16string got = Spelled(c.title, c.code);
    // The message narrows each UTF-16 unit to a char, which keeps the text readable only while
    // titles are plain ASCII.
    EXPECT_TRUE(got == c.spelled) << c.behaviour << " " << std::string(got.begin(), got.end());
  }
}

// Letters such as C, O, S and U look alike in both cases, so they carry no evidence. In
// "ConSULtant" only the L speaks for capitals, against the small n, t, a, n, t, and the word goes
// to small letters after its initial. In "ASSOCIAte" the telling letters tie, and seven capitals
// against two small letters decide.
TEST(SpellLatinTitleWords, TheCaseIsToldByTheLettersWhoseCasesDifferInShape) {
  struct Case {
    const char* behaviour;
    std::u16string title;
    std::u16string spelled;
  };
  const Case kCases[] = {
      {"size-alike letters read as capitals", u"ASSOCiate", u"Associate"},
      {"a capital among small letters of their own shape", u"ConSULtant", u"Consultant"},
      {"a small letter among capitals", u"DIRECTOr", u"DIRECTOR"},
      {"a tie: most of the letters", u"ASSOCIAte", u"ASSOCIATE"},
      {"a word in capitals stays", u"ASSOCIATE", u"ASSOCIATE"},
      {"misread letters tell nothing of the case", u"ACCOUlff EXECUTIVE", u"ACCOUNT EXECUTIVE"},
      {"a capitalised word stays", u"Associate", u"Associate"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Spelled(c.title, kHintTitle), c.spelled) << c.behaviour;
}

}  // namespace
}  // namespace engine
