/*
 * Checks the clean-up of recognised card fields: correcting text by field type, joining and
 * splitting slots, clamping boxes and finding a name. All steps work in place on one
 * RecognitionResult, whose slots hold a text, a box for each character, a slot box and a field
 * code. A test resets the record, adds slots from index 3 on, runs one step and reads the slots
 * back by index. Texts and boxes are checked together in many tests, because a step that changes
 * the length of a text must also move its character boxes.
 */
#include "engine/fields/second_pass/field_cleanup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// The test framework builds a new object for each test and runs SetUp before its body.
// Table-driven tests call SetUp again for each row, so slots of earlier rows cannot be joined to
// or compared with the current one.
class FieldCleanupTest : public ::testing::Test {
 protected:
  // The order matters: the bytes are wiped first, then ClearRecognitionResult sets its own start
  // values, and the count is set last. With a count of 3 the first added slot has index 3, and
  // slots 0 to 2 are present but empty.
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 3;
  }
  // Adds a slot with text, code and box; every character gets a box of
  // width w / length along the slot.
  int Add(const std::u16string& text, int code, SlotRect rect = {100, 100, 400, 40}) {
    const int i = r_->count++;
    const int n = static_cast<int>(text.size());
    for (int k = 0; k < n; ++k) {
      // No terminator is written here; the text ends because SetUp has zeroed the rest of the row.
      // Adding to a slot of a record that was not reset could leave old characters behind the new
      // ones.
      r_->text[i][k] = text[k];
      r_->charInfo[i][k] = 80;
      // The division rounds down: seven characters in 400 pixels get 57 each, and the last pixel
      // belongs to no character.
      const int cw = n > 0 ? rect.w / n : 0;
      r_->charRect[i][k] = SlotRect{rect.x + k * cw, rect.y, cw, rect.h};
    }
    r_->FieldCode[i] = code;
    r_->rect[i] = rect;
    return i;
  }
  std::string Text(int i) { return Utf8(SlotText(r_.get(), i)); }
  // Cleans an e-mail slot beside a web slot; returns the e-mail slot's index.
  int CleanEmailBesideWeb(const std::u16string& email, const std::u16string& web) {
    // Resets the whole record, so slot indices from before the call no longer count. The e-mail
    // becomes slot 3, the web address slot 4 on a line below.
    SetUp();
    const int i = Add(email, 7);
    Add(web, 8, {100, 200, 400, 40});
    CleanFieldsByType(r_.get());
    return i;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

// The field codes can be read from the rows: 3 to 6 are kinds of phone number, 7 e-mail, 8 web, 9
// title, 10 company, 11 address and 13 a note. A row may expect another code, since the clean-up
// can also move a text to another field.
TEST_F(FieldCleanupTest, CleanFieldsByTypeByKind) {
  struct Case {
    const char* name;
    std::u16string text;
    int code;
    std::u16string after;
    int codeAfter;
  };
  // A leading country code gets its plus only when the whole number fits it. 617-555-0123 and
  // 6543-2109 open with 61 and 65, which are calling codes too, and 8640 3039 opens with 86, yet
  // all three stay as they are.
  const Case kCases[] = {
      {"fax with 86 gets a plus", u"86-755-88881234", 5, u"+86-755-88881234", 5},
      {"a whole number with 81 gets a plus", u"81-3-1234-5678", 3, u"+81-3-1234-5678", 3},
      {"a whole mobile with 84 gets a plus", u"84912345678", 6, u"+84912345678", 6},
      {"a North American number stays", u"617-555-0123", 3, u"617-555-0123", 3},
      {"a local number stays", u"6543-2109", 3, u"6543-2109", 3},
      {"a local number opening with 86 stays", u"8640 3039", 6, u"8640 3039", 6},
      {"telephone loses trailing letters", u"0755-88881234ext", 4, u"0755-88881234", 4},
      {"phone without digits emptied", u"Tel", 3, u"", 3},
      {"web label cut at its colon, the scheme kept", u"Web: HTTP://www.Acme.com", 8, u"http://www.acme.com", 8},
      {"web label cut at the last colon", u"Web: Site: www.Acme.com", 8, u"www.acme.com", 8},
      // a colon after "www." and a host label is a mark read inside the host
      {"a colon inside the host is dropped", u"www.Acme.:co.jp", 8, u"www.acme.co.jp", 8},
      {"a colon inside the host after a scheme", u"http://www.acme:.com", 8, u"http://www.acme.com", 8},
      {"a label colon before www still cuts", u"URL:www.acme.com", 8, u"www.acme.com", 8},
      // "en" is no top-level domain: after a generic one it is the country code cn.
      {"web host ending com.en", u"www.acme.com.en/en", 8, u"www.acme.com.cn/en", 8},
      {"e-mail host ending net.en", u"li@acme.net.en", 7, u"li@acme.net.cn", 7},
      {"a first label en stays", u"en.acme.com", 8, u"en.acme.com", 8},
      {"a host ending en alone stays", u"li@acme.en", 7, u"li@acme.en", 7},
      {"e-mail label cut", u"E-mail:Wang@Acme.com", 7, u"wang@acme.com", 7},
      {"e-mail without at sign emptied", u"wang.acme.com", 7, u"", 7},
      {"e-mail with four at signs emptied", u"a@b@c@d@e", 7, u"", 7},
      {"e-mail with two at signs", u"x@wang@acme.com", 7, u"wang@acme.com", 7},
      {"space left by a label letter goes", u" Wang@acme.com", 7, u"wang@acme.com", 7},
      {"company ending in road is an address", u"深圳科技园南路", 10, u"深圳科技园南路", 11},
      {"company with 公司 stays", u"深圳市华科有限公司", 10, u"深圳市华科有限公司", 10},
      {"market stays a company", u"南山区农产品市场", 10, u"南山区农产品市场", 10},
      {"leading at sign makes a note", u"@acme", 10, u" acme", 13},
      {"short note emptied", u"ab", 13, u"", 13},
      {"主管 inside makes a title", u"销售主管", 13, u"销售主管", 9},
      {"主管 at the start does not", u"主管部门", 13, u"主管部门", 13},
  };
  for (const Case& c : kCases) {
    // Every row starts on an empty record, because all slots share the same default box and an
    // e-mail slot is also compared with a web slot.
    SetUp();
    const int i = Add(c.text, c.code);
    CleanFieldsByType(r_.get());
    EXPECT_EQ(Text(i), Utf8(c.after)) << c.name;
    EXPECT_EQ(r_->FieldCode[i], c.codeAfter) << c.name;
  }
}

// An e-mail read beside a web address, and the e-mail after the clean-up.
struct EmailWebCase {
  const char* name;
  std::u16string email;
  std::u16string web;
  std::u16string after;
};

TEST_F(FieldCleanupTest, EmailHostCutShortIsCompletedFromTheWebSlot) {
  const EmailWebCase kCases[] = {
      {"a one-letter last part", u"li@acme.c", u"www.acme.cn", u"li@acme.cn"},
      {"after a generic part", u"li@acme.com.c", u"http://www.acme.com.cn", u"li@acme.com.cn"},
      {"a host without a stop", u"li@acmeconsult", u"www.acmeconsult.cn", u"li@acmeconsult.cn"},
      {"a whole host stays", u"li@acme.com", u"www.acme.com.cn", u"li@acme.com"},
      {"another host stays", u"li@sina.c", u"www.acme.cn", u"li@sina.c"},
      {"no letters of the name are filled in", u"li@acme", u"www.acmeconsult.cn", u"li@acme"},
      {"a cut part takes no further part", u"li@acme.c", u"www.acme.com.cn", u"li@acme.c"},
      {"a web address with a path", u"li@acme.c", u"www.acme.cn/en", u"li@acme.cn"},
      {"a scheme and a path", u"li@acme.com.c", u"https://www.acme.com.cn/cn/index.html", u"li@acme.com.cn"},
      {"a host without www. and a path", u"li@shop.acme.c", u"shop.acme.cn/about", u"li@shop.acme.cn"},
  };
  for (const EmailWebCase& c : kCases) {
    const int i = CleanEmailBesideWeb(c.email, c.web);
    EXPECT_EQ(Text(i), Utf8(c.after)) << c.name;
    const int n = static_cast<int>(c.after.size());
    // The completed text must still end in a zero unit at its new length.
    EXPECT_EQ(r_->text[i][n], 0) << c.name;
    // In the completed rows the last character was added by the clean-up, so it needs a box of its
    // own; a negative x would be the mark of a character without one.
    EXPECT_GE(r_->charRect[i][n - 1].x, 0) << c.name;
  }
  SetUp();  // without a web slot nothing changes
  const int i = Add(u"li@acme.c", 7);
  CleanFieldsByType(r_.get());
  EXPECT_EQ(Text(i), "li@acme.c");
}

TEST_F(FieldCleanupTest, EmailHostTakesAMarkItLostFromTheWebSlot) {
  // Only a hyphen or a full stop may come from the web host, and only at one place. It can replace
  // a letter (the o in "dongfangomedia") or be inserted ("acmeit" to "acme-it"). A different
  // letter, a second difference or a stop where the web host has a hyphen leaves the e-mail alone.
  const EmailWebCase kCases[] = {
      {"a hyphen read as a letter", u"li@dongfangomedia.com", u"www.dongfang-media.com", u"li@dongfang-media.com"},
      {"a lost full stop", u"li@acme-itcom.cn", u"www.acme-it.com.cn", u"li@acme-it.com.cn"},
      {"a lost hyphen", u"li@acmeit.com", u"www.acme-it.com", u"li@acme-it.com"},
      {"letters are never taken", u"li@acne.com", u"www.acme.com", u"li@acne.com"},
      {"two differences: left alone", u"li@acmeoitx.com", u"www.acme-it.com", u"li@acmeoitx.com"},
      {"another host: left alone", u"li@sina.com", u"www.acme-it.com", u"li@sina.com"},
      {"a stop is not turned into a hyphen", u"li@acme.it.com", u"www.acme-it.com", u"li@acme.it.com"},
      {"a web address with a path", u"li@acmeit.com", u"www.acme-it.com/en", u"li@acme-it.com"},
  };
  for (const EmailWebCase& c : kCases) {
    const int i = CleanEmailBesideWeb(c.email, c.web);
    EXPECT_EQ(Text(i), Utf8(c.after)) << c.name;
    // Inserting a mark makes the text one unit longer, so the boxes behind it have to move along.
    // The loop looks at all of them for a negative width.
    for (size_t k = 0; k < c.after.size(); ++k) {
      EXPECT_GE(r_->charRect[i][k].w, 0) << c.name;
    }
  }
}

TEST_F(FieldCleanupTest, SideBySideSlotsOfOneKindJoin) {
  // The first box ends at 300 and the second starts at 304, a gap of 4 pixels. The joined box runs
  // from 100 to 604, hence the width 504, and the text joins without a space.
  const int a = Add(u"Acme", 10, {100, 100, 200, 40});
  const int b = Add(u"Widgets", 10, {304, 100, 300, 40});
  MergeNeighbourSlots(r_.get());
  EXPECT_EQ(Text(a), "AcmeWidgets");
  EXPECT_EQ(r_->rect[a].w, 504);
  // The emptied slot keeps its index; no text and a box of zero size mark it as unused.
  EXPECT_EQ(Text(b), "");
  EXPECT_EQ(r_->rect[b].w, 0);
  EXPECT_EQ(r_->rect[b].h, 0);
}

TEST_F(FieldCleanupTest, PhoneSlotsNeverJoin) {
  // Same boxes as in the test above, so only the phone code keeps the two apart.
  const int a = Add(u"13800138000", 6, {100, 100, 200, 40});
  Add(u"13900139000", 6, {304, 100, 300, 40});
  MergeNeighbourSlots(r_.get());
  EXPECT_EQ(Text(a), "13800138000");
}

TEST_F(FieldCleanupTest, StackedAddressLinesJoinWithASpace) {
  const int upper = Add(u"88 Main Street", 11, {100, 100, 500, 40});
  // The upper line ends at y 140 and the lower begins at 145. The lower slot takes the result with
  // its own text in front, and its box becomes the union of both: x 100 to 600, y 100 to 185.
  const int lower = Add(u"Springfield", 11, {104, 145, 400, 40});
  MergeNeighbourSlots(r_.get());
  EXPECT_EQ(Text(lower), "Springfield 88 Main Street");
  EXPECT_EQ(Text(upper), "");
  EXPECT_EQ(r_->rect[lower].x, 100);
  EXPECT_EQ(r_->rect[lower].y, 100);
  EXPECT_EQ(r_->rect[lower].w, 500);
  EXPECT_EQ(r_->rect[lower].h, 85);
}

TEST_F(FieldCleanupTest, JoinedTextsStopAt199Units) {
  // Two texts of 150 units cannot fit together. Plain appending keeps 49 units of the second, and
  // joining with a space keeps 48, so both end at 199 with a b in the last place.
  const std::u16string full(150, u'a');
  for (int variant = 0; variant < 2; ++variant) {
    SetUp();
    const int a = Add(full, 11, {100, 100, 200, 40});
    const int b = Add(std::u16string(150, u'b'), 11, {300, 100, 200, 40});
    if (variant == 0) {
      AppendSlotText(r_.get(), a, b);
    } else {
      MergeSlotsWithSpace(r_.get(), a, b);
    }
    const std::u16string t = SlotText(r_.get(), a);
    EXPECT_EQ(t.size(), 199u) << variant;
    // A row has to keep one unit for the terminator, so index 199 must be zero.
    EXPECT_EQ(r_->text[a][199], 0) << variant;
    EXPECT_EQ(t[198], u'b') << variant;
    // The next slot is b itself, so a zero here shows both that b was emptied and that the long
    // text did not run over into it.
    EXPECT_EQ(r_->text[a + 1][0], 0) << variant;  // nothing written into the next slot
  }
}

TEST_F(FieldCleanupTest, PhoneTextsSplitOrCloseUpAtSpaces) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string first;
    std::u16string second;  // empty: no new slot
  };
  // The digits in the groups decide. 4 and 8 digits are taken as one number, 12 and 11 as two, and
  // 4 digits in all are too few for a phone number.
  const Case kCases[] = {
      {"two short groups close up", u"0755 88889999", u"075588889999", u""},
      {"two numbers split", u"075512345678 13800138000", u"075512345678", u"13800138000"},
      {"four digits emptied", u"12 34", u"", u""},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.text, 4, {100, 100, 600, 40});
    SplitPhoneNumbersAtSpaces(r_.get());
    EXPECT_EQ(Text(i), Utf8(c.first)) << c.name;
    if (c.second.empty()) {
      // SetUp leaves a count of 3 and Add makes it 4. A split appends its second number as slot 4
      // with the same field code; closing up adds nothing.
      EXPECT_EQ(r_->count, 4) << c.name;
    } else {
      ASSERT_EQ(r_->count, 5) << c.name;
      EXPECT_EQ(Text(4), Utf8(c.second)) << c.name;
      EXPECT_EQ(r_->FieldCode[4], 4) << c.name;
    }
  }
}

TEST_F(FieldCleanupTest, SplitBoxesStayNonNegativeWithSpaceBoxes) {
  // The characters keep the -1 boxes the block text gives spaces, and a space
  // removed earlier has left the boxes one place behind the units.
  const int i = Add(u"0755 123456789012 13800138000", 3, {100, 100, 700, 40});
  // The text has 29 units with spaces at 4 and 17. A removed space shifts units against boxes, so
  // a -1 box can end up at the edge of a number, which is why unit 18 gets one too.
  for (int k = 0; k < 30; ++k) {
    if (r_->text[i][k] == ' ') r_->charRect[i][k] = SlotRect{-1, -1, -1, -1};
  }
  r_->charRect[i][18] = SlotRect{-1, -1, -1, -1};  // the unit after the second space
  SplitPhoneNumbersAtSpaces(r_.get());
  ASSERT_EQ(r_->count, 5);
  EXPECT_EQ(Text(i), "0755123456789012");
  EXPECT_EQ(Text(4), "13800138000");
  // Both parts must lie within the original box, x 100 to 800. A left edge taken from a -1 box
  // would give -1 and fail the first check.
  for (int s : {i, 4}) {
    EXPECT_GE(r_->rect[s].x, 100) << s;
    EXPECT_GE(r_->rect[s].w, 0) << s;
    EXPECT_GE(r_->rect[s].h, 0) << s;
    EXPECT_LE(r_->rect[s].x + r_->rect[s].w, 800) << s;
  }
}

TEST_F(FieldCleanupTest, ClampSlotRectsKeepsBoxesOnThePage) {
  // The first box has a negative origin and size; the second is on the page but reaches past it,
  // to 1630 and 990.
  Add(u"abc", 13, {-5, -3, -1, -1});
  Add(u"def", 13, {1590, 950, 40, 40});
  EXPECT_EQ(ClampSlotRects(r_.get(), 1600, 960), 1);
  for (int s = 3; s < 5; ++s) {
    const SlotRect& q = r_->rect[s];
    EXPECT_GE(q.x, 0);
    EXPECT_GE(q.y, 0);
    EXPECT_GE(q.w, 0);
    EXPECT_GE(q.h, 0);
    EXPECT_LE(q.x + q.w, 1600);
    EXPECT_LE(q.y + q.h, 960);
    // Goes over the whole row, including the units behind the text that have no character.
    for (int k = 0; k < kSlotTextUnits; ++k) EXPECT_GE(r_->charRect[s][k].w, 0);
  }
  // From x 1590 only 10 pixels are left on a page 1600 wide.
  EXPECT_EQ(r_->rect[4].w, 10);
  // A null record and a page without width are refused with -5 instead of being clamped.
  EXPECT_EQ(ClampSlotRects(nullptr, 1600, 960), -5);
  EXPECT_EQ(ClampSlotRects(r_.get(), 0, 960), -5);
}

// A card turned a quarter has its boxes in the turned frame, rows wide and
// cols high: a line low on that frame keeps its height.
TEST_F(FieldCleanupTest, ClampSlotRectsToTextFrameTurnsThePageWithTheCard) {
  struct Case {
    int orientation;
    int wantY, wantH;
  };
  // At 90 and 270 the frame is 960 wide and 1600 high, so a box from y 1064 to 1092 fits
  // unchanged. At 0 and 180 the height is 960, so y is pulled back to 960 and no height remains.
  // In x the box ends at 188, inside both frames.
  const Case kCases[] = {{90, 1064, 28}, {270, 1064, 28}, {0, 960, 0}, {180, 960, 0}};
  for (const Case& c : kCases) {
    SetUp();
    Add(u"abc", 9, {3, 1064, 185, 28});
    EXPECT_EQ(ClampSlotRectsToTextFrame(r_.get(), 1600, 960, c.orientation), 1);
    EXPECT_EQ(r_->rect[3].x, 3) << c.orientation;
    EXPECT_EQ(r_->rect[3].y, c.wantY) << c.orientation;
    EXPECT_EQ(r_->rect[3].h, c.wantH) << c.orientation;
    EXPECT_EQ(r_->rect[3].w, 185) << c.orientation;
  }
}

TEST_F(FieldCleanupTest, ReplacePunctuationByType) {
  struct Case {
    std::u16string text;
    int code;
    std::u16string after;
  };
  // Most marks become a blank of the same length. In a phone text the opening bracket turns into a
  // blank and the closing one into a hyphen. In the company rows a matched pair of brackets stays,
  // while a lone opening one is read as the letter c. The same URL is kept under code 8 but loses
  // its colon and slashes under code 7.
  const Case kCases[] = {
      {u"(0755)8888*1234", 4, u" 0755-8888 1234"},
      {u"Acme (Asia) Ltd", 10, u"Acme (Asia) Ltd"},
      {u"Acme (Asia Ltd", 10, u"Acme cAsia Ltd"},
      {u"深圳市南山区, 科技园: A座", 11, u"深圳市南山区  科技园  A座"},
      // A mark between two Chinese characters is a stray stroke: it goes
      // and leaves no blank.
      {u"高新大道78号/时代中心16楼", 11, u"高新大道78号时代中心16楼"},
      {u"华科:电子/有限公司", 10, u"华科电子有限公司"},
      // Latin company, address and other texts keep what cards print.
      {u"Room 8, Tower: A", 11, u"Room 8, Tower: A"},
      {u"Acme Co., Ltd.", 10, u"Acme Co., Ltd."},
      {u"Head Office: 4-11-23, Tomida", 13, u"Head Office: 4-11-23, Tomida"},
      {u"TEL:03/5577", 13, u"TEL:03/5577"},
      {u"Tel: 0755*8888", 3, u"Tel  0755 8888"},
      // A web address keeps its scheme and path.
      {u"https://www.acme.com/en", 8, u"https://www.acme.com/en"},
      {u"https://www.acme.com/en", 7, u"https   www.acme.com en"},
      // A Latin address or other line keeps a unit number's sign; a '#'
      // before no digit, or in a Chinese or phone text, is still a blank.
      {u"12 Tower Road, #5-67 Acme Centre,", 11, u"12 Tower Road, #5-67 Acme Centre,"},
      {u"34 Mill Road, #12-08 Sample Plaza,", 13, u"34 Mill Road, #12-08 Sample Plaza,"},
      {u"Suite # 5, Acme Tower", 11, u"Suite   5, Acme Tower"},
      {u"7#27 Sample-machi", 11, u"7 27 Sample-machi"},
      {u"科技园#5栋", 11, u"科技园 5栋"},
      {u"0755#8888", 3, u"0755 8888"},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.text, c.code);
    ReplacePunctuationByType(r_.get());
    EXPECT_EQ(Text(i), Utf8(c.after)) << Utf8(c.text);
  }
}

TEST_F(FieldCleanupTest, NameFallbackTakesAShortChineseSlot) {
  // The two-character note is taken as the name and gets code 0; the longer company text keeps its
  // code.
  const int note = Add(u"王伟", 13);
  const int company = Add(u"深圳市华科有限公司", 10);
  ApplyNameFallback(r_.get());
  EXPECT_EQ(r_->FieldCode[note], 0);
  EXPECT_EQ(r_->FieldCode[company], 10);

  // Second part: slot 0 already holds a name, written straight into one of the three slots that
  // SetUp leaves empty. The fallback must then leave the note alone.
  SetUp();
  r_->text[0][0] = u'李';
  r_->text[0][1] = u'明';
  r_->FieldCode[0] = 0;
  const int other = Add(u"王伟", 13);
  ApplyNameFallback(r_.get());
  EXPECT_EQ(r_->FieldCode[other], 13);
}

TEST(IntervalsOverlapEnough, ByShareOfEachInterval) {
  struct Case {
    int a, na, b, nb, expected;
  };
  // Each interval is a start and a length. Shifted by 29, two intervals of 100 share 71 and pass;
  // shifted by 30 they share 70 and fail. Both shares must be large enough: 10 of 10 but only 10
  // of 100 fails, 90 of 100 and 90 of 90 passes. An empty interval never overlaps enough.
  const Case kCases[] = {
      {0, 100, 0, 100, 1}, {0, 100, 29, 100, 1}, {0, 100, 30, 100, 0},
      {0, 10, 0, 100, 0},  {0, 100, 10, 20, 0},  {0, 0, 0, 10, 0}, {0, 100, 5, 90, 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IntervalsOverlapEnough(c.a, c.na, c.b, c.nb), c.expected) << c.a << " " << c.na << " " << c.b << " " << c.nb;
  }
}

}  // namespace
}  // namespace engine
