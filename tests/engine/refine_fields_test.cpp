// Tests of the second step: the slot splitters, the re-reading of every slot
// through a scripted line reader and the step's result.
#include "engine/fields/second_pass/refine_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// What the scripted reader answers for a line, by its first-pass text.
struct Reading {
  int result;
  std::u16string text;
  int code;
  bool leavesBoxes = false;  // as the line reader does: the first-pass boxes stay
};
std::map<std::u16string, Reading>* gScript = nullptr;
std::map<std::u16string, Reading>* gWebScript = nullptr;  // lines read as web lines
std::map<std::u16string, Reading>* gMailScript = nullptr;  // notes read as e-mail lines
std::map<std::u16string, Reading>* gTitleScript = nullptr;  // other lines read as titles
std::vector<std::u16string>* gRead = nullptr;
std::vector<std::pair<int, int>>* gSizes = nullptr;

int ScriptedReader(FieldLine* line, uint16_t* text, int* length, const ModelArena*) {
  const std::u16string first(reinterpret_cast<const char16_t*>(line->text));
  gRead->push_back(first);
  gSizes->push_back({line->rows, line->cols});
  const bool web = line->FieldCode == kHintWeb && gWebScript->count(first) > 0;
  const bool mail = line->FieldCode == kHintMail && gMailScript->count(first) > 0;
  const bool title = line->FieldCode == kHintTitle && gTitleScript->count(first) > 0;
  auto it = web     ? gWebScript->find(first)
            : mail  ? gMailScript->find(first)
            : title ? gTitleScript->find(first)
                    : gScript->find(first);
  if (it == gScript->end() || it == gWebScript->end() || it == gMailScript->end() || it == gTitleScript->end()) {
    return 0;
  }
  const Reading& r = it->second;
  for (size_t k = 0; k < r.text.size(); ++k) {
    text[k] = r.text[k];
    if (r.leavesBoxes) continue;
    line->boxes[k][0] = static_cast<int>(k) * 10;
    line->boxes[k][2] = 9;
  }
  *length = static_cast<int>(r.text.size());
  if (r.code >= 0) line->FieldCode = static_cast<int8_t>(r.code);
  return r.result;
}

class RefineFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 3;
    gScript = &script_;
    gWebScript = &webScript_;
    gMailScript = &mailScript_;
    gTitleScript = &titleScript_;
    gRead = &read_;
    gSizes = &sizes_;
    SetFieldLineReader(ScriptedReader);
  }
  void TearDown() override { SetFieldLineReader(nullptr); }

  // Adds a slot whose characters have the given widths and gaps before each.
  int Add(const std::u16string& text, int code, const std::vector<int>& gaps = {}, int cw = 20, int h = 30) {
    const int i = r_->count++;
    int x = 100;
    for (size_t k = 0; k < text.size(); ++k) {
      x += k < gaps.size() ? gaps[k] : 2;
      r_->text[i][k] = text[k];
      r_->charInfo[i][k] = 80;
      r_->charRect[i][k] = SlotRect{x, 200, cw, h};
      x += cw;
    }
    r_->FieldCode[i] = code;
    r_->rect[i] = SlotRect{100, 200, x - 100, h};
    return i;
  }
  std::u16string Text(int i) { return SlotText(r_.get(), i); }

  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
  std::map<std::u16string, Reading> script_;
  std::map<std::u16string, Reading> webScript_;
  std::map<std::u16string, Reading> mailScript_;
  std::map<std::u16string, Reading> titleScript_;
  std::vector<std::u16string> read_;
  std::vector<std::pair<int, int>> sizes_;
};

TEST_F(RefineFieldsTest, AddressTailStandingApartIsSplitOff) {
  // Gaps: 2 between the characters, 25 (above the 20-pixel mean width) before
  // the last four units.
  std::vector<int> gaps(13, 2);
  gaps[9] = 25;
  const int s = Add(u"深圳市南山区科技园一二三四", 11, gaps);
  SplitSlotsAtGaps(r_.get());
  ASSERT_EQ(r_->count, s + 2);
  EXPECT_EQ(Text(s), u"深圳市南山区科技园");
  EXPECT_EQ(Text(s + 1), u"一二三四");
  // The same gap before a longer tail does not split by the tail rule.
  std::vector<int> early(13, 2);
  early[5] = 25;
  const int t = Add(u"深圳市南山区科技园一二三四", 11, early);
  SplitSlotsAtGaps(r_.get());
  EXPECT_EQ(Text(t), u"深圳市南山区科技园一二三四");
}

TEST_F(RefineFieldsTest, ChineseRunBeforeLatinIsSplitUnlessTheSlotIsMostlyLatin) {
  // a Chinese run, then a space (a gap above a third of the mean width) and
  // a Latin run
  const int s = Add(u"深圳华科电子 Huake Tech Co", 13);
  SplitSlotsAtGaps(r_.get());
  EXPECT_EQ(Text(s), u"深圳华科电子");
  // an address the first step cut into letter cells, a few read as Chinese
  const std::u16string latin = u"f#ilz)件t+6ls号e-f代疒 1i661 16094";
  const int t = Add(latin, 11);
  const int count = r_->count;
  SplitSlotsAtGaps(r_.get());
  EXPECT_EQ(r_->count, count);
  EXPECT_EQ(Text(t), latin);
}

TEST_F(RefineFieldsTest, SplitSlotKeepsItsBoxesAndCodes) {
  std::vector<int> gaps(10, 2);
  gaps[6] = 25;
  const int s = Add(u"北京朝阳区一二三四五", 11, gaps);
  const SlotRect before = r_->rect[s];
  SplitSlotsAtGaps(r_.get());
  ASSERT_EQ(r_->count, s + 2);
  EXPECT_EQ(Text(s + 1), u"二三四五");
  EXPECT_EQ(r_->FieldCode[s + 1], 11);
  const int e = r_->charRect[s][5].x + r_->charRect[s][5].w;
  EXPECT_EQ(r_->rect[s].w, e - before.x);
  EXPECT_EQ(r_->rect[s + 1].x, e + 1);
  EXPECT_EQ(r_->rect[s].w + r_->rect[s + 1].w, before.w);
  EXPECT_EQ(r_->charRect[s + 1][0].x, r_->charRect[s][5].x + 20 + 25);
}

TEST_F(RefineFieldsTest, NoSplitWhenAllSlotsAreInUse) {
  std::vector<int> gaps(13, 2);
  gaps[9] = 25;
  r_->count = 27;
  const int s = Add(u"深圳市南山区科技园一二三四", 11, gaps);
  ASSERT_EQ(r_->count, 28);
  SplitSlotsAtGaps(r_.get());
  EXPECT_EQ(r_->count, 28);
  EXPECT_EQ(Text(s), u"深圳市南山区科技园一二三四");
}

TEST_F(RefineFieldsTest, LandlineAndMobileSideBySideBecomeTwoSlots) {
  // 0755-88881234 then 13800138000 with a gap of 60 pixels (3 digit widths).
  const std::u16string text = u"0755-8888123413800138000";
  std::vector<int> gaps(text.size(), 2);
  gaps[13] = 60;
  const int s = Add(text, 4, gaps);
  SplitJoinedPhoneNumbers(r_.get());
  ASSERT_EQ(r_->count, s + 2);
  EXPECT_EQ(Text(s), u"0755-88881234");
  EXPECT_EQ(Text(s + 1), u"13800138000");
  EXPECT_EQ(r_->FieldCode[s + 1], 4);
}

TEST_F(RefineFieldsTest, ANoteOfSmallLettersAfterANumberGoesToANoteSlot) {
  // "0312345678 - office": the note's letters read as digits stand 20 of the
  // digits' 30 rows high.
  const std::u16string text = u"0312345678 - 0ff1c0";
  const int s = Add(text, kHintTelephone);
  for (int k : {13, 16, 17, 18}) r_->charRect[s][k].h = 20;
  SplitLetterNotesFromNumbers(r_.get());
  ASSERT_EQ(r_->count, s + 2);
  EXPECT_EQ(Text(s), u"0312345678");
  EXPECT_EQ(Text(s + 1), u" - 0ff1c0");
  EXPECT_EQ(r_->FieldCode[s], kHintTelephone);
  EXPECT_EQ(r_->FieldCode[s + 1], kNoteFieldCode);
  // a number alone stays whole
  const int t = Add(u"0312345678", kHintTelephone);
  SplitLetterNotesFromNumbers(r_.get());
  EXPECT_EQ(r_->count, t + 1);
}

TEST_F(RefineFieldsTest, ASecondInternationalNumberIsSplitOffAtItsPlus) {
  struct Case {
    const char* name;
    std::u16string text;
    const char16_t* first;   // empty: not split
    const char16_t* second;
    int secondCode;
  };
  const Case kCases[] = {
      // "TEL +81-6-6244-0371 FAX +81-6-6244-0372", the X of FAX read as 'p'.
      {"fax label", u"+81-6-6244-0371 p  +81-6-6244-0372", u"+81-6-6244-0371", u"+81-6-6244-0372", 5},
      {"slash and fax label", u"+84-8-38226104 / p  +84-8-38226108", u"+84-8-38226104", u"+84-8-38226108", 5},
      {"no label letter read", u"+84-8-38226104   +84-912648830", u"+84-8-38226104", u"+84-912648830", 3},
      {"a short tail is no number", u"0755-88881234567 +86 12", u"", u"", 0},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int s = Add(c.text, 3, std::vector<int>(c.text.size(), 3));
    const int plusX = r_->charRect[s][c.text.rfind(u'+')].x;
    SplitJoinedPhoneNumbers(r_.get());
    if (*c.first == 0) {
      EXPECT_EQ(r_->count, s + 1) << c.name;
      continue;
    }
    ASSERT_EQ(r_->count, s + 2) << c.name;
    EXPECT_EQ(Text(s), c.first) << c.name;
    EXPECT_EQ(Text(s + 1), c.second) << c.name;
    EXPECT_EQ(r_->FieldCode[s + 1], c.secondCode) << c.name;
    EXPECT_EQ(r_->rect[s + 1].x, r_->charRect[s + 1][0].x) << c.name;  // read again from the '+'
    EXPECT_EQ(r_->charRect[s + 1][0].x, plusX) << c.name;
    const SlotRect& last = r_->charRect[s][Text(s).size() - 1];
    EXPECT_EQ(r_->rect[s].x + r_->rect[s].w, last.x + last.w) << c.name;  // the first ends at its last digit
  }
}

TEST_F(RefineFieldsTest, TwentyThreeDigitsWithoutAGapSplitBeforeTheMobile) {
  const int s = Add(u"07558888123138001380001", 3);
  SplitJoinedPhoneNumbers(r_.get());
  ASSERT_EQ(r_->count, s + 2);
  EXPECT_EQ(Text(s), u"07558888123");
  EXPECT_EQ(Text(s + 1), u"138001380001");
}

TEST_F(RefineFieldsTest, ShortOrNonNumberSlotsAreNotSplit) {
  const int a = Add(u"0755-88881234", 4, std::vector<int>(13, 40));  // 12 digits
  const int b = Add(u"075588881234 13800138000", 11, std::vector<int>(24, 40));  // an address
  SplitJoinedPhoneNumbers(r_.get());
  EXPECT_EQ(r_->count, b + 1);
  EXPECT_EQ(Text(a), u"0755-88881234");
}

TEST_F(RefineFieldsTest, LooksLikeTwoPhoneNumbersCountsDigitsWithoutPrefixes) {
  struct Case {
    const char* name;
    std::u16string text;
    int k;
    int p, q, looks;
  };
  const Case kCases[] = {
      {"landline and mobile", u"0755-8888123413800138000", 12, 12, 11, 1},
      {"country prefix on both parts", u"+86755888812348613800138000", 13, 11, 11, 1},
      {"second part too long", u"0755888812341380013800012", 11, 12, 13, 0},
      {"first part too short", u"075588813800138000", 5, 6, 12, 0},
      {"past the end", u"0755", 10, 4, 0, 0},
  };
  for (const Case& c : kCases) {
    int p = -1, q = -1;
    EXPECT_EQ(LooksLikeTwoPhoneNumbers(reinterpret_cast<const uint16_t*>(c.text.c_str()), c.k, &p, &q), c.looks)
        << c.name;
    EXPECT_EQ(p, c.p) << c.name;
    EXPECT_EQ(q, c.q) << c.name;
  }
  EXPECT_EQ(LooksLikeTwoPhoneNumbers(nullptr, 3, nullptr, nullptr), 0);
}

TEST_F(RefineFieldsTest, AcceptedReadingReplacesTextBoxesAndCode) {
  const int s = Add(u"l38OOl38OOO", 6);
  script_[u"l38OOl38OOO"] = {1, u"13800138000", 6};
  const int t = Add(u"Acme Ltd", 10);
  script_[u"Acme Ltd"] = {1, u"ACME LTD", 10};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(s), u"13800138000");
  EXPECT_EQ(r_->charRect[s][3].x, 100 + 30);  // crop-relative box moved back onto the page
  EXPECT_EQ(r_->charRect[s][3].w, 9);
  EXPECT_EQ(Text(t).substr(0, 4), u"ACME");
  ASSERT_EQ(sizes_.size(), 2u);
  EXPECT_EQ(sizes_[0].first, 30);                       // rows: the slot's height
  EXPECT_EQ(sizes_[0].second, 10 * 22 + 2 + 20 + 1);    // columns: last box end + 1
}

// A reading that drops units keeps each letter in its own box: the rules
// after it measure gaps and widths by them.
TEST_F(RefineFieldsTest, ReadingThatDropsUnitsKeepsEachLettersBox) {
  const int s = Add(u"ACME TR, /,DING CO.", kHintCompany);
  script_[u"ACME TR, /,DING CO."] = {1, u"ACME TRADING CO.", kHintCompany, true};
  SlotRect first[19];
  std::memcpy(first, r_->charRect[s], sizeof first);
  RefineFields(r_.get(), nullptr);
  ASSERT_EQ(Text(s), u"ACME TRADING CO.");
  EXPECT_EQ(r_->charRect[s][7].x, first[7].x);  // the 'A' read over the specks
  EXPECT_EQ(r_->charRect[s][7].w, first[10].x + first[10].w - first[7].x);
  for (int k = 8; k < 16; ++k) EXPECT_EQ(r_->charRect[s][k].x, first[k + 3].x) << k;
}

// A Chinese address cut into letter cells is read over its whole slot: its
// last glyph may reach past its last cell. A Chinese address is read to its
// last box.
TEST_F(RefineFieldsTest, LatinReadAddressIsCroppedToItsSlotsEnd) {
  const int s = Add(u"f#ilz)件t+6ls号e-f代疒", kHintAddress);
  const int t = Add(u"深圳市南山区科技园", kHintAddress);
  r_->rect[s].w += 30;
  r_->rect[t].w += 30;
  RefineFields(r_.get(), nullptr);
  ASSERT_EQ(sizes_.size(), 2u);
  EXPECT_EQ(sizes_[0].second, r_->rect[s].w);
  EXPECT_EQ(sizes_[1].second, 9 * 22 + 1);
}

// A note whose text may hold a host name is read as a web line first; that
// reading stands when it spells a web address (label cut, host lower-cased).
TEST_F(RefineFieldsTest, NoteSpellingAWebAddressBecomesTheWebAddress) {
  const int s = Add(u"W: voixon. crvshop", kNoteFieldCode);
  webScript_[u"W: voixon. crvshop"] = {1, u"W:voixon.CN/shop", kHintWeb};
  script_[u"W: voixon. crvshop"] = {1, u"W: voixon. cn/shop", kNoteFieldCode};
  const int t = Add(u"Dr. Li Ming", kNoteFieldCode);
  webScript_[u"Dr. Li Ming"] = {1, u"Dr.LiMing", kHintWeb};
  script_[u"Dr. Li Ming"] = {1, u"Dr. Li Ming", kNoteFieldCode};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(s), u"voixon.cn/shop");
  EXPECT_EQ(r_->FieldCode[s], kHintWeb);
  EXPECT_EQ(Text(t), u"Dr. Li Ming");
  EXPECT_EQ(r_->FieldCode[t], kNoteFieldCode);
  EXPECT_EQ(read_.size(), 3u);  // the web reading, then the name's two
}

// A Latin line the first step typed as the company by its place, opening with
// a web label, is read as a web line first; a company line is not.
TEST_F(RefineFieldsTest, ACompanyLineOpeningWithAWebLabelIsReadAsAWebLine) {
  const int s = Add(u"w: acme. cc", kHintCompany);
  webScript_[u"w: acme. cc"] = {1, u"acme.cc", kHintWeb};
  script_[u"w: acme. cc"] = {1, u"wt acme. cc", kHintCompany};
  const int t = Add(u"Acme Co. Ltd", kHintCompany);
  webScript_[u"Acme Co. Ltd"] = {1, u"acme.co.ltd", kHintWeb};
  script_[u"Acme Co. Ltd"] = {1, u"Acme Co. Ltd", kHintCompany};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(s), u"acme.cc");
  EXPECT_EQ(r_->FieldCode[s], kHintWeb);
  EXPECT_EQ(Text(t), u"Acme Co. Ltd");
}

// A line typed as a telephone number whose reading holds more digits than any
// telephone number (a "Website:" line the first step read among the digits)
// is read again as a web line, and becomes the web address when that reading
// spells one; a number of 15 digits or fewer, or one whose web reading spells
// no host, stays the number it was read as.
TEST_F(RefineFieldsTest, ANumberTooLongForATelephoneIsReadAsAWebLine) {
  struct Case {
    std::u16string first;     // the first step's text, typed as a landline
    std::u16string asNumber;  // its reading as a number
    std::u16string asWeb;     // its reading as a web line
    std::u16string want;
    int wantCode;
  };
  const std::vector<Case> cases = {
      {u"99961Op6100810 9", u"99 7 5100700001 8109 0", u"www.acmetrading.com", u"www.acmetrading.com", kHintWeb},
      {u"(03)52177656", u"03-5217-7656", u"www.acme.com", u"03-5217-7656", kHintLandline},
      {u"99961Op6100810 8", u"99 7 5100700001 8109 0", u"9975100700001", u"997510070000181090", kHintLandline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.first));
    SetUp();
    script_.clear();
    webScript_.clear();
    read_.clear();
    const int s = Add(c.first, kHintLandline);
    script_[c.first] = {1, c.asNumber, kHintLandline};
    webScript_[c.first] = {1, c.asWeb, kHintWeb};
    EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
    EXPECT_EQ(Text(s), c.want);
    EXPECT_EQ(r_->FieldCode[s], c.wantCode);
  }
}

// With a slot the first step typed as the web address, notes are read as notes.
TEST_F(RefineFieldsTest, NoNoteIsReadAsAWebLineBesideATypedWebAddress) {
  Add(u"www.acme.com", kHintWeb);
  script_[u"www.acme.com"] = {1, u"www.acme.com", kHintWeb};
  const int s = Add(u"acme. net", kNoteFieldCode);
  webScript_[u"acme. net"] = {1, u"acme.net", kHintWeb};
  script_[u"acme. net"] = {1, u"acme. net", kNoteFieldCode};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(s), u"acme. net");
  EXPECT_EQ(r_->FieldCode[s], kNoteFieldCode);
  EXPECT_EQ(read_.size(), 2u);
}

// With no e-mail address read, a note ending in a host name is read once more
// as an e-mail line after its own reading, and becomes the address when it
// spells one; a note that does not stays as its own reading left it.
TEST_F(RefineFieldsTest, NoteHoldingAHostIsReadAsAnEmailWhenTheCardHasNone) {
  const int s = Add(u"E: janeoacme. com", kNoteFieldCode);
  script_[u"E: janeoacme. com"] = {1, u"E: janeoacme. com", kNoteFieldCode};
  mailScript_[u"E: janeoacme. com"] = {1, u"jane@acme.com", kHintMail};
  const int t = Add(u"Acme Demo. co", kNoteFieldCode);
  script_[u"Acme Demo. co"] = {1, u"Acme Demo. co", kNoteFieldCode};
  mailScript_[u"Acme Demo. co"] = {1, u"AcmeDemo.co", kNoteFieldCode};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(s), u"jane@acme.com");
  EXPECT_EQ(r_->FieldCode[s], kHintMail);
  EXPECT_EQ(Text(t), u"Acme Demo. co");
  EXPECT_NE(r_->FieldCode[t], kHintMail);
}

TEST_F(RefineFieldsTest, NoNoteIsReadAsAnEmailBesideAnEmailAddress) {
  Add(u"li@acme.com", kHintMail);
  script_[u"li@acme.com"] = {1, u"li@acme.com", kHintMail};
  const int s = Add(u"E: janeoacme. com", kNoteFieldCode);
  script_[u"E: janeoacme. com"] = {1, u"E: janeoacme. com", kNoteFieldCode};
  mailScript_[u"E: janeoacme. com"] = {1, u"jane@acme.com", kHintMail};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(s), u"E: janeoacme. com");
  EXPECT_EQ(r_->FieldCode[s], kNoteFieldCode);
  EXPECT_EQ(read_.size(), 3u);  // the address, the note as a web line and as a note
}

// An e-mail and a web address handed over as one slot: the web address after
// the wide blank, its label cut off, becomes a web slot of its own; the
// e-mail slot is read whole, as before.
// A note its own reading refuses is read once more as an e-mail line; the
// reading stands only when it spells an address, and only while the card has
// no e-mail address.
TEST_F(RefineFieldsTest, ANoteItsOwnReadingRefusesIsReadAsAnEmail) {
  struct Case {
    const char* name;
    std::u16string mailReading;  // the note read as an e-mail line
    int mailCode;                // the code that reading ends with
    bool cardHasMail;            // an e-mail address typed elsewhere on the card
    std::u16string want;         // the note's slot afterwards
    int wantCode;
  };
  const Case kCases[] = {
      {"the e-mail reading spells an address", u"jane@acme.com", kHintMail, false, u"jane@acme.com", kHintMail},
      {"no address in it: the slot stays empty", u"janeacme.com", kHintMail, false, u"", kNoteFieldCode},
      {"the reading ends as a note", u"jane@acme.com", kNoteFieldCode, false, u"", kNoteFieldCode},
      {"the card has its address already", u"jane@acme.com", kHintMail, true, u"", kNoteFieldCode},
  };
  for (const Case& c : kCases) {
    SetUp();
    if (c.cardHasMail) {
      Add(u"li@acme.com", kHintMail);
      script_[u"li@acme.com"] = {1, u"li@acme.com", kHintMail};
    }
    const std::u16string first = u"E+ ja ne a acme. c0m";
    const int s = Add(first, kNoteFieldCode);
    script_[first] = {-1, u"", -1};
    mailScript_[first] = {1, c.mailReading, c.mailCode};
    RefineFields(r_.get(), nullptr);
    EXPECT_EQ(Text(s), c.want) << c.name;
    EXPECT_EQ(r_->FieldCode[s], c.wantCode) << c.name;
    TearDown();
    script_.clear();
    mailScript_.clear();
    read_.clear();
    sizes_.clear();
  }
}

TEST_F(RefineFieldsTest, AWebAddressBesideTheEmailGetsASlotOfItsOwn) {
  std::vector<int> gaps(26, 2);
  gaps[13] = 80;  // before the "w:" label
  const int s = Add(u"jane@acme.netw:acme.net/cn", kHintMail, gaps);
  script_[u"jane@acme.netw:acme.net/cn"] = {1, u"jane@acme.net", kHintMail};
  script_[u"acme.net/cn"] = {1, u"acme.net/cn", kHintWeb};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(s), u"jane@acme.net");
  ASSERT_EQ(r_->count, 5);
  EXPECT_EQ(Text(4), u"acme.net/cn");
  EXPECT_EQ(r_->FieldCode[4], kHintWeb);
}

// A stop read inside a company word ("Cora.l") is gone before the e-mail
// host is set against the company's name.
TEST_F(RefineFieldsTest, TheEmailHostIsSetAgainstTheCompanyWordsWithoutTheirInnerStops) {
  const int company = Add(u"Cora.l Media Corp.", kHintCompany);
  script_[u"Cora.l Media Corp."] = {1, u"Cora.l Media Corp.", kHintCompany};
  const int mail = Add(u"vu@corat.net", kHintMail);
  script_[u"vu@corat.net"] = {1, u"vu@corat.net", kHintMail};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(company), u"Coral Media Corp.");
  EXPECT_EQ(Text(mail), u"vu@coral.net");
}

TEST_F(RefineFieldsTest, RejectedReadingEmptiesTheSlotAndNoTextLeftFails) {
  const int s = Add(u"???", 6);
  script_[u"???"] = {-1, u"", -1};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), -7);
  EXPECT_EQ(Text(s), u"");
}

TEST_F(RefineFieldsTest, RejectedConfidentLatinWordsStayAsANote) {
  struct Case {
    const char* name;
    std::u16string text;
    int confidence;  // every letter's
    int code;
    std::u16string after;  // empty: the slot is emptied
  };
  const Case kCases[] = {
      {"a name read as a company", u"KAZUO TANAKA ", 90, 10, u"KAZUO TANAKA"},
      {"a title-cased line", u"Mary-Ann O'Neil", 85, 13, u"Mary-Ann O'Neil"},
      {"unsure letters", u"KAZUO TANAKA", 60, 10, u""},
      {"one word", u"TANAKAKAZUO", 95, 10, u""},
      {"a stray single letter", u"Sq t Oh", 95, 13, u""},
      {"marks inside", u"Mwyg(oat Sqt", 95, 13, u""},
      {"a phone slot", u"OOIO OlOl", 95, 6, u""},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int s = Add(c.text, c.code);
    for (size_t k = 0; k < c.text.size(); ++k) r_->charInfo[s][k] = static_cast<uint8_t>(c.confidence);
    const int keep = Add(u"Kept", 9);
    script_[c.text] = {-1, u"", -1};
    script_[u"Kept"] = {1, u"Kept", 9};
    RefineFields(r_.get(), nullptr);
    EXPECT_EQ(Text(s), c.after) << c.name;
    if (!c.after.empty()) {  // a note, which the name rule may then take as the name
      EXPECT_TRUE(r_->FieldCode[s] == 13 || r_->FieldCode[s] == 0) << c.name << " " << r_->FieldCode[s];
    }
    EXPECT_EQ(Text(keep), u"Kept") << c.name;
  }
  // One letter below 50 among confident ones.
  SetUp();
  const int s = Add(u"KAZUO TANAKA", 10);
  for (int k = 0; k < 12; ++k) r_->charInfo[s][k] = 100;
  r_->charInfo[s][3] = 40;
  script_[u"KAZUO TANAKA"] = {-1, u"", -1};
  RefineFields(r_.get(), nullptr);
  EXPECT_EQ(Text(s), u"");
}

TEST_F(RefineFieldsTest, ARefusedLineWhoseFirstReadingSpellsTheChineseNameIsItsEnglishName) {
  struct Case {
    const char* why;
    std::u16string first;
    int code;
    std::u16string after;  // empty: the slot is emptied
  };
  const Case kCases[] = {
      {"a note, a speck read as a bracket", u"Dt) Hanguo ", kNoteFieldCode, u"Du Hanguo"},
      {"typed as the company", u"Dt) Hanguo ", kHintCompany, u"Du Hanguo"},
      {"words of another kind", u"Qwzt) Plkjh ", kNoteFieldCode, u""},
  };
  for (const Case& c : kCases) {
    SetUp();
    const std::u16string name = u"杜涵国";
    for (size_t k = 0; k < name.size(); ++k) r_->text[0][k] = name[k];
    r_->FieldCode[0] = kHintName;
    script_[name] = {1, name, kHintName};
    const int s = Add(c.first, c.code);
    for (size_t k = 0; k < c.first.size(); ++k) r_->charInfo[s][k] = 60;  // unsure: not kept as a note
    script_[c.first] = {-1, u"", -1};
    RefineFields(r_.get(), nullptr);
    if (c.after.empty()) {
      EXPECT_EQ(Text(s), u"") << c.why;
      continue;
    }
    // the note stands as the English name, in its slot or moved beside the Chinese name
    bool found = false;
    for (int i = 0; i < r_->count; ++i) found = found || Text(i) == c.after;
    EXPECT_TRUE(found) << c.why << " " << Utf8(Text(s));
  }
}

TEST_F(RefineFieldsTest, ARefusedTitleKeepsTheTitleWordsItsFirstReadingSpells) {
  struct Case {
    std::u16string text;
    std::u16string after;  // empty: the slot is emptied
  };
  const Case kCases[] = {
      {u"Assisao Mana#er ", u"Assistant Manager"},
      {u"Qwzxv Plkjh", u""},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int s = Add(c.text, kHintTitle);
    for (size_t k = 0; k < c.text.size(); ++k) r_->charInfo[s][k] = 60;  // unsure: not kept as a note
    script_[c.text] = {-1, u"", -1};
    RefineFields(r_.get(), nullptr);
    EXPECT_EQ(Text(s), c.after) << Utf8(c.text);
    if (!c.after.empty()) {
      EXPECT_EQ(r_->FieldCode[s], kHintTitle) << Utf8(c.text);
    }
  }
}

TEST_F(RefineFieldsTest, ARefusedLineBesideTheNameIsReadAsTheTitle) {
  struct Case {
    const char* name;
    int y;             // the line's top; the name stands at rows 100 to 160
    bool otherTitle;   // the card has a title elsewhere
    std::u16string reading;  // as a title
    std::u16string after;    // empty: the slot is emptied
  };
  const Case kCases[] = {
      {"right below the name", 200, false, u"Project Manager", u"Project Manager"},
      {"far from the name", 400, false, u"Project Manager", u""},
      {"a card with a title", 200, true, u"Project Manager", u""},
      {"a reading that is no title", 200, false, u"Sales Department", u""},
  };
  for (const Case& c : kCases) {
    SetUp();
    const std::u16string name = u"Jane Sample";
    for (size_t k = 0; k < name.size(); ++k) r_->text[0][k] = name[k];
    r_->FieldCode[0] = kHintName;
    r_->rect[0] = SlotRect{100, 100, 400, 60};
    const int s = Add(u"Prcyecz,vfoxio#er", kHintAddress);
    for (size_t k = 0; k < 17; ++k) {
      r_->charInfo[s][k] = 60;
      r_->charRect[s][k].y = c.y;
    }
    r_->rect[s].y = c.y;
    if (c.otherTitle) {
      const int t = Add(u"Director", kHintTitle);
      r_->rect[t].y = 600;
      script_[u"Director"] = {1, u"Director", kHintTitle};
    }
    script_[u"Prcyecz,vfoxio#er"] = {-1, u"", -1};
    titleScript_[u"Prcyecz,vfoxio#er"] = {1, c.reading, kHintTitle};
    RefineFields(r_.get(), nullptr);
    EXPECT_EQ(Text(s), c.after) << c.name;
    if (!c.after.empty()) {
      EXPECT_EQ(r_->FieldCode[s], kHintTitle) << c.name;
    }
  }
}

// Read again as the title, a line beside the name reaches its slot's end:
// the first pass may leave the title's last letter out of its boxes.
TEST_F(RefineFieldsTest, ALineReadAgainAsTheTitleReachesItsSlotsEnd) {
  for (const int beyond : {0, 24}) {  // the slot's columns past its last box
    SetUp();
    sizes_.clear();
    const std::u16string name = u"Jane Sample";
    for (size_t k = 0; k < name.size(); ++k) r_->text[0][k] = name[k];
    r_->FieldCode[0] = kHintName;
    r_->rect[0] = SlotRect{100, 100, 400, 60};
    const int s = Add(u"Bczxraess Apa/ys", kNoteFieldCode);
    r_->rect[s].w += beyond;
    script_[u"Bczxraess Apa/ys"] = {-1, u"", -1};
    titleScript_[u"Bczxraess Apa/ys"] = {1, u"Business Analyst", kHintTitle};
    RefineFields(r_.get(), nullptr);
    ASSERT_EQ(sizes_.size(), 2u) << beyond;
    EXPECT_EQ(sizes_[0].second, 16 * 22 + 1) << beyond;  // read as a note: to its last box
    EXPECT_EQ(sizes_[1].second, std::max(16 * 22 + 1, r_->rect[s].w)) << beyond;
    EXPECT_EQ(Text(s), u"Business Analyst") << beyond;
  }
}

TEST_F(RefineFieldsTest, UndecidedSlotsAreEmptiedOnlyWhenFewerThanHalf) {
  // Four slots (three reserved name slots and one more), one undecided: 1 < 4 / 2.
  const int a = Add(u"Undecided", 13);
  const int b = Add(u"Accepted", 9);
  script_[u"Accepted"] = {1, u"Accepted", 9};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(a), u"");
  EXPECT_EQ(Text(b), u"Accepted");

  // Undecided slots making up half the slots keep their first-step texts.
  SetUp();
  r_->count = 0;
  const int c = Add(u"Kept one", 13);
  const int d = Add(u"Kept two", 9);
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_EQ(Text(c), u"Kept one");
  EXPECT_EQ(Text(d), u"Kept two");
}

TEST_F(RefineFieldsTest, NameSlotsOneAndTwoAreNeverRead) {
  r_->count = 0;
  Add(u"王伟", 0);
  Add(u"王", 2);
  Add(u"伟", 1);
  script_[u"王伟"] = {1, u"王伟", 0};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  ASSERT_EQ(read_.size(), 1u);
  EXPECT_EQ(read_[0], u"王伟");
}

TEST_F(RefineFieldsTest, StrayLabelLetterBeforeAnEmailBecomesASpace) {
  std::vector<int> gaps(18, 2);
  gaps[1] = 15;  // above half the 20-pixel width of 'e'
  const int s = Add(u"ewang@example.com", 7, gaps);
  script_[u"ewang@example.com"] = {1, u"ewang@example.com", 7};
  const int t = Add(u"eva@example.com", 7);  // no gap: a real 'e'
  script_[u"eva@example.com"] = {1, u"eva@example.com", 7};
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_NE(Text(s).find(u"wang@example.com"), std::u16string::npos);
  EXPECT_NE(Text(s).substr(0, 1), u"e");
  EXPECT_EQ(Text(t).substr(0, 1), u"e");
}

TEST_F(RefineFieldsTest, SlotWithBoxesWiderThanAnyPageKeepsItsText) {
  const int s = Add(u"Wide", 9);
  r_->charRect[s][3].x = 2000000000;
  r_->rect[s].h = 4000;
  EXPECT_EQ(RefineFields(r_.get(), nullptr), 1);
  EXPECT_TRUE(read_.empty());
  EXPECT_EQ(Text(s), u"Wide");
}

TEST_F(RefineFieldsTest, MissingResultIsRefused) { EXPECT_EQ(RefineFields(nullptr, nullptr), -5); }

}  // namespace
}  // namespace engine
