#include "engine/fields/second_pass/latin_company.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

TEST(EndsWithCompanyWord, LastRunOfLettersIsACompanyWord) {
  struct Case {
    std::u16string text;
    bool company;
  };
  const Case kCases[] = {
      {u"Vertex Harbour Japan Co.", true},
      {u"Vertex Crane Co.,Ltd.", true},
      {u"Lumorra co., ltd.", true},
      {u"Acme Holdings LLC", true},
      {u"Widget Works, Inc.", true},
      {u"HALONG TRADING JOINT STOCK COMPANY", true},
      {u"Retail Marketing Office", false},
      {u"Co.", false},                 // a company word alone
      {u"Costco", false},              // only a whole run counts
      {u"Acme Co. Tower 3", false},    // the word must end the text
      {u"Acme Sample K.K.", true},     // two initials
      {u"ACME SAMPLE K.K.,", true},
      {u"Acme Sample.K.K.", true},
      {u"K.K.", false},                // the initials alone
      {u"Acme K. K.", false},          // set apart: initials of a name
      {u"Acme Sample K.", false},
      {u"Sample River Umited", true},  // L and i read as one U
      {u"Sample River Umlted", true},
      {u"Sample Labs lnc.", true},     // l for I
      {u"Sample Umbrella", false},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    EXPECT_EQ(EndsWithCompanyWord(t.data(), static_cast<int>(t.size())), c.company) << Utf8(c.text);
  }
  EXPECT_FALSE(EndsWithCompanyWord(nullptr, 3));
}

class PreferLatinCompanyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
  }
  int Add(const std::u16string& text, int code) {
    const int i = r_->count++;
    for (size_t k = 0; k < text.size(); ++k) r_->text[i][k] = text[k];
    r_->FieldCode[i] = code;
    return i;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(PreferLatinCompanyTest, NoteEndingInACompanyWordReplacesACompanyWithout) {
  struct Case {
    std::u16string company;  // empty: no company slot
    bool replaced;
  };
  const Case kCases[] = {
      {u"Retail Marketing Office", true},
      {u"", true},
      {u"Vertex Crane Co.,Ltd.", false},  // already a company name
      {u"深圳市腾达科技", false},          // Chinese: left alone
  };
  for (const Case& c : kCases) {
    SetUp();
    const int company = c.company.empty() ? -1 : Add(c.company, 10);
    Add(u"Head Office", 13);
    const int note = Add(u"Vertex Harbour Japan Co.", 13);
    PreferLatinCompany(r_.get());
    EXPECT_EQ(r_->FieldCode[note], c.replaced ? 10 : 13) << Utf8(c.company);
    if (company >= 0) {
      EXPECT_EQ(r_->FieldCode[company], c.replaced ? 13 : 10) << Utf8(c.company);
    }
  }
  PreferLatinCompany(nullptr);
}

TEST_F(PreferLatinCompanyTest, ATitleEndingInACompanyWordIsTakenWhenNoNoteIs) {
  struct Case {
    std::u16string note;   // empty: none
    std::u16string title;
    int titleCode;         // the title slot's code afterwards
  };
  const Case kCases[] = {
      {u"", u"Acme Sample Trading Co.", 10},
      {u"Retail Marketing Office", u"Acme Sample JSC", 10},
      {u"Vertex Harbour Japan Co.", u"Acme Sample Ltd.", 9},  // the note first
      {u"", u"Senior Sales Manager", 9},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int company = Add(u"Retail Marketing Office", 10);
    if (!c.note.empty()) Add(c.note, 13);
    const int title = Add(c.title, 9);
    PreferLatinCompany(r_.get());
    EXPECT_EQ(r_->FieldCode[title], c.titleCode) << Utf8(c.title);
    EXPECT_EQ(r_->FieldCode[company], c.titleCode == 10 || !c.note.empty() ? 13 : 10) << Utf8(c.title);
  }
}

TEST_F(PreferLatinCompanyTest, ANameEndingInACompanyWordIsTheCompany) {
  struct Case {
    std::u16string name;
    std::u16string company;  // empty: no company slot
    bool moved;
  };
  const Case kCases[] = {
      {u"SAMPLE MEDIA GMBH", u"", true},
      {u"Sample Trading Asia Co", u"Finance and Accounting", true},
      {u"Sample Person", u"", false},                           // a person's name
      {u"SAMPLE MEDIA GMBH", u"Vertex Crane Co.,Ltd.", false},  // a company already
      {u"Sample 2 Ltd.", u"", false},                           // a digit
  };
  for (const Case& c : kCases) {
    SetUp();
    r_->count = 3;
    for (size_t k = 0; k < c.name.size(); ++k) r_->text[0][k] = c.name[k];
    r_->FieldCode[0] = 0;
    r_->text[1][0] = c.name[0];
    const int company = c.company.empty() ? -1 : Add(c.company, 10);
    const int count = r_->count;
    PreferLatinCompany(r_.get());
    if (!c.moved) {
      EXPECT_EQ(Utf8(SlotText(r_.get(), 0)), Utf8(c.name));
      EXPECT_EQ(r_->count, count) << Utf8(c.name);
      continue;
    }
    ASSERT_EQ(r_->count, count + 1) << Utf8(c.name);
    EXPECT_EQ(r_->FieldCode[count], 10);
    EXPECT_EQ(Utf8(SlotText(r_.get(), count)), Utf8(c.name));
    EXPECT_EQ(r_->text[0][0], 0);
    EXPECT_EQ(r_->text[1][0], 0);
    if (company >= 0) {
      EXPECT_EQ(r_->FieldCode[company], 13);
    }
  }
}

TEST_F(PreferLatinCompanyTest, AnAddressEndingInACompanyWordWithoutDigitsIsTheCompany) {
  struct Case {
    std::u16string company;  // empty: no company slot
    std::u16string address;
    bool taken;
  };
  const Case kCases[] = {
      {u"", u"Acme Inc.", true},
      {u"Retail Marketing Office", u"Acme Trading Co.,Ltd.", true},
      {u"", u"Suite 5, Acme Trading Co.", false},              // a digit: an address line
      {u"", u"12 Sample Road, Springfield", false},           // no company word
      {u"Vertex Crane Co.,Ltd.", u"Acme Trading Co.", false},  // a company name already
      {u"深圳市腾达", u"Acme Inc.", false},  // a Chinese company: left alone
  };
  for (const Case& c : kCases) {
    SetUp();
    const int company = c.company.empty() ? -1 : Add(c.company, 10);
    const int address = Add(c.address, 11);
    const int note = Add(u"Sample Holdings Ltd.", 13);  // notes are PreferLatinCompany's
    TypeCompanyReadAsAddress(r_.get());
    EXPECT_EQ(r_->FieldCode[address], c.taken ? 10 : 11) << Utf8(c.address);
    EXPECT_EQ(r_->FieldCode[note], 13) << Utf8(c.address);
    if (company >= 0) {
      EXPECT_EQ(r_->FieldCode[company], c.taken ? 13 : 10) << Utf8(c.address);
    }
  }
  TypeCompanyReadAsAddress(nullptr);
}

// Letters 9 wide and 20 high, 1 apart; a space 8 wide; the stop after "Co"
// stop wide (a stop alone is 5, a stop and a comma together 12).
void SetBoxes(RecognitionResult* r, int slot, const std::u16string& text, int stop) {
  int x = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const bool mark = text[k] == u'.' || text[k] == u'+' || text[k] == u'*' || text[k] == u',';
    const bool coStop = mark && k >= 2 && (text[k - 1] == u'o' || text[k - 1] == u'O');
    const int w = text[k] == u' ' ? 8 : coStop ? stop : 9;
    r->charRect[slot][k] = SlotRect{x, 0, w, 20};
    x += w + 1;
  }
}

TEST_F(PreferLatinCompanyTest, CoLtdGetsTheCommaItsStopHid) {
  struct Case {
    std::u16string text;
    int code;
    int stop;
    std::u16string after;
  };
  const Case kCases[] = {
      {u"Lumorra co. ltd.", 10, 12, u"Lumorra co., ltd."},
      {u"ORVIK TRADING MALAYSIA CO. LTD.", 10, 12, u"ORVIK TRADING MALAYSIA CO., LTD."},
      {u"Acme Co. Ltd", 10, 12, u"Acme Co., Ltd"},
      {u"Acme Co.Ltd.", 10, 12, u"Acme Co.,Ltd."},   // no space read
      {u"Acme Co. Ltd", 10, 5, u"Acme Co. Ltd"},    // a stop alone: printed so
      {u"Acme Co., Ltd.", 10, 12, u"Acme Co., Ltd."},  // already there
      {u"Acme Co.,Ltd.", 10, 12, u"Acme Co.,Ltd."},
      {u"Acme Co Ltd", 10, 12, u"Acme Co Ltd"},      // no stop read: nothing to split
      {u"Taco. Ltd.", 10, 12, u"Taco. Ltd."},        // "co" inside a word
      {u"Acme Co. Ltda", 10, 12, u"Acme Co. Ltda"},  // another word
      {u"Acme Co. Ltd.", 13, 12, u"Acme Co. Ltd."},  // a note is left as read
      // The stop and the comma read as one other mark.
      {u"Lumorra co+ ltd.", 10, 12, u"Lumorra co., ltd."},
      {u"Acme Co* Ltd", 10, 12, u"Acme Co., Ltd"},
      {u"Acme Co, Ltd", 10, 12, u"Acme Co., Ltd"},
      {u"Acme Co+ Ltd", 10, 5, u"Acme Co+ Ltd"},  // too narrow for both
      {u"Acme Co- Ltd", 10, 12, u"Acme Co- Ltd"},  // not such a mark
      // "Co" in the case of the "Ltd" after it.
      {u"Lumorra CO+ ltd.", 10, 12, u"Lumorra co., ltd."},
      {u"Acme CO. Ltd", 10, 12, u"Acme Co., Ltd"},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.text, c.code);
    SetBoxes(r_.get(), i, c.text, c.stop);
    const size_t stop = c.text.find_first_of(u".+*,");
    const int lx = stop == std::u16string::npos ? 0 : r_->charRect[i][c.text.find_first_of(u"lL", stop)].x;
    PutCommaAfterCo(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), i)), Utf8(c.after)) << Utf8(c.text);
    if (c.after.size() != c.text.size()) {
      const size_t comma = c.after.find(u',');
      EXPECT_EQ(r_->charRect[i][comma].x, r_->charRect[i][comma - 1].x);  // the stop's box
      const size_t ltd = c.after.find_first_of(u"lL", comma);
      EXPECT_EQ(r_->charRect[i][ltd].x, lx);  // "L" keeps its own
    }
  }
  PutCommaAfterCo(nullptr);
}

TEST_F(PreferLatinCompanyTest, ASpaceNoWiderThanACommaLeavesIsNoWordSpace) {
  const std::u16string text = u"Vertex Crane Co. Ltd.";
  const int i = Add(text, 10);
  SetBoxes(r_.get(), i, text, 12);
  const size_t space = text.find(u". ") + 1;
  r_->charRect[i][space].w = 4;
  for (size_t k = space + 1; k < text.size(); ++k) r_->charRect[i][k].x -= 4;  // the blank 6, under a third of 20
  PutCommaAfterCo(r_.get());
  EXPECT_EQ(Utf8(SlotText(r_.get(), i)), "Vertex Crane Co.,Ltd.");
}

// A second reading longer than the first leaves its later boxes without a
// height: the 'o' is then measured by half the line's height.
TEST_F(PreferLatinCompanyTest, AnOWithoutAHeightIsMeasuredByTheLine) {
  struct Case {
    int stop;
    std::u16string after;
  };
  const Case kCases[] = {{12, u"Acme Co., Ltd."}, {5, u"Acme Co. Ltd."}};
  for (const Case& c : kCases) {
    SetUp();
    const std::u16string text = u"Acme Co. Ltd.";
    const int i = Add(text, 10);
    SetBoxes(r_.get(), i, text, c.stop);
    r_->rect[i] = SlotRect{0, 0, 140, 40};
    r_->charRect[i][6].h = 0;  // the 'o'
    PutCommaAfterCo(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), i)), Utf8(c.after)) << c.stop;
  }
}

TEST_F(PreferLatinCompanyTest, TwoBlanksAfterCoHoldTheCommaAndAStrokeBeforeItIsTheStop) {
  struct Case {
    std::u16string text;
    std::u16string after;
  };
  const Case kCases[] = {
      {u"SAMPLE DESIGN CO.  LTD.", u"SAMPLE DESIGN CO., LTD."},
      {u"Sample co.  ltd", u"Sample co., ltd"},
      {u"Sample Co.  Ltdx", u"Sample Co.  Ltdx"},  // another word
      // An upright stroke read for the stop before the comma.
      {u"Sample Trading COL, Ltd.", u"Sample Trading Co., Ltd."},
      {u"SAMPLE TRADING COI,LTD.", u"SAMPLE TRADING CO.,LTD."},
      {u"Sample col, ltd", u"Sample co., ltd"},
      {u"Sample COL Ltd.", u"Sample COL Ltd."},        // no comma: a word of the name
      {u"Sample COX, Ltd.", u"Sample COX, Ltd."},      // not a stroke
      {u"Sample TACOL, Ltd.", u"Sample TACOL, Ltd."},  // inside a word
      {u"Sample COL, Ltda", u"Sample COL, Ltda"},      // another word
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.text, 10);
    SetBoxes(r_.get(), i, c.text, 5);
    PutCommaAfterCo(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), i)), Utf8(c.after)) << Utf8(c.text);
  }
}

TEST_F(PreferLatinCompanyTest, TwoBlanksWithoutAMarkAfterCoHoldTheStopAndTheComma) {
  struct Case {
    std::u16string text;
    std::u16string after;
  };
  const Case kCases[] = {
      {u"Sample Oak Trading Co  Ltd.", u"Sample Oak Trading Co., Ltd."},
      {u"Sample Crest Systems Co   Ltd.", u"Sample Crest Systems Co., Ltd."},
      {u"SAMPLE NETWORKS CO    LTD", u"SAMPLE NETWORKS CO., LTD"},
      {u"Sample Networks co   ltd.", u"Sample Networks co., ltd."},
      {u"Sample Co Ltd.", u"Sample Co Ltd."},        // one blank: a name may be printed so
      {u"Sample Co  Ltdx", u"Sample Co  Ltdx"},      // another word
      {u"Sample Taco  Ltd.", u"Sample Taco  Ltd."},  // inside a word
      {u"Sample Co  Partners", u"Sample Co  Partners"},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.text, 10);
    SetBoxes(r_.get(), i, c.text, 5);
    PutCommaAfterCo(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), i)), Utf8(c.after)) << Utf8(c.text);
  }
  SetUp();
  const int note = Add(u"Sample Co  Ltd.", 13);  // a note is left
  PutCommaAfterCo(r_.get());
  EXPECT_EQ(Utf8(SlotText(r_.get(), note)), "Sample Co  Ltd.");
}

TEST_F(PreferLatinCompanyTest, CoTakesTheCaseOfLtdAndGmbhIsWrittenGmbH) {
  struct Case {
    std::u16string text;
    int code;
    std::u16string after;
  };
  const Case kCases[] = {
      {u"Acme CO.,Ltd.", 10, u"Acme Co.,Ltd."},
      {u"Lumorra CO., ltd.", 10, u"Lumorra co., ltd."},
      {u"Lumorra cO., ltd.", 10, u"Lumorra co., ltd."},
      {u"ORVIK TRADING CO., LTD.", 10, u"ORVIK TRADING CO., LTD."},
      {u"Orvik Trading Co., LTD.", 10, u"Orvik Trading Co., LTD."},  // capitals leave it
      {u"Acme CO.,Ltd.", 13, u"Acme CO.,Ltd."},                      // a note
      {u"Acme CO Group Ltd.", 10, u"Acme CO Group Ltd."},            // not before "Ltd"
      {u"TACO., Ltd.", 10, u"TACO., Ltd."},                          // inside a word
      // GmbH is written so in a name of small letters.
      {u"Sample Technologies Gmbh", 10, u"Sample Technologies GmbH"},
      {u"Sample gmbh", 10, u"Sample GmbH"},
      {u"SAMPLE MEDIA GMBH", 10, u"SAMPLE MEDIA GMBH"},  // capitals
      {u"Sample Gmbhx", 10, u"Sample Gmbhx"},            // another word
      {u"Sample Gmbh", 13, u"Sample Gmbh"},              // a note
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.text, c.code);
    SetBoxes(r_.get(), i, c.text, 5);
    PutCommaAfterCo(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), i)), Utf8(c.after)) << Utf8(c.text);
  }
}

// "Acme Co. Ltd" on a page block of 200 x 60 (rows from the top, or from the
// foot with `footUp`): capitals 20 high standing on row 40, small letters 14
// high, the stop a 4 x 4 dot on the foot read alone, the 'L' 4 columns after
// it; with `tail`, a comma's tail drawn just after the stop, 3 rows below
// the foot.
std::string AfterCommaTailRule(bool tail, bool footUp) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  std::vector<uint8_t> page(200 * 60, 255);
  auto row = [footUp](int fromTop) { return footUp ? 59 - fromTop : fromTop; };
  const std::u16string text = u"Acme Co. Ltd";
  const int xs[] = {10, 24, 38, 52, 66, 80, 94, 108, 112, 120, 134, 148};
  r->count = 1;
  r->FieldCode[0] = 10;
  for (size_t k = 0; k < text.size(); ++k) {
    r->text[0][k] = text[k];
    const bool capital = text[k] >= u'A' && text[k] <= u'Z';
    const int h = text[k] == u' ' ? 0 : text[k] == u'.' ? 4 : capital ? 20 : 14;
    const int w = text[k] == u' ' ? 0 : text[k] == u'.' ? 4 : 12;
    r->charRect[0][k] = SlotRect{xs[k], footUp ? row(39) : 40 - h, w, h};
  }
  for (int x = 113; x < 116 && tail; ++x) {
    for (int y = 40; y < 43; ++y) page[static_cast<size_t>(row(y)) * 200 + x] = 0;
  }
  r->blockCount = 1;
  r->block[0] = ResultBlock{0, 0, 200, 60, page.data()};
  PutCommaAfterCo(r.get());
  return Utf8(SlotText(r.get(), 0));
}

TEST(PutCommaAfterCo, ACommaTailBesideAStopReadAloneIsTheComma) {
  for (const bool footUp : {false, true}) {
    EXPECT_EQ(AfterCommaTailRule(true, footUp), "Acme Co.,Ltd") << footUp;
    EXPECT_EQ(AfterCommaTailRule(false, footUp), "Acme Co. Ltd") << footUp;  // a blank: printed so
  }
}

// "Acme Co" (or text) on a page block of 200 (or width) x 60 (rows from the
// top, or from the foot with `footUp`): capitals 20 high standing on row 40
// (row 19 from the foot), small letters 14 high, 14 columns apart; `ink` is
// drawn right after the last letter (0: nothing, 1: a stop's dot on the
// foot, 2: a tall stroke).
std::string AfterStopRule(int ink, bool footUp, int code = 10, const std::u16string& text = u"Acme Co",
                          int width = 200) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  std::vector<uint8_t> page(static_cast<size_t>(width) * 60, 255);
  auto row = [footUp](int fromTop) { return footUp ? 59 - fromTop : fromTop; };
  r->count = 1;
  r->FieldCode[0] = code;
  for (size_t k = 0; k < text.size(); ++k) {
    r->text[0][k] = text[k];
    const bool capital = text[k] >= u'A' && text[k] <= u'Z';
    const int h = capital ? 20 : 14, top = 40 - h;
    r->charRect[0][k] = SlotRect{10 + 14 * static_cast<int>(k), footUp ? row(39) : top, 12, h};
  }
  const int after = 10 + 14 * static_cast<int>(text.size() - 1) + 12 + 2;  // two columns after the last letter
  for (int x = after; x < after + 4 && x < width; ++x) {
    for (int y = 36; y < 40 && ink == 1; ++y) page[static_cast<size_t>(row(y)) * width + x] = 0;
    for (int y = 20; y < 40 && ink == 2; ++y) page[static_cast<size_t>(row(y)) * width + x] = 0;
  }
  r->blockCount = 1;
  r->block[0] = ResultBlock{0, 0, width, 60, page.data()};
  RestoreStopAfterCompanyWord(r.get());
  return Utf8(SlotText(r.get(), 0));
}

TEST(RestoreStopAfterCompanyWord, AStopThePageShowsAfterCoIsPutBack) {
  for (const bool footUp : {false, true}) {
    EXPECT_EQ(AfterStopRule(1, footUp), "Acme Co.") << footUp;
    EXPECT_EQ(AfterStopRule(0, footUp), "Acme Co") << footUp;   // no ink: printed so
    EXPECT_EQ(AfterStopRule(2, footUp), "Acme Co") << footUp;   // a letter's stroke
    EXPECT_EQ(AfterStopRule(1, footUp, 13), "Acme Co") << footUp;  // a note
  }
  RestoreStopAfterCompanyWord(nullptr);
}

TEST(RestoreStopAfterCompanyWord, AStopPastTheBlockEndFollowsTheNamesOtherStop) {
  // "Ltd" ends at column 176: a block 178 wide leaves its stop's place out.
  struct Case {
    std::u16string text;
    int width;
    std::string want;
  };
  const Case kCases[] = {
      {u"Acme Co.,Ltd", 178, "Acme Co.,Ltd."},
      {u"Acme Co.,Ltd", 200, "Acme Co.,Ltd"},  // the page shows no stop
      {u"Acme Co,Ltd", 178, "Acme Co,Ltd"},    // no other stop to follow
  };
  for (const Case& c : kCases) {
    for (const bool footUp : {false, true}) {
      EXPECT_EQ(AfterStopRule(0, footUp, 10, c.text, c.width), c.want) << c.want << footUp;
    }
  }
}

TEST(KeepFirstReadingsClosingStop, TheStopTheFirstReadingHadIsPutBack) {
  struct Case {
    std::u16string first;   // the first step's reading
    std::u16string second;  // the second reading
    int code;
    std::string after;
  };
  const Case kCases[] = {
      {u"Sample Pacific Inc. ", u"Sample Pacific Inc", 10, "Sample Pacific Inc."},
      {u"SAMPLE RIVER CORP. ", u"SAMPLE RIVER CORP,", 10, "SAMPLE RIVER CORP."},  // read as a comma
      {u"Sample Trading Co., Ltd. ", u"Sample Trading Co., Ltd ", 10, "Sample Trading Co., Ltd."},
      {u"Sample Labs Inc ", u"Sample Labs Inc", 10, "Sample Labs Inc"},        // no stop read first
      {u"Sample Pacific Inc. ", u"Sample Pacific Inc.", 10, "Sample Pacific Inc."},
      {u"Sample Pacific Inc. ", u"Sample Pacific Group", 10, "Sample Pacific Group"},
      {u"Sample Pacific Inc. ", u"Sample Pacific Inc", 13, "Sample Pacific Inc"},  // a note is left
      {u"Sample Lumen Limited. ", u"Sample Lumen Limited", 10, "Sample Lumen Limited"},  // no abbreviation
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> first(c.first.begin(), c.first.end());
    const bool stop = ClosesWithStoppedCompanyWord(first.data(), static_cast<int>(first.size()));
    auto r = std::make_unique<RecognitionResult>();
    testsupport::FillBoxedSlots(r.get(), {testsupport::BoxedSlot{c.second, c.code, SlotRect{10, 10, 400, 30}}});
    if (stop) KeepFirstReadingsClosingStop(r.get(), 3);
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.after) << Utf8(c.first);
  }
  EXPECT_FALSE(ClosesWithStoppedCompanyWord(nullptr, 3));
  KeepFirstReadingsClosingStop(nullptr, 3);
}

}  // namespace
}  // namespace engine
