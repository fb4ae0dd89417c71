#include "engine/fields/second_pass/latin_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/field_line_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// Sorted, as the stored lists are.
const std::vector<std::u16string> kWords = {u"ACME",  u"DIRECTOR", u"GENERAL", u"HEAD",   u"LONG",
                                            u"MANAGER", u"MURAL", u"OFFICE", u"SECTION", u"TRADING"};

TEST(LooksLikeLatinPersonName, WordsOfLettersMostlyOutsideTheList) {
  testsupport::WordList words(kWords);
  struct Case {
    std::u16string text;
    bool name;
  };
  const Case kCases[] = {
      {u"DOAN QUANG LONG", true},       // one word of three listed
      {u"TAKESHI MURAl", true},         // capitals with a misread l; MURAL listed
      {u"Kenji Moriyama", true},
      {u"General Manager", false},      // a title: every word listed
      {u"Head Office", false},
      {u"Lumorra", false},              // one word
      {u"TAKESHI MURAI SATO ITO KAI", false},  // five words
      {u"Unit 1804 Penang", false},     // digits
      {u"J. Smith", false},             // marks and a one-letter word
      {u"takeshi murai", false},        // not capitalised
      {u"McDonald Smith", false},       // a capital inside a word
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    EXPECT_EQ(LooksLikeLatinPersonName(t.data(), static_cast<int>(t.size()), &words.lexicon), c.name)
        << Utf8(c.text);
  }
  const uint16_t general[] = {'G', 'e', 'n', ' ', 'M', 'a', 'n'};
  EXPECT_TRUE(LooksLikeLatinPersonName(general, 7, nullptr));
  EXPECT_FALSE(LooksLikeLatinPersonName(nullptr, 7, nullptr));
}

class PreferLatinPersonNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
  }
  int Add(const std::u16string& text, int code, int height) {
    return testsupport::AddStackedSlot(r_.get(), text, code, height);
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(PreferLatinPersonNameTest, TallestNameLikeNoteReplacesAOneWordName) {
  testsupport::WordList words(kWords);
  const int brand = Add(u"Lumorra", 0, 60);
  const int title = Add(u"General Manager", 13, 20);
  const int small = Add(u"Taro Yamada", 13, 20);
  const int name = Add(u"TAKESHI MURAl", 13, 40);
  PreferLatinPersonName(r_.get(), &words.lexicon);
  EXPECT_EQ(r_->FieldCode[name], 0);
  EXPECT_EQ(Utf8(SlotText(r_.get(), name)), "TAKESHI MURAI");
  EXPECT_EQ(r_->FieldCode[brand], 13);
  EXPECT_EQ(r_->FieldCode[title], 13);
  EXPECT_EQ(r_->FieldCode[small], 13);
}

TEST_F(PreferLatinPersonNameTest, ANoteWithAMiddleInitialIsAPersonsName) {
  testsupport::WordList words(kWords);
  struct Case {
    std::u16string note;
    bool taken;
  };
  const Case kCases[] = {
      {u"Jane Q. Sample", true},
      {u"JANE Q. SAMPLE", true},
      {u"Jane Sample", true},
      {u"Jane Q. R. Sample", true},
      {u"Jane Sample.", false},     // a stop closing it: no initial
      {u"Q. Sample", false},        // an initial first: no middle one
      {u"Jane Qx. Sample", false},  // no initial
  };
  for (const Case& c : kCases) {
    SetUp();
    const int current = Add(u"", 0, 60);
    const int note = Add(c.note, 13, 40);
    PreferLatinPersonName(r_.get(), &words.lexicon);
    EXPECT_EQ(r_->FieldCode[note], c.taken ? 0 : 13) << Utf8(c.note);
    EXPECT_EQ(r_->FieldCode[current], 0) << Utf8(c.note);
  }
}

TEST_F(PreferLatinPersonNameTest, TheNamePartsFollowTheNameChosen) {
  testsupport::WordList words(kWords);
  Add(u"Lumorra", 0, 60);
  const int family = Add(u"", 2, 60);
  const int given = Add(u"Lumorra", 1, 60);
  const int name = Add(u"NORIHIKO KIMURA", 13, 40);
  PreferLatinPersonName(r_.get(), &words.lexicon);
  EXPECT_EQ(r_->FieldCode[name], 0);
  EXPECT_EQ(Utf8(SlotText(r_.get(), family)), "KIMURA");
  EXPECT_EQ(Utf8(SlotText(r_.get(), given)), "NORIHIKO");
}

TEST_F(PreferLatinPersonNameTest, AFullNameOrAChineseNameStays) {
  testsupport::WordList words(kWords);
  struct Case {
    std::u16string name;
    bool replaced;
  };
  const Case kCases[] = {
      {u"Haruo Nakada", false},  // already a name of two words
      {u"王伟", false},          // Chinese
      {u"l Lumorra", true},      // a speck before a word mark is still one word
      {u"ORVIK l", true},        // or after it
      {u"i ORVIK 1", false},     // a digit is no speck
      {u"Acme Group", false},    // two words
      {u"", true},               // no name at all
  };
  for (const Case& c : kCases) {
    SetUp();
    const int current = Add(c.name, 0, 60);
    const int note = Add(u"DOAN QUANG LONG", 13, 30);
    PreferLatinPersonName(r_.get(), &words.lexicon);
    EXPECT_EQ(r_->FieldCode[note], c.replaced ? 0 : 13) << Utf8(c.name);
    if (!c.name.empty()) {
      EXPECT_EQ(r_->FieldCode[current], c.replaced ? 13 : 0) << Utf8(c.name);
    }
  }
  PreferLatinPersonName(nullptr, &words.lexicon);
}

TEST_F(PreferLatinPersonNameTest, AnEnglishNameNearAChineseNameIsASecondNameText) {
  testsupport::WordList words(kWords);
  struct Case {
    std::u16string note;
    int code;
    int rowsBelow;  // the note's top below the name's bottom (the name is 60 high)
    const char* name;  // the second name text, or "" when the note stays
  };
  const Case kCases[] = {
      {u"Vince Jiang", 13, 20, "Vince Jiang"},
      {u"DaVid  Wang", 13, 20, "David Wang"},      // case misread inside a word, two spaces
      {u"Mao Weny ang", 13, 100, "Mao Wenyang"},   // a space read inside the given name
      {u"AMY Cai", 11, 20, "AMY Cai"},             // capitals stay; a letters-only "address"
      {u"Vince Jiang", 13, 400, ""},               // far from the name
      {u"Sales Manager", 13, 20, ""},              // a title
      {u"Acme Trading Co", 13, 20, ""},            // a company
      {u"Room 1205", 13, 20, ""},                  // digits
      {u"jiang wei", 13, 20, ""},                  // not capitalised
      {u"joyce Wang", 13, 20, "Joyce Wang"},       // the first capital misread
      {u"Vince", 13, 20, ""},                      // one word
      {u"Haidian District", 11, 20, ""},           // an address stays one
      {u"Shanghai Branch", 13, 20, ""},            // a place
      {u"Beijing CHINA", 13, 20, ""},
      {u"Vince Jiang", 9, 20, "Vince Jiang"},      // a name typed as the title
      {u"Helen Tang", 10, 20, "Helen Tang"},       // or as the company
      {u"Project Manager", 9, 20, ""},             // a title of listed words stays
      {u"Acme Trading", 10, 20, ""},               // so does a company
      {u"He1en Xiao", 10, 20, "Helen Xiao"},       // a 1 read for an l
      {u"Zh0u Wei", 13, 20, "Zhou Wei"},           // a 0 read for an o
      {u"KevinJin", 13, 20, "Kevin Jin"},          // the space between the words lost
      {u"KevinJinWei", 13, 20, ""},                // two capitals inside: no name
      {u"McDonald", 13, 20, ""},                   // a capital after one small letter
      {u"Kevin", 13, 20, ""},                      // one word
      {u"Joy.ce Jiang", 13, 20, "Joyce Jiang"},    // a speck read as a stop inside a word
      {u"Joy-ce Jiang", 11, 20, "Joyce Jiang"},    // or as a hyphen, in an "address"
      {u"Vince-Jiang", 13, 20, ""},                // a hyphen before a capital is no speck
  };
  for (const Case& c : kCases) {
    SetUp();
    const int name = Add(u"江伟", 0, 60);
    const int note = Add(c.note, c.code, 30);
    r_->rect[note].y = r_->rect[name].y + 60 + c.rowsBelow;
    for (size_t k = 0; k < c.note.size(); ++k) r_->charRect[note][k].x = static_cast<int32_t>(k);
    AddEnglishNameOfChineseName(r_.get(), &words.lexicon);
    const std::string want = c.name;
    EXPECT_EQ(r_->FieldCode[note], want.empty() ? c.code : 0) << Utf8(c.note);
    if (!want.empty()) {
      EXPECT_EQ(Utf8(SlotText(r_.get(), note)), want);
      // Each unit keeps its own box as spaces are dropped or put back.
      const size_t last = SlotText(r_.get(), note).size() - 1;
      EXPECT_EQ(r_->charRect[note][last].x, static_cast<int32_t>(c.note.size() - 1)) << Utf8(c.note);
    }
  }
  SetUp();
  const int latinName = Add(u"Lumorra", 0, 60);  // no Chinese name: nothing is added
  const int note = Add(u"Vince Jiang", 13, 30);
  AddEnglishNameOfChineseName(r_.get(), &words.lexicon);
  EXPECT_EQ(r_->FieldCode[note], 13);
  EXPECT_EQ(r_->FieldCode[latinName], 0);
  AddEnglishNameOfChineseName(nullptr, &words.lexicon);
}

TEST_F(PreferLatinPersonNameTest, TheEnglishFamilyNameIsThePinyinOfTheSurname) {
  testsupport::WordList words(kWords);
  struct Case {
    std::u16string chinese;  // the Chinese name
    std::u16string note;
    int code;
    const char* name;  // the second name text, or "" when the slot stays
  };
  const Case kCases[] = {
      {u"江伟", u"Vince Jlang", 13, "Vince Jiang"},     // a thin letter misread
      {u"江伟", u"Vince Jing", 13, "Vince Jiang"},      // a letter lost
      {u"江伟", u"Vince JIAG", 13, "Vince JIANG"},      // capitals stay capitals
      {u"江伟", u"Jlang Wei", 13, "Jiang Wei"},         // the family name first
      {u"江伟", u"Vince Jong", 13, "Vince Jong"},       // another spelling stays
      {u"江伟", u"Vince Jiang", 13, "Vince Jiang"},     // spelled right already
      {u"欧阳伟", u"Robert Ouyag", 13, "Robert Ouyang"},  // a two-character surname
      {u"龙伟", u"Acme Long", 10, "Acme Long"},         // listed words, but the family name
      {u"江伟", u"Acme Long", 10, ""},                  // listed words of a company stay one
      {u"陈慧成", u"Chen Huickne", 13, "Chen Huicheng"},  // the given name's pinyin misread
      {u"陈慧成", u"HUICKNE CHEN", 13, "HUICHENG CHEN"},  // in capitals, given name first
      {u"江婷", u"Tina Jiang", 13, "Tina Jiang"},        // a short word may be an English name
      {u"陈慧成", u"Hubert Chen", 13, "Hubert Chen"},    // too far from the pinyin
  };
  for (const Case& c : kCases) {
    SetUp();
    const int name = Add(c.chinese, 0, 60);
    const int note = Add(c.note, c.code, 30);
    r_->rect[note].y = r_->rect[name].y + 80;
    for (size_t k = 0; k < c.note.size(); ++k) r_->charRect[note][k].x = static_cast<int32_t>(k);
    AddEnglishNameOfChineseName(r_.get(), &words.lexicon);
    const std::string want = c.name;
    EXPECT_EQ(r_->FieldCode[note], want.empty() ? c.code : 0) << Utf8(c.note);
    if (!want.empty()) {
      EXPECT_EQ(Utf8(SlotText(r_.get(), note)), want) << Utf8(c.note);
    }
  }
}

TEST_F(PreferLatinPersonNameTest, AGivenNameReadSurelyStandsAgainstTheChineseName) {
  testsupport::WordList words(kWords);
  struct Case {
    int confidence;    // of every letter of the note
    const char* name;  // the second name text
  };
  const Case kCases[] = {
      {90, "Chen Huickne"},   // read surely: the Chinese name may be the one misread
      {30, "Chen Huicheng"},  // read doubtfully: the pinyin's letters
  };
  for (const Case& c : kCases) {
    SetUp();
    const int name = Add(u"陈慧成", 0, 60);
    const std::u16string text = u"Chen Huickne";
    const int note = Add(text, 13, 30);
    r_->rect[note].y = r_->rect[name].y + 80;
    for (size_t k = 0; k < text.size(); ++k) {
      r_->charRect[note][k].x = static_cast<int32_t>(k);
      r_->charInfo[note][k] = static_cast<uint8_t>(c.confidence);
    }
    AddEnglishNameOfChineseName(r_.get(), &words.lexicon);
    EXPECT_EQ(r_->FieldCode[note], 0) << c.confidence;
    EXPECT_EQ(Utf8(SlotText(r_.get(), note)), c.name) << c.confidence;
  }
}

TEST_F(PreferLatinPersonNameTest, ASlotSpellingTheSurnameInPinyinIsTheEnglishName) {
  struct Case {
    std::u16string chinese;  // the name slot
    std::u16string text;
    bool spells;
  };
  const Case kCases[] = {
      {u"程涵帆", u"Chen Hanfan", true},   // one letter of Cheng lost
      {u"程涵帆", u"CHENG HANFAN", true},  // capitals
      {u"程涵帆", u"Hanfan", false},       // no family name
      {u"程涵帆", u"Chan Hanfan", false},  // another spelling
      {u"欧阳伟", u"Robert Ouyang", true},
      {u"Lumorra", u"Lumorra", false},     // no Chinese name
  };
  for (const Case& c : kCases) {
    SetUp();
    Add(c.chinese, 0, 60);
    const int slot = Add(c.text, 13, 30);
    EXPECT_EQ(SpellsChineseSurname(r_.get(), slot), c.spells) << Utf8(c.text);
  }
  EXPECT_FALSE(SpellsChineseSurname(nullptr, 0));
  EXPECT_FALSE(SpellsChineseSurname(r_.get(), kResultSlots));
}

}  // namespace
}  // namespace engine
