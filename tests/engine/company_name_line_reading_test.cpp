// Tests of the refused line above a company's legal form read again as the
// company's first line, and of a refused title line read as the company's.
#include "engine/fields/second_pass/company_name_line_reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

// The reading the scripted reader gives, and the field it leaves the line as.
struct Script {
  int result = 1;
  std::u16string text;
  int code = kNoteFieldCode;
  int calls = 0;
};
Script gScript;

int ScriptedReader(FieldLine* line, uint16_t* text, int* length, const ModelArena*) {
  ++gScript.calls;
  line->FieldCode = static_cast<int8_t>(gScript.code);
  for (size_t k = 0; k < gScript.text.size(); ++k) text[k] = gScript.text[k];
  text[gScript.text.size()] = 0;
  *length = static_cast<int>(gScript.text.size());
  return gScript.result;
}

// Reads a line of first-pass text firstPass typed as code with read and
// the scripted reader, and checks the result, the text and the line's code
// (the note's when taken, else as it came).
void ExpectReading(int (*read)(FieldLine*, uint16_t*, int*, const ModelArena*, CompanyLineReader),
                   const std::u16string& firstPass, int code, int want, const std::string& wantText,
                   const char* name) {
  auto line = std::make_unique<FieldLine>();
  std::memset(line.get(), 0, sizeof(FieldLine));
  line->FieldCode = static_cast<int8_t>(code);
  for (size_t k = 0; k < firstPass.size(); ++k) line->text[k] = firstPass[k];
  uint16_t text[kSlotTextUnits] = {};
  int n = -1;
  EXPECT_EQ(read(line.get(), text, &n, nullptr, ScriptedReader), want) << name;
  if (want == 1) {
    EXPECT_EQ(Utf8(std::u16string(reinterpret_cast<const char16_t*>(text), n)), wantText) << name;
    EXPECT_EQ(line->FieldCode, kNoteFieldCode) << name;
  } else {
    EXPECT_EQ(line->FieldCode, code) << name;  // the line as it came
  }
}

TEST(ReadLineAsCompanyName, ANoteReadingThatIsTheWordsOfANameIsTaken) {
  struct Case {
    const char* name;
    std::u16string firstPass;
    Script script;
    int want;
    std::string wantText;
  };
  const Case kCases[] = {
      {"a name's words", u"Voguto Tra , di,n,g", {1, u"Voquto Trading", kNoteFieldCode}, 1, "Voquto Trading"},
      {"blanks after it go", u"Acme", {1, u"Acme Holdings  ", kNoteFieldCode}, 1, "Acme Holdings"},
      {"a name with its marks", u"Smith", {1, u"Smith & Sample-Jones", kNoteFieldCode}, 1, "Smith & Sample-Jones"},
      {"the reading refused", u"Acme Trading", {-1, u"", kNoteFieldCode}, 0, ""},
      {"read as another field", u"Acme Trading", {1, u"Acme Trading", 11}, 0, ""},
      {"a number in it", u"12 Harbour Road", {1, u"12 Harbour Road", kNoteFieldCode}, 0, ""},
      {"a legal form of its own", u"Acme Co.", {1, u"Acme Co.", kNoteFieldCode}, 0, ""},
      {"too few letters", u"A b", {1, u"A b", kNoteFieldCode}, 0, ""},
      {"five words", u"One Two", {1, u"One Two Three Four Five", kNoteFieldCode}, 0, ""},
  };
  for (const Case& c : kCases) {
    gScript = c.script;
    ExpectReading(ReadLineAsCompanyName, c.firstPass, 11, c.want, c.wantText, c.name);
  }
}

TEST(ReadLineAsCompanyName, AChineseLineIsNotRead) {
  auto line = std::make_unique<FieldLine>();
  std::memset(line.get(), 0, sizeof(FieldLine));
  const std::u16string chinese = u"有限公司";
  for (size_t k = 0; k < chinese.size(); ++k) line->text[k] = chinese[k];
  gScript = Script{1, u"Acme Trading", kNoteFieldCode, 0};
  uint16_t text[kSlotTextUnits] = {};
  int n = 0;
  EXPECT_EQ(ReadLineAsCompanyName(line.get(), text, &n, nullptr, ScriptedReader), 0);
  EXPECT_EQ(gScript.calls, 0);
  EXPECT_EQ(ReadLineAsCompanyName(nullptr, text, &n, nullptr, ScriptedReader), 0);
}

// A refused title line whose note reading ends in a company word is the
// company's line.
TEST(ReadTitleLineAsCompany, ANoteReadingEndingInACompanyWordIsTaken) {
  struct Case {
    const char* name;
    Script script;
    int want;
    std::string wantText;
  };
  const Case kCases[] = {
      {"a company form", {1, u"Quorra Precision K.K.", kNoteFieldCode}, 1, "Quorra Precision K.K."},
      {"blanks after it go", {1, u"Quorra Trading Co., Ltd.  ", kNoteFieldCode}, 1, "Quorra Trading Co., Ltd."},
      {"no company word", {1, u"Sales Manager", kNoteFieldCode}, 0, ""},
      {"a digit in it", {1, u"Suite 5 Sample Co.", kNoteFieldCode}, 0, ""},
      {"read as another field", {1, u"Quorra Trading Inc.", kHintAddress}, 0, ""},
      {"the reading refused", {-1, u"", kNoteFieldCode}, 0, ""},
  };
  for (const Case& c : kCases) {
    gScript = c.script;
    ExpectReading(ReadTitleLineAsCompany, u"Quorra Pre, cision K. I(.", kHintTitle, c.want, c.wantText, c.name);
  }
  EXPECT_EQ(ReadTitleLineAsCompany(nullptr, nullptr, nullptr, nullptr, ScriptedReader), 0);
}

}  // namespace
}  // namespace engine
