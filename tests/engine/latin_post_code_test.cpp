// Tests of the post code taken from a Latin address line.
#include "engine/fields/second_pass/latin_post_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

class LatinPostCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 3;
  }
  int Add(const std::u16string& text, int code) {
    const int i = r_->count++;
    for (size_t k = 0; k < text.size(); ++k) {
      r_->text[i][k] = text[k];
      r_->charRect[i][k] = SlotRect{100 + 12 * static_cast<int>(k), 40, 10, 20};
      r_->charInfo[i][k] = 70;
    }
    r_->rect[i] = SlotRect{100, 40, 12 * static_cast<int>(text.size()), 20};
    r_->FieldCode[i] = code;
    return i;
  }
  // Takes the post code from a record holding only address and checks it
  // is postCode ("" when none), in a slot of its own with its units' box,
  // the address keeping its text.
  void ExpectTaken(const std::u16string& address, const char* postCode) {
    SetUp();
    const int a = Add(address, 11);
    TakePostCodeFromLatinAddress(r_.get());
    if (*postCode == 0) {
      EXPECT_EQ(r_->count, a + 1) << Utf8(address);
      return;
    }
    ASSERT_EQ(r_->count, a + 2) << Utf8(address);
    EXPECT_EQ(r_->FieldCode[a + 1], 12);
    EXPECT_EQ(Utf8(SlotText(r_.get(), a + 1)), postCode);
    EXPECT_EQ(Utf8(SlotText(r_.get(), a)), Utf8(address));  // the address keeps it
    const std::u16string code(postCode, postCode + std::strlen(postCode));
    const int at = static_cast<int>(address.find(code));
    EXPECT_EQ(r_->rect[a + 1].x, r_->charRect[a][at].x) << Utf8(address);
    EXPECT_EQ(r_->rect[a + 1].w, 12 * (static_cast<int>(code.size()) - 1) + 10);
  }
  // As ExpectTaken, for each case, the post code's units perhaps changed in
  // the address too, which reads after afterwards.
  struct AfterCase {
    std::u16string address;
    const char* postCode;  // "" when none is taken
    const char* after;     // the address afterwards
  };
  void ExpectAllTaken(std::initializer_list<AfterCase> cases) {
    for (const AfterCase& c : cases) {
      SetUp();
      const int a = Add(c.address, 11);
      TakePostCodeFromLatinAddress(r_.get());
      EXPECT_EQ(Utf8(SlotText(r_.get(), a)), c.after);
      if (*c.postCode == 0) {
        EXPECT_EQ(r_->count, a + 1) << Utf8(c.address);
        continue;
      }
      ASSERT_EQ(r_->count, a + 2) << Utf8(c.address);
      EXPECT_EQ(Utf8(SlotText(r_.get(), a + 1)), c.postCode);
    }
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(LatinPostCodeTest, AThreeAndFourDigitGroupInTheAddressIsThePostCode) {
  struct Case {
    std::u16string address;
    const char* postCode;  // "" when none is taken
  };
  const Case kCases[] = {
      {u"Toyonaka-shi, Osaka, 561-0872, Japan", "561-0872"},
      {u"Okayama, 710-0834 JAPAN", "710-0834"},
      {u"Nakaura-ku,Osaka,530-0012", "530-0012"},
      {u"Room 12-3456-7890, Tower", ""},     // part of a longer number
      {u"Unit 1804, 18th Fl., Penang", ""},
      {u"Yasesa-ku, Saitarn4862-0667 Japan", "862-0667"},  // a digit glued after the place
      {u"Room 4862-0667, Tower", ""},        // four digits standing alone
      {u"Sample Rm54862-0667", ""},          // five digits
      {u"Sample Rm4862-06671", ""},          // a longer number
      {u"深圳市 518-0000", ""},              // Chinese: not this form's card
  };
  for (const Case& c : kCases) ExpectTaken(c.address, c.postCode);
}

TEST_F(LatinPostCodeTest, FiveDigitsAfterAStateOrSixAfterAPlaceAreThePostCode) {
  struct Case {
    std::u16string address;
    const char* postCode;  // "" when none is taken
  };
  const Case kCases[] = {
      {u"Springfield, IL 62704, USA", "62704"},
      {u"Austin, TX 73301", "73301"},
      {u"12 Harbour Road, #08-21 Acme Centre, Singapore 049315", "049315"},
      {u"District 3, Hanoi 100000. Vietnam", "100000"},
      {u"Suite 1200, 500 Market Street, Austin", ""},  // a unit number: four digits
      {u"Austin, Tx 73301", ""},                     // not a state's capitals
      {u"Room 12-345678, Acme Tower", ""},           // joined by a hyphen
      {u"Hanoi 1000000, Vietnam", ""},               // seven digits
      {u"Acme Centre 98765 Hanoi", ""},              // five digits after a name
      {u"Tower 8, Hanoi 100000, 555-1234", "555-1234"},  // the hyphen group first
      {u"12 Harbour Road, Acme Centre, 5arnpl#, 049315", "049315"},  // closing it after the place's comma
      {u"Acme Centre, 049315, Sampleton", ""},                        // not closing it
      {u"Acme Centre, 0493155", ""},                                  // seven digits
  };
  for (const Case& c : kCases) ExpectTaken(c.address, c.postCode);
}

TEST_F(LatinPostCodeTest, APlaceWordReadWithAFewWrongUnitsStillMarksTheCode) {
  struct Case {
    std::u16string address;
    const char* postCode;  // "" when none is taken
  };
  const Case kCases[] = {
      {u"8 Sample Street, Ward 5, SampT6n 840000, SAMPLELAND", "840000"},  // a digit in the place
      {u"12 Sample Road, #4-37 Acme Centre, SA&mple 190045", "190045"},    // a mark in the place
      {u"Suite 160, 22 Sample Street, Sampleton, XIA 44029", "44029"},     // a state's capital as two
      {u"Suite 160, 22 Sample Street, Sampleton XIA 44029", ""},           // no comma before the state
      {u"22 Sample Street, Sampleton, Xia 44029", ""},                     // not three capitals
      {u"Acme Centre, sa&mple 190045", ""},                                // no capital opening the place
      {u"Acme Centre, S6&7 190045", ""},                                   // not mostly letters
      {u"Acme Centre, Sampl6n 1900450", ""},                               // seven digits
      {u"Acme Centre, Sampl6n 1900-45", ""},                               // joined by a hyphen
  };
  for (const Case& c : kCases) ExpectTaken(c.address, c.postCode);
  // the address's code so read comes before a later note's code read well
  SetUp();
  const int address = Add(u"12 Sample Road, Acme Centre, SA98mple 190045", 11);
  Add(u"Sample City 670-4228", 13);
  TakePostCodeFromLatinAddress(r_.get());
  ASSERT_EQ(r_->count, address + 3);
  EXPECT_EQ(Utf8(SlotText(r_.get(), address + 2)), "190045");
  // a note's code read well comes before a note's code so read
  SetUp();
  Add(u"Acme Centre", 11);
  Add(u"SA&mple 740104", 13);
  const int note = Add(u"Sample-shi, 538-1223 Japan", 13);
  TakePostCodeFromLatinAddress(r_.get());
  ASSERT_EQ(r_->count, note + 2);
  EXPECT_EQ(Utf8(SlotText(r_.get(), note + 1)), "538-1223");
  SetUp();  // and with none, the note's code so read is taken
  Add(u"Acme Centre", 11);
  const int garbledNote = Add(u"SA&mple 740104", 13);
  Add(u"Tel: Sample 555123", 13);
  TakePostCodeFromLatinAddress(r_.get());
  ASSERT_EQ(r_->count, garbledNote + 3);
  EXPECT_EQ(Utf8(SlotText(r_.get(), garbledNote + 2)), "740104");
}

TEST_F(LatinPostCodeTest, SixDigitsGluedToThePlaceWordAfterAStrayDigitAreTheCode) {
  struct Case {
    std::u16string address;
    const char* postCode;  // "" when none is taken
  };
  const Case kCases[] = {
      {u"12 Sample Road, Samplon0461869", "461869"},  // the place's last letter read as 0
      {u"Samplon0461869 ", "461869"},
      {u"12 Sample Road, Samplon461869", ""},     // no stray digit: no code by this
      {u"12 Sample Road, samplon0461869", ""},    // no capital opening the place
      {u"12 Sample Road, Sam0461869", ""},        // too short a word
      {u"12 Sample Road, Samplon04618690", ""},   // eight digits
      {u"12 Sample Road, 4Samplon0461869", ""},   // a digit before the word
  };
  for (const Case& c : kCases) ExpectTaken(c.address, c.postCode);
  SetUp();  // a note so read gives it when the address holds none
  Add(u"0135ab J6949", 11);
  const int note = Add(u"Samplon0461869", 13);
  TakePostCodeFromLatinAddress(r_.get());
  ASSERT_EQ(r_->count, note + 2);
  EXPECT_EQ(Utf8(SlotText(r_.get(), note + 1)), "461869");
}

TEST_F(LatinPostCodeTest, AStopReadForTheHyphenIsTheHyphen) {
  ExpectAllTaken({
      {u"Kita-ku, Kobe 651.0011, Japan", "651-0011", "Kita-ku, Kobe 651-0011, Japan"},
      {u"Kobe 651.0011japan", "651-0011", "Kobe 651-0011japan"},
      {u"Sample.shi.651.0011 JAPAN", "651-0011", "Sample.shi.651-0011 JAPAN"},
      {u"Room 1.234.5678, Tower", "", "Room 1.234.5678, Tower"},  // a longer number
      {u"Tower 234.5678.9, Hall", "", "Tower 234.5678.9, Hall"},
  });
}

TEST_F(LatinPostCodeTest, LookAlikeLettersInACodeOrStateAreRead) {
  ExpectAllTaken({
      {u"Kita-ku, Kobe ll3-1486", "113-1486", "Kita-ku, Kobe 113-1486"},
      {u"3-30 Sample, f00-1598 Hakata", "100-1598", "3-30 Sample, 100-1598 Hakata"},
      {u"Osaka 5O1-OO22, Japan", "", "Osaka 5O1-OO22, Japan"},      // three letters
      {u"Kita-ku, Kobe J75-7594 JAPAN", "175-7594", "Kita-ku, Kobe 175-7594 JAPAN"},  // a 1 read as J
      {u"Kita-ku, Kobe J75-7594JAPAN", "", "Kita-ku, Kobe J75-7594JAPAN"},  // a letter touching it
      {u"Suite ll3-1486B, Hall", "", "Suite ll3-1486B, Hall"},      // a letter touching it
      {u"Ashford, ll 29783, USA", "29783", "Ashford, ll 29783, USA"},
      {u"Ashford. lN 2978S. USA", "29785", "Ashford. lN 29785. USA"},  // a comma read as a stop
      {u"Ashford, ll 2978S, USA", "29785", "Ashford, ll 29785, USA"},
      {u"Ashford, lx 29783, USA", "", "Ashford, lx 29783, USA"},    // no state
      {u"Room ll 29783, Tower", "", "Room ll 29783, Tower"},        // no place's comma
      {u"Ashford, 0R 32549. USA", "32549", "Ashford, 0R 32549. USA"},  // a zero read for O
      {u"Ashford, 0X 32549, USA", "", "Ashford, 0X 32549, USA"},    // no state
      {u"Room 0R 32549, Tower", "", "Room 0R 32549, Tower"},        // no place's comma
      {u"Lakewood, cA 65867-USA", "65867", "Lakewood, cA 65867-USA"},  // a small C, a hyphen for a comma
      {u"Lakewood, cX 65867, USA", "", "Lakewood, cX 65867, USA"},    // no state
      {u"Lakewood, CA 65867-1234", "", "Lakewood, CA 65867-1234"},    // a longer number
  });
  SetUp();  // a number's slot keeps its letters
  Add(u"06-7189-9753", 3);
  const int number = Add(u"ll3-1486", 3);
  TakePostCodeFromLatinAddress(r_.get());
  EXPECT_EQ(r_->FieldCode[number], 3);
}

TEST_F(LatinPostCodeTest, ANoteHoldingAPostCodeIsTheAddressWhenThereIsNone) {
  struct Case {
    std::u16string note;
    bool address;
  };
  const Case kCases[] = {
      {u"Sample-ku, Kobe 651-0011 Japan", true},
      {u"Springfield, IL 62704, USA", true},
      {u"District 3, Hanoi 100000. Vietnam", true},
      {u"Tel 555-1234", false},                  // a label shorter than its digits
      {u"Office: Kobe 651-0011 Japan", false},   // a heading
      {u"kobe651-0011@sample.example", false},   // an e-mail
      {u"Retail Marketing Office", false},       // no post code
      {u"神户市 651-0011", false},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int note = Add(c.note, 13);
    TypeLatinAddressByPostCode(r_.get());
    EXPECT_EQ(r_->FieldCode[note], c.address ? 11 : 13) << Utf8(c.note);
  }
  SetUp();  // an address already there
  Add(u"12 Harbour Road", 11);
  const int note = Add(u"Sample-ku, Kobe 651-0011 Japan", 13);
  TypeLatinAddressByPostCode(r_.get());
  EXPECT_EQ(r_->FieldCode[note], 13);
  TypeLatinAddressByPostCode(nullptr);
}

// An address of Latin words without a digit (a logo's name the first step
// typed so) gives way to the note holding the post code; an address with a
// number, or with Chinese, stays.
TEST_F(LatinPostCodeTest, AnAddressWithoutANumberGivesWayToTheNoteWithThePostCode) {
  struct Case {
    std::u16string address;
    bool givesWay;
  };
  const Case kCases[] = {
      {u"Acme Silver", true},
      {u"12 Harbour Road", false},
      {u"Sample Tower 9F", false},
      {u"海港大厦", false},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int address = Add(c.address, 11);
    const int note = Add(u"Sample-ku, Kobe 651-0011 Japan", 13);
    TypeLatinAddressByPostCode(r_.get());
    EXPECT_EQ(r_->FieldCode[note], c.givesWay ? 11 : 13) << Utf8(c.address);
    EXPECT_EQ(r_->FieldCode[address], c.givesWay ? 13 : 11) << Utf8(c.address);
  }
}

TEST_F(LatinPostCodeTest, APostCodeAlreadyFoundOrANoteOfAnotherKindIsLeftAlone) {
  Add(u"518000", 12);
  Add(u"Okayama, 710-0834 JAPAN", 11);
  TakePostCodeFromLatinAddress(r_.get());
  EXPECT_EQ(r_->count, 5);
  SetUp();
  Add(u"Tel 555-1234", 13);  // a label shorter than its digits
  TakePostCodeFromLatinAddress(r_.get());
  EXPECT_EQ(r_->count, 4);
  TakePostCodeFromLatinAddress(nullptr);
}

TEST_F(LatinPostCodeTest, AnAddressLineLeftANoteGivesThePostCode) {
  Add(u"Sample Bldg. 22F, 8-28-26 Sample-cho", 11);
  const int note = Add(u"Sample-shi, 538-1223 Japan", 13);
  TakePostCodeFromLatinAddress(r_.get());
  ASSERT_EQ(r_->count, note + 2);
  EXPECT_EQ(r_->FieldCode[note + 1], 12);
  EXPECT_EQ(Utf8(SlotText(r_.get(), note + 1)), "538-1223");
  EXPECT_EQ(r_->rect[note + 1].x, r_->charRect[note][12].x);
  SetUp();  // the address's own post code comes first
  const int address = Add(u"Kita-ku, Kobe 651-0011", 11);
  Add(u"Sample-shi, 538-1223 Japan", 13);
  TakePostCodeFromLatinAddress(r_.get());
  ASSERT_EQ(r_->count, address + 3);
  EXPECT_EQ(Utf8(SlotText(r_.get(), address + 2)), "651-0011");
}

TEST_F(LatinPostCodeTest, ALoneGroupTypedAsANumberIsThePostCode) {
  struct Case {
    std::u16string number;
    int8_t label;        // the label read before it
    const char* other;   // another number of the card
    int after;           // its code afterwards
  };
  const Case kCases[] = {
      {u"289-1310", kNoNumberLabel, "06-7189-9753", 12},
      {u"289-1310 ", kNoNumberLabel, "+81-6-7189-9753", 12},
      {u"289-1310", kHintLandline, "06-7189-9753", 3},   // "Tel 289-1310"
      {u"289-1310", kNoNumberLabel, "7189-9753", 3},     // the card's numbers are local
      {u"28-91310", kNoNumberLabel, "06-7189-9753", 3},  // not the group
      {u"1289-1310", kNoNumberLabel, "06-7189-9753", 3},
  };
  for (const Case& c : kCases) {
    SetUp();
    const std::string other = c.other;
    Add(std::u16string(other.begin(), other.end()), 3);
    const int number = Add(c.number, 3);
    r_->numberLabel[number] = c.label;
    TakePostCodeFromLatinAddress(r_.get());
    EXPECT_EQ(r_->FieldCode[number], c.after) << Utf8(c.number);
    EXPECT_EQ(r_->count, number + 1);
  }
  SetUp();  // the address's post code first
  Add(u"06-7189-9753", 3);
  const int number = Add(u"289-1310", 3);
  Add(u"Kita-ku, Kobe 651-0011", 11);
  TakePostCodeFromLatinAddress(r_.get());
  EXPECT_EQ(r_->FieldCode[number], 3);
}

TEST_F(LatinPostCodeTest, APostCodeLineReadAsDigitsBesideTheAddressGivesTheCode) {
  struct Case {
    std::u16string number;
    int8_t label;          // the label read before it
    bool besideAddress;    // set directly below the address's first line
    const char* postCode;  // "" when none is taken
  };
  const Case kCases[] = {
      {u"52423-3152", kNoNumberLabel, true, "423-3152"},  // "Sample-shi 423-3152"
      {u"421-99149", kNoNumberLabel, true, "421-9914"},   // "421-9914 Sample-shi"
      {u"52423-3152", kHintFax, true, "423-3152"},        // the next line's label
      {u"52423-3152", kNoNumberLabel, false, ""},         // no address beside it
      {u"05242-3152", kNoNumberLabel, true, ""},          // a trunk 0: a number
      {u"5474-0763", kNoNumberLabel, true, ""},           // a local number
      {u"421-991490", kNoNumberLabel, true, ""},
      {u"52-423-3152", kNoNumberLabel, true, ""},
  };
  for (const Case& c : kCases) {
    SetUp();
    Add(u"06-7189-9753", 3);
    const int address = Add(u"2-4-18 Sample", 11);
    r_->rect[address].y = 70;  // rows count upward: the address stands above
    const int number = Add(c.number, 5);
    r_->numberLabel[number] = c.label;
    if (!c.besideAddress) r_->rect[number].y = 300;
    Add(u"Other-ku, Kobe 651-0011 Japan", kNoteFieldCode);  // another office's
    TakePostCodeFromLatinAddress(r_.get());
    const int code = r_->count - 1;
    ASSERT_EQ(r_->FieldCode[code], 12) << Utf8(c.number);
    if (*c.postCode == 0) {
      EXPECT_EQ(Utf8(SlotText(r_.get(), code)), "651-0011") << Utf8(c.number);
      EXPECT_EQ(r_->FieldCode[number], 5);
      continue;
    }
    EXPECT_EQ(Utf8(SlotText(r_.get(), code)), c.postCode) << Utf8(c.number);
    EXPECT_EQ(r_->FieldCode[number], kNoteFieldCode);
    EXPECT_EQ(Utf8(SlotText(r_.get(), number)), Utf8(c.number));  // the line keeps its text
  }
}

}  // namespace
}  // namespace engine
