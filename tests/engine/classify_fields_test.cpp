/*
 * Checks how the words of a card's text block are sorted into the slots of the recognition result:
 * name, titles, companies, addresses, numbers and notes. Most tests lay out words with boxes and
 * optional label hints, load the keywords, run ClassifyFields once, then read slot texts, codes
 * and the hints left on the words. The first three slots belong to the name, so other fields are
 * looked for from slot 3 on. The remaining tests call the single word checks and the slot writer
 * directly.
 */
#include "engine/fields/classify/classify_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fields/classify/block_words.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/classify/field_rules.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::BlockPartBuilder;
using testsupport::SlotText;
using testsupport::Utf8;
using testsupport::WordSpec;

// The slots from 3 on with a given code, as texts.
std::vector<std::u16string> SlotsWithCode(const RecognitionResult* r, int code) {
  // The search starts at 3 because slots 0 to 2 hold the whole, family and given name. A record
  // with a name and nothing else therefore gives an empty list.
  std::vector<std::u16string> out;
  for (int i = 3; i < r->count; ++i) {
    if (r->FieldCode[i] == code) out.push_back(SlotText(r, i));
  }
  return out;
}

// The keywords have to be loaded into the context before the words are judged. The WriteWordSlot
// tests call Build alone, as copying a word into a slot needs no keywords here.
RecognizerContext* BuildWithKeywords(BlockPartBuilder& b) {
  RecognizerContext* ctx = b.Build();
  InitFieldKeywords(ctx);
  return ctx;
}

TEST(ClassifyFields, FailsWithoutLines) {
  BlockPartBuilder b;
  RecognizerContext* ctx = BuildWithKeywords(b);
  // The context is valid but holds no line yet, so this must fail in the same way as a null
  // context.
  EXPECT_EQ(ClassifyFields(ctx), -1);
  EXPECT_EQ(ClassifyFields(nullptr), -1);
  ctx->textLineCount = 1;  // a line count without a line record
  EXPECT_EQ(ClassifyFields(ctx), -1);
  ctx->result = nullptr;
  EXPECT_EQ(ClassifyFields(ctx), -1);
}

TEST(ClassifyFields, LabelledNameFillsTheThreeNameSlots) {
  struct Case {
    const char* name;
    std::u16string word;
    std::u16string whole, family, given;
  };
  // A compound family name is split off only when a character is left for the given name: 欧阳明
  // gives 欧阳 and 明, while 欧阳 alone is cut into 欧 and 阳. In a Latin name the last word is the
  // family name and the words before it stay together as the given name.
  const Case kCases[] = {
      {"compound family name", u"欧阳明", u"欧阳明", u"欧阳", u"明"},
      {"compound family name in pieces", u"欧 阳 明", u"欧阳明", u"欧阳", u"明"},
      {"single family name", u"王小明", u"王小明", u"王", u"小明"},
      {"two characters of a compound only", u"欧阳", u"欧阳", u"欧", u"阳"},
      {"Latin name with a digit for a letter", u"J0hn Smith", u"John Smith", u"Smith", u"John"},
      {"Latin name with a middle name", u"Mary Ann Lee", u"Mary Ann Lee", u"Lee", u"Mary Ann"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    // The closing 0 is the label hint that marks the word as the name, so this test does not
    // depend on the search for an unlabelled name.
    b.Line().Word(c.word, 100, 100, 400, 160, 0);
    b.Line().Word(u"Example", 100, 300, 400, 340);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    const RecognitionResult* r = ctx->result;
    EXPECT_EQ(Utf8(SlotText(r, 0)), Utf8(c.whole)) << c.name;
    EXPECT_EQ(Utf8(SlotText(r, 1)), Utf8(c.family)) << c.name;
    EXPECT_EQ(Utf8(SlotText(r, 2)), Utf8(c.given)) << c.name;
    EXPECT_EQ(r->FieldCode[0], 0);
    // Slots run whole, family, given, but their codes run 0, 2, 1: slot 1 carries code 2 and slot
    // 2 carries code 1.
    EXPECT_EQ(r->FieldCode[1], 2);
    EXPECT_EQ(r->FieldCode[2], 1);
    EXPECT_EQ(r->rect[0].x, 100);
    // The slot takes the word's box as origin and size, so the width is 400 - 100 = 300.
    EXPECT_EQ(r->rect[0].w, 300);
    EXPECT_GE(r->count, 3);
  }
}

TEST(ClassifyFields, LabelledNameRepairsTheBlockText) {
  BlockPartBuilder b;
  b.Line().Word(u"J0hn Smith", 100, 100, 400, 160, 0);
  RecognizerContext* ctx = BuildWithKeywords(b);
  ASSERT_EQ(ClassifyFields(ctx), 1);
  // Unit 1 is the 0 of J0hn. The repair is written back to the shared block text and not just to
  // the slot, so whatever reads the word afterwards sees the letter.
  EXPECT_EQ(ctx->blockText[1], 'o');
}

TEST(ClassifyFields, DoctorLineOfThreePiecesIsTheName) {
  BlockPartBuilder b;
  b.Line().Word(u"Acme Widgets", 100, 100, 600, 140);
  // No word here carries a label hint. The line stands between two others, so its position as
  // first line cannot be what makes it the name, and the Dr. stays in the slot text.
  b.Line().Word(u"Dr. Jane Doe", 100, 300, 400, 360);
  b.Line().Word(u"Main Street", 100, 500, 400, 540);
  RecognizerContext* ctx = BuildWithKeywords(b);
  ASSERT_EQ(ClassifyFields(ctx), 1);
  EXPECT_EQ(Utf8(SlotText(ctx->result, 0)), "Dr. Jane Doe");
}

TEST(IsLatinTitleWord, MatchesTitlesDespiteOneMisreadLetter) {
  struct Case {
    std::u16string word;
    int size;
    int expected;
  };
  const Case kCases[] = {
      {u"Manaqer", 40, 1},        // one edit in seven letters, ends in 'r'
      {u"Manager", 40, 1},        {u"Sales Manager", 40, 1}, {u"Engineer", 40, 1},
      {u"Directeur", 40, 1},      {u"Enqineer", 40, 1},      {u"Banana", 40, 0},
      {u"Shenzhen", 40, 0},       {u"Scientist", 40, 1},
      {u"Scientise", 40, 0},      // one edit from scientist, but it must end in 't'
      {u"Supervisal", 40, 0},     // supervisor must end in 'r' or in -o?
      {u"Supervisar", 40, 1},     {u"Membel", 40, 1},        // member: -e? is enough
      {u"Manaqr", 30, 1},         // small print: two edits allowed
      {u"Manaqr", 40, 0},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    WordSpec s;
    // The print size is set directly because it changes how many edits are tolerated. Manaqr is
    // two edits from manager, a q for the g and a lost e: it passes at size 30 and fails at size
    // 40.
    s.text = c.word;
    s.size = c.size;
    b.Line().Word(s);
    RecognizerContext* ctx = BuildWithKeywords(b);
    EXPECT_EQ(IsLatinTitleWord(ctx, 0), c.expected) << Utf8(c.word);
  }
}

TEST(IsTitleWord, LtdOrIncNamesACompanyNotATitle) {
  struct Case {
    std::u16string word;
    int expected;
  };
  // Sales alone counts as a title, so it is the Ltd after it that turns the answer to 0. LtO shows
  // that a misread ending has the same effect.
  const Case kCases[] = {{u"Sales Ltd", 0}, {u"Sales LtO", 0}, {u"Sales", 1}, {u"销售经理", 1}, {u"业务员", 1},
                         {u"研发部", 1},     {u"北京", 0}};
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(c.word, 0, 0, 300, 40);
    RecognizerContext* ctx = BuildWithKeywords(b);
    EXPECT_EQ(IsTitleWord(ctx, 0), c.expected) << Utf8(c.word);
  }
}

TEST(ClassifyFields, TitlesAndCompaniesGetTheirSlots) {
  BlockPartBuilder b;
  b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
  b.Line().Word(u"Manaqer", 100, 250, 400, 290);
  b.Line().Word(u"Sales Ltd", 100, 400, 500, 440);
  RecognizerContext* ctx = BuildWithKeywords(b);
  ASSERT_EQ(ClassifyFields(ctx), 1);
  const RecognitionResult* r = ctx->result;
  // The tolerant title match does not rewrite the word, so the q of Manaqer is kept. The closing
  // blank is part of a Latin word's slot text.
  EXPECT_EQ(SlotsWithCode(r, 9), std::vector<std::u16string>{u"Manaqer "});
  EXPECT_EQ(SlotsWithCode(r, 10), std::vector<std::u16string>{u"Sales Ltd "});
  // Words are numbered across the block in the order they were added, with the name as word 0.
  // Classifying also leaves the chosen code on the word as its hint.
  EXPECT_EQ(b.word(1)->fieldHint, 9);
  EXPECT_EQ(b.word(2)->fieldHint, 10);
}

TEST(ClassifyFields, ChineseCompanyIsRepairedAndAddressPartsFollowIt) {
  BlockPartBuilder b;
  b.MostlyChinese(true);
  b.Line().Word(u"王伟", 100, 100, 300, 180);
  // The blank inside 公 司 must not hide the company ending, and it is gone from the slot text. The
  // second word has no label either; it stands on the same line to the right of the company and
  // becomes the address.
  b.Line().Word(u"深圳市华科有限公 司", 100, 300, 700, 340).Word(u"科技园南路8号", 750, 300, 1100, 340);
  RecognizerContext* ctx = BuildWithKeywords(b);
  ASSERT_EQ(ClassifyFields(ctx), 1);
  const RecognitionResult* r = ctx->result;
  EXPECT_EQ(Utf8(SlotText(r, 0)), "王伟");
  const auto companies = SlotsWithCode(r, 10);
  ASSERT_EQ(companies.size(), 1u);
  EXPECT_EQ(Utf8(companies[0]), "深圳市华科有限公司");
  EXPECT_EQ(SlotsWithCode(r, 11), std::vector<std::u16string>{u"科技园南路8号"});
}

TEST(ClassifyFields, UnlabelledNumbersByTheirDigits) {
  struct Case {
    const char* name;
    std::u16string word;
    int code;  // -1: no slot
    std::u16string text;
  };
  // An unlabelled number keeps its digits and loses its marks, so (0755)8888-1234 is stored as
  // 075588881234. A letter o counts as a zero between digits, at the end, or where it opens an
  // area code (o755 gives 0755), but it is dropped before a complete mobile number: o13800138000
  // gives 13800138000.
  const Case kCases[] = {
      {"11 digits starting 13", u"13800138000", 6, u"13800138000"},
      {"11 digits starting 15", u"15912345678", 6, u"15912345678"},
      {"country code and mobile", u"8613800138000", 6, u"8613800138000"},
      {"4+4+3 digits starting 0", u"0755 8888 123", 3, u"07558888123"},
      {"landline with marks", u"(0755)8888-1234", 3, u"075588881234"},
      {"too short after a trunk 0", u"075588881", -1, u""},
      {"too short after 00", u"008612345678", -1, u""},
      {"six digits", u"123456", -1, u""},
      {"misread zero between digits", u"189255275o3", 6, u"18925527503"},
      {"capital O between digits", u"1 8O84767544", 6, u"18084767544"},
      {"letter o before the digits", u"o13800138000", 6, u"13800138000"},
      {"letter o opening an area code", u"o755 8888 1234", 3, u"075588881234"},
      {"letter o closing the number", u"0755 8888 123o", 3, u"075588881230"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
    b.Line().Word(c.word, 100, 300, 600, 340);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    const RecognitionResult* r = ctx->result;
    // The word is marked as a number by its look even when its digits are too few for a slot, so
    // the hint is 3 in the cases without a slot too.
    EXPECT_EQ(b.word(1)->fieldHint, 3) << c.name;
    if (c.code < 0) {
      // Just the three name slots are left. Slot 3 was not filled, so the checks below must be
      // passed over.
      EXPECT_EQ(r->count, 3) << c.name;
      continue;
    }
    ASSERT_EQ(r->count, 4) << c.name;
    EXPECT_EQ(r->FieldCode[3], c.code) << c.name;
    EXPECT_EQ(Utf8(SlotText(r, 3)), Utf8(c.text)) << c.name;
    // A number slot has 0 as the info of its first character, whereas a word copied by
    // WriteWordSlot has a non-zero value there.
    EXPECT_EQ(r->charInfo[3][0], 0) << c.name;
  }
}

// A phone-like word whose label the label finder missed ("Mobiwe", "Fab")
// keeps the kind its letters name (NumberKindOfLabel), as a labelled word
// does; a word no label spells stays a landline typed by its digits.
TEST(ClassifyFields, UnlabelledNumberKeepsTheKindOfItsMisreadLabel) {
  struct Case {
    const char* name;
    std::u16string word;
    int code;
    int label;  // numberLabel
    std::u16string text;
  };
  // The letters choose the kind unless the digits are plainly a mobile number. Fab: 13800138000 is
  // stored with code 6 while its numberLabel stays 5, so the two fields can differ. Kobe resembles
  // no label closely enough, so that number keeps code 3 and has no label.
  const Case kCases[] = {
      {"misread mobile label", u"Mobiwe . +bt . -79900-9091", 6, 6, u"799009091"},
      {"misread mobile label with a colon", u"Mobiwe: 0312 884 905", 6, 6, u"0312884905"},
      {"misread fax label", u"Fab: 0312 884 905", 5, 5, u"0312884905"},
      {"mobile by its digits whatever the label", u"Fab: 13800138000", 6, 5, u"13800138000"},
      {"place word before the number", u"Kobe 0312884905", 3, kNoNumberLabel, u"0312884905"},
      {"no label", u"0312 884 905", 3, kNoNumberLabel, u"0312884905"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
    b.Line().Word(c.word, 100, 300, 800, 340);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    const RecognitionResult* r = ctx->result;
    ASSERT_EQ(r->count, 4) << c.name;
    EXPECT_EQ(r->FieldCode[3], c.code) << c.name;
    EXPECT_EQ(r->numberLabel[3], c.label) << c.name;
    EXPECT_EQ(Utf8(SlotText(r, 3)), Utf8(c.text)) << c.name;
  }
}

// A phone-like line with too few digits for a number gets no slot, unless it
// opens with a house number before its place word: that line keeps a slot
// for the address rules.
TEST(ClassifyFields, HouseNumberLineTooShortForANumberKeepsASlot) {
  struct Case {
    const char* name;
    std::u16string word;
    bool kept;
  };
  // The first two cases have a place word after the hyphenated digits. Digits alone give the
  // address rules nothing to use, and ext belongs to a telephone number, so neither of the last
  // two keeps a slot.
  const Case kCases[] = {
      {"a house number and its place word", u"8-20-2 Sumo", true},
      {"blanks beside its hyphens", u"3 - 27 - 16 Sumo,", true},
      {"digits alone", u"8-20-2", false},
      {"an extension word after them", u"12-34 ext", false},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
    b.Line().Word(u"Sales Manager", 100, 300, 500, 340);
    b.Line().Word(c.word, 100, 700, 600, 740);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    const RecognitionResult* r = ctx->result;
    // The slot is found by its text and not by its code, as this test leaves open which code the
    // line is given. The closing blank of a Latin slot is cut off before comparing.
    int found = 0;
    for (int i = 3; i < r->count; ++i) {
      std::u16string text = SlotText(r, i);
      while (!text.empty() && text.back() == u' ') text.pop_back();
      found += text == c.word ? 1 : 0;
    }
    EXPECT_EQ(found, c.kept ? 1 : 0) << c.name;
  }
}

// A number after a tax number's label is a note with its label, not a
// telephone; the same digits without the label stay a number.
TEST(ClassifyFields, TaxNumbersStayNotes) {
  struct Case {
    const char* name;
    std::u16string word;
    int code;
    std::u16string text;
  };
  // A note keeps the word as printed, with its label and blanks, while a number is reduced to its
  // digits. Taxi shows that the label has to match as a whole word: its first three letters are
  // not enough, so those digits stay a landline.
  const Case kCases[] = {
      {"tax code", u"Tax code: 0312884905", 13, u"Tax code: 0312884905 "},
      {"VAT number in capitals", u"VAT NO. 0312 884 905", 13, u"VAT NO. 0312 884 905 "},
      {"GST number", u"gst 0312884905", 13, u"gst 0312884905 "},
      {"no label", u"0312884905", 3, u"0312884905"},
      {"a longer word starting with the label's letters", u"Taxi 0312884905", 3, u"0312884905"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
    b.Line().Word(u"Manaqer", 100, 250, 400, 290);
    b.Line().Word(u"Sales Ltd", 100, 400, 500, 440);
    b.Line().Word(c.word, 100, 500, 900, 540);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    EXPECT_EQ(SlotsWithCode(ctx->result, c.code), std::vector<std::u16string>{c.text}) << c.name;
    // The company stands right above the number line and must keep its own text in each case,
    // whether the line below becomes a note or a number.
    EXPECT_EQ(SlotsWithCode(ctx->result, 10), std::vector<std::u16string>{u"Sales Ltd "}) << c.name;
  }
}

TEST(ClassifyFields, LabelledWordsKeepTheValueAfterTheLabel) {
  struct Case {
    const char* name;
    std::u16string word;
    // The hint is the kind named by the label; the code is the kind finally stored. The digits can
    // change it: under hint 4, a mobile number becomes 6, six digits become 12 and five digits
    // become 13.
    int hint;
    int code;
    std::u16string text;
  };
  // Labelled numbers lose the label and the blanks but keep their hyphens, brackets and a leading
  // plus, unlike unlabelled ones. Eleven digits starting 13, 15 or 18 make a mobile, also after
  // +86, but +86 10 6802 3770 leaves ten digits and stays a telephone. For Japan the 90 after the
  // country code counts as mobile only with the plus: +81 90 2754 8163 gets code 6 and 81 90 2754
  // 8163 keeps 4.
  const Case kCases[] = {
      {"fax with area code", u"Fax: (0755)8888-1234", 5, 5, u"(0755)8888-1234"},
      {"telephone of six digits", u"Tel: 518000", 4, 12, u"518000"},
      {"telephone that is a mobile", u"Tel: 13800138000", 4, 6, u"13800138000"},
      {"mobile with country code", u"Mobile: +86 13800138000", 6, 6, u"+8613800138000"},
      {"e-mail lower-cased", u"Email: Wang@Example.COM", 7, 7, u"wang@example.com"},
      {"short phone text", u"Tel: 12345", 4, 13, u"12345"},
      {"telephone that is a mobile starting 18", u"Tel: 189-4371-8728", 4, 6, u"189-4371-8728"},
      {"landline that is a mobile starting 15", u"Tel: +86 15912345678", 3, 6, u"+8615912345678"},
      {"ten digits starting 1 stay a telephone", u"Tel: 1890437187", 4, 4, u"1890437187"},
      {"Beijing landline with country code stays", u"Tel: +86 10 6802 3770", 4, 4, u"+861068023770"},
      {"spaces beside a hyphen go", u"Tel: +81 - 742 - 55 - 2816", 4, 4, u"+81-742-55-2816"},
      {"a label's colon before a country code stays a colon", u"Tel: 81 3 4827 1593", 4, 4, u"81348271593"},
      {"a colon before a national number stays a colon", u": 03 4827 1593", 3, 3, u"0348271593"},
      {"misread zero in a labelled mobile", u"Mobile: 189255275o3", 6, 6, u"18925527503"},
      {"misread zero opening an area code", u"Fax: o574-94993967", 5, 5, u"0574-94993967"},
      {"misread zero opening an area code in brackets", u"Fax: (o574)94993967", 5, 5, u"(0574)94993967"},
      {"letter o before a mobile number", u"Mobile: o13800138000", 6, 6, u"13800138000"},
      {"misread zero closing a mobile number", u"Mobile: 131-3543-101o", 6, 6, u"131-3543-1010"},
      {"Japanese mobile in international form", u"Tel: +81 90 2754 8163", 4, 6, u"+819027548163"},
      {"Japanese landline in international form", u"Tel: +81 3 4827 1593", 4, 4, u"+81348271593"},
      {"Korean mobile in international form", u"Tel: +82-10-1234-5678", 4, 6, u"+82-10-1234-5678"},
      {"Japanese mobile prefix without the '+' stays", u"Tel: 81 90 2754 8163", 4, 4, u"819027548163"},
      {"Japanese mobile after a mark read as a digit", u"0+81 90 2754 8163", 3, 6, u"+819027548163"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
    b.Line().Word(c.word, 100, 300, 900, 340, c.hint);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    const RecognitionResult* r = ctx->result;
    // The name takes three slots and the number exactly one, so a label split off into a slot of
    // its own would show up here.
    ASSERT_EQ(r->count, 4) << c.name;
    EXPECT_EQ(r->FieldCode[3], c.code) << c.name;
    EXPECT_EQ(Utf8(SlotText(r, 3)), Utf8(c.text)) << c.name;
  }
}

// A 1 before a North American area code in brackets is the country code
// whose '+' was lost: it gets the '+' back. A digit before any other
// bracketed group is a stray cell (a pictogram read as a digit) and goes.
TEST(ClassifyFields, CodeOneBeforeABracketedAreaCodeGetsItsPlus) {
  struct Case {
    const char* name;
    std::u16string word;
    int hint;
    int code;
    std::u16string text;
  };
  // The first two cases have a 1, a three-digit area code opening with 2 to 9, and seven more
  // digits, which is the North American form. Each later case breaks one part of it: 0755 opens
  // with 0, 155 opens with 1, 5555-0142 has eight digits, and 7 is not the country code. There the
  // leading digit is dropped and no plus is added.
  const Case kCases[] = {
      {"fax", u"Fax: 1 (415) 555-0142", 5, 5, u"+1(415)555-0142"},
      {"telephone, blanks between the groups", u"Tel: 1 (212) 555 0198", 4, 4, u"+1(212)5550198"},
      {"an area code opening 0: a stray cell", u"Tel: 1 (0755) 8888-1234", 4, 4, u"(0755)8888-1234"},
      {"an area code opening 1: a stray cell", u"Fax: 1 (155) 555-0142", 5, 5, u"(155)555-0142"},
      {"eight digits after the area code: a stray cell", u"Fax: 1 (415) 5555-0142", 5, 5, u"(415)5555-0142"},
      {"another digit before the bracket", u"Fax: 7 (415) 555-0142", 5, 5, u"(415)555-0142"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
    b.Line().Word(c.word, 100, 300, 900, 340, c.hint);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    const RecognitionResult* r = ctx->result;
    ASSERT_EQ(r->count, 4) << c.name;
    EXPECT_EQ(r->FieldCode[3], c.code) << c.name;
    EXPECT_EQ(Utf8(SlotText(r, 3)), Utf8(c.text)) << c.name;
  }
}

// A labelled number whose word ends after its area code in brackets takes in
// the rest of the number, the next word on the same row; a word on another
// row, a word of its own label, or a value holding more than the area code
// is left alone.
TEST(ClassifyFields, AreaCodeWordTakesInTheRestOfTheNumberOnItsRow) {
  struct Case {
    const char* name;
    std::u16string first, second;
    // The second word is as tall as the first, 40 rows, so moving its top from 300 to 400 puts it
    // wholly on another row.
    int secondY;  // top of the second word; the first stands on 300 .. 340
    std::u16string telephone;  // the telephone slot's text
  };
  // (0551) holds only an area code, so it can take in 2945 6284 and become (0551)29456284. In the
  // last case the value already has 2945 after the bracket, so it is stored as it stands and 6284
  // 1234 is not added.
  const Case kCases[] = {
      {"the rest on the same row", u"Tel: (0551)", u"2945 6284", 300, u"(0551)29456284"},
      {"the rest on the next row", u"Tel: (0551)", u"2945 6284", 400, u""},
      {"a word with a label of its own", u"Tel: (0551)", u"F: 2945 6284", 300, u""},
      {"more than the area code", u"Tel: (0551) 2945", u"6284 1234", 300, u"(0551)2945"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
    b.Line().Word(c.first, 100, 300, 400, 340, 4);
    b.Line().Word(c.second, 420, c.secondY, 700, c.secondY + 40);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    const std::vector<std::u16string> telephones = SlotsWithCode(ctx->result, 4);
    // An area code alone is too short for a number, so when nothing is joined no telephone slot is
    // expected at all.
    if (c.telephone.empty()) {
      EXPECT_TRUE(telephones.empty()) << c.name;
    } else {
      EXPECT_EQ(telephones, std::vector<std::u16string>{c.telephone}) << c.name;
    }
  }
}

TEST(ClassifyFields, WordsBesideANumberAreAddresses) {
  BlockPartBuilder b;
  b.Line().Word(u"J0hn Smith", 100, 100, 500, 170, 0);
  // The street has neither a label nor a Chinese place character; sharing its line with a labelled
  // telephone is what makes it an address.
  b.Line().Word(u"88 Main Street", 100, 300, 500, 340).Word(u"Tel: 075588881234", 600, 300, 1000, 340, 4);
  RecognizerContext* ctx = BuildWithKeywords(b);
  ASSERT_EQ(ClassifyFields(ctx), 1);
  const RecognitionResult* r = ctx->result;
  // This address text has no closing blank, unlike the Latin title, company and note slots.
  EXPECT_EQ(SlotsWithCode(r, 11), std::vector<std::u16string>{u"88 Main Street"});
  EXPECT_EQ(SlotsWithCode(r, 4), std::vector<std::u16string>{u"075588881234"});
}

// A company cut at its bracket into two words side by side is one company;
// a bracketed word far from it, or on another row, stays apart.
TEST(ClassifyFields, CompanyCutAtItsBracketIsJoined) {
  struct Case {
    const char* name;
    int leftX1, leftY0;  // the right end and top of the part before the bracket
    std::u16string company;
  };
  // The part after the bracket starts at column 716. A left part ending at 690 leaves a gap of 26
  // columns and is joined; one ending at 300 leaves 416 and is not. With its top at 300 the left
  // part ends at row 380, above the other part's top at 510, so the close columns do not count.
  const Case kCases[] = {
      {"side by side", 690, 500, u"永盛建筑工程(郑州)股份有限公司"},
      {"far apart", 300, 500, u")股份有限公司"},
      {"on another row", 690, 300, u")股份有限公司"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(u"王伟", 100, 100, 300, 170, 0);
    b.Line().Word(u"永盛建筑工程(郑州", 10, c.leftY0, c.leftX1, c.leftY0 + 80);
    // The two parts are added as separate lines, so the join has to work across text lines and not
    // just between neighbours on one line.
    b.Line().Word(u")股份有限公司", 716, 510, 1150, 580);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    // at(0) throws when no company slot exists, which fails the test instead of reading past the
    // end of the list.
    EXPECT_EQ(Utf8(SlotsWithCode(ctx->result, 10).at(0)), Utf8(c.company)) << c.name;
  }
}

TEST(ReadsAsPlace, ThreeKindsOfPlaceWordsAndNoCompanyEnding) {
  struct Case {
    std::u16string text;
    int expected;
  } const kCases[] = {
      {u"郑州市二七区高新大熜78谬时代中心16楼", 1},  // misread, yet city, district, floor
      {u"重庆市南岸区东风路811号", 1},
      {u"广东省深圳市福田区", 1},
      {u"深圳市海通路桥有限公司", 0},                 // a company naming its city and trade
      {u"成都市科技集团", 0},
      {u"市场部经理", 0},                             // one kind only
      {u"北京市东城区", 0},                           // two kinds
      {u"市区路", 0},                                 // too short
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ReadsAsPlace(reinterpret_cast<const uint16_t*>(c.text.data()), 0, static_cast<int>(c.text.size())),
              c.expected)
        << Utf8(c.text);
  }
}

// An unlabelled Chinese line of place words is the address, though no
// number shares its line.
TEST(ClassifyFields, UnlabelledPlaceLineIsTheAddress) {
  BlockPartBuilder b;
  b.Line().Word(u"王伟", 100, 100, 300, 170, 0);
  b.Line().Word(u"武汉市江汉区建设路271号", 100, 300, 700, 340);
  // 市场部经理 opens with 市 as well, but one place character does not make an address. The check below
  // expects a list of exactly one, so this line must not appear in it.
  b.Line().Word(u"市场部经理", 100, 400, 400, 440);
  RecognizerContext* ctx = BuildWithKeywords(b);
  ASSERT_EQ(ClassifyFields(ctx), 1);
  EXPECT_EQ(SlotsWithCode(ctx->result, 11), std::vector<std::u16string>{u"武汉市江汉区建设路271号"});
}

TEST(ClassifyFields, FindsTheNameWithoutALabel) {
  struct Line {
    std::u16string word;
    int y0, y1;
  };
  struct Case {
    const char* name;
    bool chinese;
    std::vector<Line> lines;
    std::u16string whole;
    std::vector<std::u16string> titles;
  };
  // With no label, the name is found from height, length and the words around it. 王伟 is 80 rows
  // high against 40 for the lines below. 王 明 销售经理 is one word that must be cut in two, giving the
  // name 王明 without its blank and the title 销售经理. The 博士 after 张三丰 is not cut off as a title but
  // stays in the name slot.
  const Case kCases[] = {
      {"name above a title", false, {{u"John Smith", 100, 160}, {u"Sales Manager", 250, 290}}, u"John Smith",
       {u"Sales Manager "}},
      {"largest short Chinese word", true,
       {{u"王伟", 100, 180}, {u"深圳市华科电子", 250, 290}, {u"南山区科技园", 350, 390}}, u"王伟",
       {u"深圳市华科电子"}},  // without a title word, the line after the name is taken as the title
      {"name and title in one word", true, {{u"王 明 销售经理", 100, 150}, {u"深圳市华科电子", 250, 290}}, u"王明",
       {u"销售经理"}},
      {"large name with a doctorate", true, {{u"张三丰 博士", 100, 160}, {u"深圳市华科电子", 250, 290}},
       u"张三丰博士", {u"深圳市华科电子"}},
      {"one marked Latin line", false, {{u"Jane Mary Doe", 100, 160}, {u"Acme", 250, 290}}, u"Jane Mary Doe", {u"Acme "}},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.MostlyChinese(c.chinese);
    for (const Line& l : c.lines) b.Line().Word(l.word, 100, l.y0, 500, l.y1);
    RecognizerContext* ctx = BuildWithKeywords(b);
    ASSERT_EQ(ClassifyFields(ctx), 1) << c.name;
    EXPECT_EQ(Utf8(SlotText(ctx->result, 0)), Utf8(c.whole)) << c.name;
    // The whole list is compared, so an extra title slot fails the case just as a missing one
    // does.
    EXPECT_EQ(SlotsWithCode(ctx->result, 9), c.titles) << c.name;
  }
}

TEST(ClassifyFields, LargerWordBesideATitleIsTheName) {
  BlockPartBuilder b;
  b.MostlyChinese(true);
  // The two words share one line and the same bottom row, 160, but the name is 60 rows high and
  // the title 40. The name must come out whole even though a title word stands on its line.
  b.Line().Word(u"王伟", 100, 100, 260, 160).Word(u"销售经理", 300, 120, 500, 160);
  b.Line().Word(u"深圳市华科有限公司", 100, 250, 600, 290);
  RecognizerContext* ctx = BuildWithKeywords(b);
  ASSERT_EQ(ClassifyFields(ctx), 1);
  const RecognitionResult* r = ctx->result;
  EXPECT_EQ(Utf8(SlotText(r, 0)), "王伟");
  EXPECT_EQ(Utf8(SlotText(r, 1)), "王");
  EXPECT_EQ(Utf8(SlotText(r, 2)), "伟");
  EXPECT_EQ(SlotsWithCode(r, 9), std::vector<std::u16string>{u"销售经理"});
  EXPECT_EQ(SlotsWithCode(r, 10), std::vector<std::u16string>{u"深圳市华科有限公司"});
}

TEST(IsCompanyWord, RepairsMisreadCompanyEndings) {
  struct Case {
    std::u16string word;
    int expected;
    std::u16string text;  // the word's block text afterwards, up to its last unit
  };
  // Repairs keep the length of the text, so the offsets of later words stay valid. In 有 x 公 司 the
  // 限 goes into the blank after 有 and the x becomes a blank, which leaves two blanks before 公.
  // Universty is accepted despite its lost letter but is not rewritten, and a word that is refused
  // keeps its text.
  const Case kCases[] = {
      {u"深圳华科有 限 公 同", 1, u"深圳华科有 限 公 司"},
      {u"深圳华科有 x 公 司", 1, u"深圳华科有限  公 司"},
      {u"深圳华科郁 阳 公 司", 1, u"深圳华科有 限 公 司"},
      {u"北京广源科技有限责任公司", 1, u"北京广源科技有限责任公司"},
      {u"武汉星辰设备有限贵任公司", 1, u"武汉星辰设备有限责任公司"},
      {u"武汉星辰设备有限责仼公司", 1, u"武汉星辰设备有限责任公司"},
      {u"台北華科有限責任公司", 1, u"台北華科有限責任公司"},
      {u"北京大学", 1, u"北京大学"},
      {u"北京饭店", 1, u"北京饭店"},
      {u"北京朝阳", 0, u"北京朝阳"},
      {u"Acme LtO", 1, u"Acme LtD"},
      {u"Acme lnc", 1, u"Acme Inc"},
      {u"Tsinghua Universty", 1, u"Tsinghua Universty"},
      {u"Acme Widgets", 0, u"Acme Widgets"},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    b.Line().Word(c.word, 0, 0, 600, 40);
    RecognizerContext* ctx = BuildWithKeywords(b);
    EXPECT_EQ(IsCompanyWord(ctx, 0), c.expected) << Utf8(c.word);
    // The word's range in the block text runs two units past its printed characters, so 2 is taken
    // off: for 北京大学 the range is 6 units and the compared text is 4.
    std::u16string t(reinterpret_cast<const char16_t*>(ctx->blockText) + WordStart(ctx, 0),
                     WordEnd(ctx, 0) - WordStart(ctx, 0) - 2);
    EXPECT_EQ(Utf8(t), Utf8(c.text)) << Utf8(c.word);
  }
}

TEST(IsPhoneLikeRun, DigitsAndPhoneMarksFillingTheRun) {
  struct Case {
    std::u16string text;
    int expected;
  };
  // Blanks, brackets and a plus are allowed among the digits, but letters are not made up for by
  // the digits beside them: Room 12 and abcd123 both fail. An empty run is not a number either.
  const Case kCases[] = {{u"0755 8888 123", 1}, {u"+86(755)8888", 1}, {u"Room 12", 0}, {u"abcd123", 0}, {u"", 0}};
  for (const Case& c : kCases) {
    EXPECT_EQ(IsPhoneLikeRun(reinterpret_cast<const uint16_t*>(c.text.data()), 0, static_cast<int>(c.text.size())),
              c.expected)
        << Utf8(c.text);
  }
}

TEST(ClassifyFields, NeverWritesA29thSlot) {
  BlockPartBuilder b;
  b.Line().Word(u"J0hn Smith", 100, 10, 500, 70, 0);
  for (int i = 0; i < 30; ++i) {
    // Each line is 24 rows high and starts 28 below the last, which leaves 4 free rows between
    // them, so the notes stay separate lines.
    const int y = 100 + i * 28;
    b.Line().Word(u"note" + std::u16string(1, static_cast<char16_t>(u'a' + (i % 26))), 100, y, 300, y + 24);
  }
  RecognizerContext* ctx = BuildWithKeywords(b);
  ASSERT_EQ(ClassifyFields(ctx), 1);
  const RecognitionResult* r = ctx->result;
  // Thirty notes are offered, but the name takes 3 of the 28 slots, so 25 notes fit.
  EXPECT_EQ(r->count, 28);
  EXPECT_EQ(r->FieldCode[27], 13);
  // Slot 27 holds the 25th note, i = 24, whose letter is 'a' + 24 = 'y'. This shows that the slots
  // are filled in reading order and that later notes do not overwrite the last one.
  EXPECT_EQ(Utf8(SlotText(r, 27)), "notey ");
  EXPECT_EQ(b.word(27)->fieldHint, 13);  // the 26th note found no slot
  // A direct write into a full record writes nothing.
  EXPECT_EQ(WriteWordSlot(ctx, 27, 13), -1);
  EXPECT_EQ(r->count, 28);
}

TEST(WriteWordSlot, CopiesByTheSlotRules) {
  struct Case {
    const char* name;
    std::u16string word;
    int cjk;
    std::u16string text;
  };
  // The cjk flag of the word decides about its blanks: set, they are all dropped; clear, they are
  // kept and one closes the text. In the bracket case the blank after the opening bracket goes
  // too, while the one before it stays, giving Acme (Asia), Ltd. and a closing blank.
  const Case kCases[] = {
      {"Chinese word keeps no spaces", u"北京 市 朝阳区", 1, u"北京市朝阳区"},
      {"Latin word keeps its spaces", u"Room 8 Tower", 0, u"Room 8 Tower "},
      {"no space before closing marks", u"Acme ( Asia ) , Ltd .", 0, u"Acme (Asia), Ltd. "},
  };
  for (const Case& c : kCases) {
    BlockPartBuilder b;
    WordSpec s;
    s.text = c.word;
    s.cjk = c.cjk;
    s.x0 = 10;
    s.y0 = 20;
    s.x1 = 410;
    s.y1 = 60;
    b.Line().Word(s);
    RecognizerContext* ctx = b.Build();
    // The count is set by hand to pass over the three name slots. The writer fills the slot at
    // count, returns its index, 3, and raises the count to 4.
    ctx->result->count = 3;
    ASSERT_EQ(WriteWordSlot(ctx, 0, 11), 3) << c.name;
    const RecognitionResult* r = ctx->result;
    EXPECT_EQ(Utf8(SlotText(r, 3)), Utf8(c.text)) << c.name;
    EXPECT_EQ(r->FieldCode[3], 11);
    EXPECT_EQ(r->rect[3].x, 10);
    EXPECT_EQ(r->rect[3].y, 20);
    EXPECT_EQ(r->rect[3].w, 400);
    EXPECT_EQ(r->rect[3].h, 40);
    EXPECT_EQ(r->charInfo[3][0], 90);
    // The character's box is 39 high although the slot's box is 40, the difference of the word's y
    // values.
    EXPECT_EQ(r->charRect[3][0].h, 39);
    EXPECT_EQ(r->count, 4);
  }
}

TEST(WriteWordSlot, CutsALongWordAt199Units) {
  BlockPartBuilder b;
  std::u16string longWord;
  // 25 copies of 11 units make 275, well past the limit of 199.
  for (int i = 0; i < 25; ++i) longWord += u"abcdefghij ";
  WordSpec s;
  s.text = longWord;
  b.Line().Word(s);
  RecognizerContext* ctx = b.Build();
  // The count was not raised first, so the word goes into slot 0 and the call returns 0. That is a
  // slot index, not a failure, which is -1.
  ASSERT_EQ(WriteWordSlot(ctx, 0, 13), 0);
  EXPECT_EQ(SlotText(ctx->result, 0).size(), 199u);
  // The unit after the last one kept must be the closing zero, so a text row needs room for 200
  // units.
  EXPECT_EQ(ctx->result->text[0][199], 0);
}

}  // namespace
}  // namespace engine
