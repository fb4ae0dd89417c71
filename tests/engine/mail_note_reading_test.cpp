#include "engine/fields/second_pass/mail_note_reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

const uint16_t* Units(const std::u16string& s) { return reinterpret_cast<const uint16_t*>(s.data()); }
int Length(const std::u16string& s) { return static_cast<int>(s.size()); }

TEST(MayHoldMailHost, ANoteEndingInAStopAndATopLevelNameMayBeAnAddress) {
  const struct {
    std::u16string text;
    bool may;
  } kCases[] = {
      {u"E+na 13 alice. acmel26. Com", true},
      {u"janeoacme.cn", true},
      {u"df 6: janesampleeacme. co  ", true},  // trailing blanks
      {u"Jane Q. Sample", false},               // no top-level name at the end
      {u"Acme Trading Co.", false},             // the stop ends it
      {u"ab.cn", false},                        // too little before it
      {u"Room 12, Tower 3.info", true},
      {u"www.acme.comcn", false},               // a last label too long
  };
  for (const auto& c : kCases) EXPECT_EQ(MayHoldMailHost(Units(c.text), Length(c.text)), c.may) << Utf8(c.text);
  EXPECT_FALSE(MayHoldMailHost(nullptr, 4));
}

TEST(SpellsMailAddress, OneAtAUserPartAndAHostOfLabels) {
  const struct {
    std::u16string text;
    bool mail;
  } kCases[] = {
      {u"jane.sample@acme.com", true},
      {u"j_sample-2@mail.acme.com.cn", true},
      {u"jane@ACME.Com", true},         // case aside
      {u"jane@acme", false},            // one label
      {u"jane@acme.c0m", false},        // no top-level name
      {u"@acme.com", false},            // no user part
      {u".jane@acme.com", false},
      {u"jane@@acme.com", false},
      {u"jane sample@acme.com", false},  // a blank
      {u"jane@acme..com", false},
      {u"jane@-acme.com", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(SpellsMailAddress(Units(c.text), Length(c.text)), c.mail) << Utf8(c.text);
  EXPECT_FALSE(SpellsMailAddress(nullptr, 4));
}

// A reader that gives a scripted reading and code.
std::u16string gReading;
int gCode = kHintMail;

int ScriptedReader(FieldLine* line, uint16_t* text, int* length, const ModelArena*) {
  for (size_t k = 0; k < gReading.size(); ++k) text[k] = gReading[k];
  *length = static_cast<int>(gReading.size());
  line->FieldCode = static_cast<int8_t>(gCode);
  line->boxes[0][0] = 7;  // the reader's boxes
  return 1;
}

TEST(ReadNoteAsMail, AReadingThatSpellsAnAddressIsKept) {
  const struct {
    std::u16string reading;
    int code;          // the code the reading ends with
    const char* want;  // "" when the note stays as it was
  } kCases[] = {
      {u"alice.lee@126.Com", kHintMail, "alice.lee@126.com"},
      {u" Jane@Acme.NET  ", kHintMail, " Jane@acme.net"},  // user part keeps its case
      {u"aliceoacme.com", kNoteFieldCode, ""},             // no '@' found
      {u"alice@acme", kHintMail, ""},                      // no address
  };
  for (const auto& c : kCases) {
    auto line = std::make_unique<FieldLine>();
    std::memset(line.get(), 0, sizeof(FieldLine));
    line->FieldCode = kNoteFieldCode;
    const FieldLine before = *line;
    gReading = c.reading;
    gCode = c.code;
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    const int got = ReadNoteAsMail(line.get(), text, &length, nullptr, ScriptedReader);
    const std::string want = c.want;
    if (want.empty()) {
      EXPECT_EQ(got, 0) << Utf8(c.reading);
      EXPECT_EQ(length, 0);
      EXPECT_EQ(std::memcmp(&before, line.get(), sizeof(FieldLine)), 0) << Utf8(c.reading);
    } else {
      ASSERT_EQ(got, 1) << Utf8(c.reading);
      EXPECT_EQ(Utf8(std::u16string(text, text + length)), want);
      EXPECT_EQ(line->FieldCode, kHintMail);
      EXPECT_EQ(line->boxes[0][0], 7);
    }
  }
  FieldLine line{};
  uint16_t text[4] = {};
  int length = 0;
  EXPECT_EQ(ReadNoteAsMail(nullptr, text, &length, nullptr, ScriptedReader), 0);
  EXPECT_EQ(ReadNoteAsMail(&line, text, &length, nullptr, nullptr), 0);
}

// A reader that keeps the first-pass text and scores it is handed.
std::u16string gHanded;
std::vector<int> gHandedScores;

int HandedTextReader(FieldLine* line, uint16_t* text, int* length, const ModelArena*) {
  gHanded.clear();
  gHandedScores.clear();
  for (int k = 0; k < kLineTextUnits && line->text[k] != 0; ++k) {
    gHanded.push_back(static_cast<char16_t>(line->text[k]));
    gHandedScores.push_back(line->scores[k]);
  }
  const std::u16string reading = u"jane@acme.com";
  for (size_t k = 0; k < reading.size(); ++k) text[k] = reading[k];
  *length = static_cast<int>(reading.size());
  return 1;
}

TEST(ReadNoteAsMail, ChineseUnitsOfTheFirstReadingReachTheReaderAsUnreadLatinCells) {
  const struct {
    std::u16string first;    // the note's first reading
    std::u16string handed;   // what the e-mail reading is given
  } kCases[] = {
      {u"邮箱2S心尹t号ve", u"xx2Sxxtxve"},  // a label and letters read as Chinese
      {u"E: jane. acme. com", u"E: jane. acme. com"},  // no Chinese: as it came
  };
  for (const auto& c : kCases) {
    auto line = std::make_unique<FieldLine>();
    std::memset(line.get(), 0, sizeof(FieldLine));
    line->FieldCode = kNoteFieldCode;
    for (size_t k = 0; k < c.first.size(); ++k) {
      line->text[k] = c.first[k];
      line->scores[k] = 60;
    }
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    ASSERT_EQ(ReadNoteAsMail(line.get(), text, &length, nullptr, HandedTextReader), 1) << Utf8(c.first);
    EXPECT_EQ(Utf8(gHanded), Utf8(c.handed));
    for (size_t k = 0; k < c.first.size(); ++k) {
      EXPECT_EQ(gHandedScores[k], c.first[k] >= kFirstCjk ? 0 : 60) << Utf8(c.first) << " unit " << k;
    }
  }
}

}  // namespace
}  // namespace engine
