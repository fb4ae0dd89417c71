/*
 * Checks how the label before a number tells its kind, how a country code 1 set apart is
 * recognised, and how country code digits run into a label are found. Each table holds words as
 * read, many with misread letters, and hands each one over as a range from 0 to its length. A kind
 * of -1 means that no label was recognised. Misreadings that must be accepted stand beside near
 * misses that must not, so a rule made looser or stricter fails a named row. The rows share no
 * state and can be changed one at a time.
 */
#include "engine/fields/classify/number_label_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {

// Both character types are 16 bits wide, so the cast only changes how the same text is viewed. The
// end passed is one past the last character.
int KindOf(const std::u16string& word) {
  const auto* text = reinterpret_cast<const uint16_t*>(word.data());
  return NumberKindOfLabel(text, 0, static_cast<int>(word.size()));
}

// A labelled word as the first pass leaves it: label, marks, the number.
TEST(NumberKindOfLabel, TheLabelNamesTheKind) {
  struct Case {
    const char* behaviour;
    std::u16string word;
    int kind;
  };
  // A digit inside a label counts as a misread letter, as in "M0b" and "Te1", but the lone 0
  // before "+84" must not make a label. "Kobe" and "Singapor" show that letters before a number
  // are not enough.
  const Case kCases[] = {
      {"a fax in capitals", u"FAX : +1 ( 555 ) 010 - 2299", kHintFax},
      {"a fax's single letter", u"F : 03 1234 5678", kHintFax},
      {"a fax with stops", u"Fax . :06 1234 5678", kHintFax},
      {"a misread fax ending", u"Fab : +1 555 010 2299", kHintFax},
      {"a mobile with a zero for its o", u"M0b : 555 010 4655", kHintMobile},
      {"a mobile's misread ending", u"Mobite : +81 90 1234 5678", kHintMobile},
      {"a mobile in capitals with a zero", u"M0BILE : 090 1234 5678", kHintMobile},
      {"a mobile's single letter", u"M : (555) 010 7284", kHintMobile},
      {"a mobile's M cut in two glyphs", u"Xf0bik : +84 903 555 268", kHintMobile},
      {"a mobile's M cut in two, short", u"yt0b . : +84 (0)912 555 269", kHintMobile},
      {"a mobile's M cut in two, colon glued", u"xiobb: (090) 5555 4126", kHintMobile},
      {"a place word before a number", u"Kobe 650-0001", -1},
      {"a cell", u"Cell: 555 010 7284", kHintMobile},
      {"a telephone with a one for its l", u"Te1 : (021) 1234 5678", kHintLandline},
      {"a phone", u"Phone : 555 010 6320", kHintLandline},
      {"an office line", u"Office: +65 6123 4567", kHintLandline},
      {"a telephone glued to its plus", u"Tel+: (555) 010 6320", kHintLandline},
      {"no label", u"+1 (555) 010 6320", -1},
      {"an icon read as a digit", u"0 +84 (912) 881 101", -1},
      {"an unknown word", u"Singapor: 740638", -1},
      {"a Chinese label", u"电话: 021 1234 5678", -1},
  };
  for (const Case& c : kCases) EXPECT_EQ(KindOf(c.word), c.kind) << c.behaviour;
}

// Short labels whose letters the small print turned: the X of "Fax", an F
// with one letter off, "Cell" misread, an M cut into a k and a stem, a b
// read as an 8, a "MOB" whose M is read as marks.
TEST(NumberKindOfLabel, MisreadShortLabelsKeepTheirKind) {
  struct Case {
    const char* behaviour;
    std::u16string word;
    int kind;
  };
  // Several rows work as pairs that fix how far a misreading may go: "hx" is a fax but "bx" is
  // nothing, "Motle" is a mobile but "Motoe-ku" is not, and the 8 inside "txo8ie" stands for a
  // letter while the one ending "Te8" does not.
  const Case kCases[] = {
      {"a fax whose F and a read as one letter", u"hx : 555 010 6566", kHintFax},
      {"a fax in capitals, its F read as X", u"XX : 05 5 - 5553421", kHintFax},
      {"an F with a misread mark", u"Ft : 81 - 5550345", kHintFax},
      {"an F with a misread stop", u"FK : +61 28 555 1786", kHintFax},
      {"a cell with its l read as i", u"Ceii : +81 1 701 5555 2199", kHintMobile},
      {"a cell misread", u"Cdi : ( 0912 ) 555 710", kHintMobile},
      {"a cell misread, four letters", u"Cclj : +81 ( 70 ) 5555 - 3530", kHintMobile},
      {"an M cut into a k and a stem", u"kI : +1 ( 555 ) 158 0248", kHintMobile},
      {"a mobile with a b read as 8", u"txo8ie : +81 - 80 - 5551 4089", kHintMobile},
      {"a telephone label misread stays no fax", u"fef . : 555 010 6320", -1},
      {"two letters opening with c stay no mobile", u"Cl+81(52) 555 8754", -1},
      {"an extension label stays no fax", u"Ext : 204", -1},
      {"a tax label stays no fax", u"Tax : 0312 555 905", -1},
      {"another letter before the x stays unknown", u"bx : 0574-5553 5134", -1},
      {"an 8 ending the label is a digit", u"Te8 555 0106", -1},
      {"a mobile's M read as marks", u"&)db : 312 - 555 0025", kHintMobile},
      {"a mobile's middle misread", u"Motle . +81 80 5555 8109", kHintMobile},
      {"a place word opening with mo stays no label", u"Motoe-ku, 779-5817", -1},
      {"a word ending in b without a colon stays no label", u"Kalb 555 0106", -1},
  };
  for (const Case& c : kCases) EXPECT_EQ(KindOf(c.word), c.kind) << c.behaviour;
}

TEST(OpensWithCountryCodeOne, OnlyAOneStandingApartAfterThePlus) {
  struct Case {
    const char* behaviour;
    std::u16string word;
    bool one;
  };
  // What follows the 1 decides. In "+13812345678" the digits run on, so the 1 belongs to the
  // mobile number 138 and is no country code. The first row shows that the '+' need not be the
  // first character.
  const Case kCases[] = {
      {"blank after the one", u"T : +1 555 010 8395", true},
      {"bracket after the one", u"+1 (555) 010 6320", true},
      {"hyphen after the one", u"+1-555-010-6320", true},
      {"a mainland mobile with its plus lost", u"+13812345678", false},
      {"another country code", u"+81 90 1234 5678", false},
      {"no plus", u"138 1234 5678", false},
  };
  for (const Case& c : kCases) {
    const auto* text = reinterpret_cast<const uint16_t*>(c.word.data());
    EXPECT_EQ(OpensWithCountryCodeOne(text, 0, static_cast<int>(c.word.size())), c.one) << c.behaviour;
  }
}

TEST(GluedCountryCode, TwoOrThreeDigitsRunIntoTheLabelBeforeTheColon) {
  struct Case {
    const char* behaviour;
    std::u16string word;
    int digits;  // the code's digits read, 0 for none
    int first;   // where they start
  };
  // The start is counted from the front of the word: three letters in "Fax81" put it at 3, four in
  // "Cxtb44" at 4. Digits count as a code only when the number after the colon lacks its own
  // opening: a 0, a '+', or the eleven digits of a whole mobile number all give 0.
  const Case kCases[] = {
      {"two digits run into a fax label", u"Fax81 : 6 1234 5678", 2, 3},
      {"a misread label, no blank before the colon", u"Cxtb44: 70 1234 5678", 2, 4},
      {"three digits", u"Tel852 : 2123 4567", 3, 3},
      {"a blank between label and digits", u"Fax 81 : 6 1234 5678", 0, 0},
      {"one digit: a letter read as a digit", u"Te1 : 6 1234 5678", 0, 0},
      {"an area code opening with 0", u"Direct045 : 598 1234", 0, 0},
      {"the number carries its own zero", u"Fax81 : 06 1234 5678", 0, 0},
      {"the number carries its own plus", u"Fax81 : +81 6 1234 5678", 0, 0},
      {"no label before the digits", u"81 : 6 1234 5678", 0, 0},
      {"the number after the colon is whole", u"Mobile12 : 139 1234 5678", 0, 0},
  };
  for (const Case& c : kCases) {
    const auto* text = reinterpret_cast<const uint16_t*>(c.word.data());
    const int end = static_cast<int>(c.word.size());
    // Each word in the table holds a colon, so the search never fails. A new row without one would
    // pass a meaningless position.
    const int colon = static_cast<int>(c.word.find(u':'));
    int first = 0;
    EXPECT_EQ(GluedCountryCode(text, 0, colon, end, &first), c.digits) << c.behaviour;
    // The start is compared only when a code was found; what it holds otherwise is left open.
    if (c.digits > 0) {
      EXPECT_EQ(first, c.first) << c.behaviour;
    }
  }
}

}  // namespace
}  // namespace engine
