// Tests of a refused Latin address line read once more as a note.
#include "engine/fields/second_pass/latin_address_note_reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

// The note reading the fake reader gives; it refuses the address reading, as
// the word lists refuse a line of unknown place names.
std::u16string gNoteReading;
int gReads = 0;

int RefuseAddressReadNote(FieldLine* line, uint16_t* text, int* length, const ModelArena*) {
  ++gReads;
  if (line->FieldCode != kNoteFieldCode) return -1;
  for (size_t k = 0; k < gNoteReading.size(); ++k) text[k] = gNoteReading[k];
  *length = static_cast<int>(gNoteReading.size());
  line->boxes[0][2] = 7;  // the note reading's own boxes
  return 1;
}

std::unique_ptr<FieldLine> AddressLine(const std::u16string& firstPass, int code = kHintAddress) {
  auto line = std::make_unique<FieldLine>();
  std::memset(line.get(), 0, sizeof(FieldLine));
  for (size_t k = 0; k < firstPass.size(); ++k) line->text[k] = firstPass[k];
  line->FieldCode = static_cast<int8_t>(code);
  return line;
}

TEST(ReadLatinAddressAsNote, ANoteReadingWithANumberAmongWordsIsTheAddress) {
  const struct {
    std::u16string firstPass;
    std::u16string noteReading;
    int code;           // the first step's code
    const char* want;   // "" when the line stays refused
  } kCases[] = {
      {u"Ashlord, NY 15736", u"Ashford, NY 15736", kHintAddress, "Ashford, NY 15736"},
      {u"Sah)suwaclly. 901 - 5087", u"Safusuwa City, 901-5087", kHintAddress, "Safusuwa City, 901-5087"},
      {u"Nha Trang 660000, Vqetnam", u"Nha Trang 660000, Vietnam", kHintAddress, "Nha Trang 660000, Vietnam"},
      {u"Assis(or(JI, Iono#er", u"Assistant Manager", kHintAddress, ""},  // a title: no number
      {u"0332491777", u"0332491777", kHintAddress, ""},                   // a number alone
      {u"Tel 555-1234 5678", u"Tel 555-1234 5678", kHintAddress, ""},     // more digits than letters
      {u"k.sato@acme.co.jp 3", u"k.sato@acme.co.jp 3", kHintAddress, ""},  // an e-mail line
      {u"Ashlord, NY 15736", u"Ashford, NY 15736", kNoteFieldCode, ""},   // not an address
  };
  for (const auto& c : kCases) {
    gNoteReading = c.noteReading;
    auto line = AddressLine(c.firstPass, c.code);
    const FieldLine before = *line;
    uint16_t text[kLineTextUnits] = {};
    int length = 0;
    const int got = ReadLatinAddressAsNote(line.get(), text, &length, nullptr, RefuseAddressReadNote);
    const std::string want = c.want;
    if (want.empty()) {
      EXPECT_EQ(got, 0) << Utf8(c.noteReading);
      EXPECT_EQ(std::memcmp(&before, line.get(), sizeof(FieldLine)), 0) << Utf8(c.noteReading);
    } else {
      ASSERT_EQ(got, 1) << Utf8(c.noteReading);
      EXPECT_EQ(Utf8(std::u16string(text, text + length)), want);
      EXPECT_EQ(line->FieldCode, kHintAddress);
      EXPECT_EQ(line->boxes[0][2], 7);  // the reading's boxes go with its text
    }
  }
}

// A line the first step read with Chinese is a Chinese address: its reading's
// refusal stands and it is not read again.
TEST(ReadLatinAddressAsNote, AChineseLineIsNotReadAgain) {
  gNoteReading = u"12 Harbour Road";
  gReads = 0;
  auto line = AddressLine(u"\u6D77\u6E2F\u8DEF12\u53F7");
  uint16_t text[kLineTextUnits] = {};
  int length = 0;
  EXPECT_EQ(ReadLatinAddressAsNote(line.get(), text, &length, nullptr, RefuseAddressReadNote), 0);
  EXPECT_EQ(gReads, 0);
  EXPECT_EQ(ReadLatinAddressAsNote(nullptr, text, &length, nullptr, RefuseAddressReadNote), 0);
}

// A refused line opening with a house number keeps its first-pass text, the
// blanks beside the hyphens of its number gone; other refused lines are left
// to be emptied.
TEST(KeepRefusedStreetNumberLine, KeepsAHouseNumberLineAsFirstRead) {
  const struct {
    std::u16string firstPass;
    bool kept;
    const char* want;
  } kCases[] = {
      {u"3 - 27 - 16 Sumo, ", true, "3-27-16 Sumo,"},
      {u"8-20-2 Sumo", true, "8-20-2 Sumo"},
      {u"12 - 3 Sumo - cho", true, "12-3 Sumo - cho"},  // a hyphen between letters keeps its blanks
      {u"Sumo-cho, 3 - 27", false, ""},                  // the place word first
      {u"03 - 1234 - 5678 Tel", false, ""},              // digits of a phone number
      {u"3 - 27", false, ""},                            // no place word
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const auto& c : kCases) {
    testsupport::FillBoxedSlots(r.get(), {{c.firstPass, kHintAddress, SlotRect{100, 100, 400, 30}}});
    EXPECT_EQ(KeepRefusedStreetNumberLine(r.get(), 3), c.kept) << Utf8(c.firstPass);
    const std::string want = c.kept ? c.want : Utf8(c.firstPass);
    EXPECT_EQ(Utf8(testsupport::SlotText(r.get(), 3)), want);
  }
  EXPECT_FALSE(KeepRefusedStreetNumberLine(nullptr, 3));
}

// A refused address of a place and post code the first pass read as a
// labelled number keeps its first reading, the colon gone; a number's own
// label, or a slot of another kind, is left alone.
TEST(KeepRefusedPlacePostCodeLine, KeepsThePlaceAndPostCodeWithoutTheColon) {
  const struct {
    std::u16string firstPass;
    int code;
    const char* want;  // "" when left as it is
  } kCases[] = {
      {u"Sampleto: 349246 ", kHintAddress, "Sampleto 349246"},
      {u"ikosh Cit: 289 - 1310", kHintAddress, "ikosh Cit 289-1310"},
      {u"Tel: 289-1310", kHintAddress, ""},
      {u"Sampleto: 349246", kNoteFieldCode, ""},
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const auto& c : kCases) {
    testsupport::FillBoxedSlots(r.get(), {{c.firstPass, c.code, SlotRect{100, 100, 400, 30}}});
    const std::string want = c.want;
    EXPECT_EQ(KeepRefusedPlacePostCodeLine(r.get(), 3), !want.empty()) << Utf8(c.firstPass);
    EXPECT_EQ(Utf8(testsupport::SlotText(r.get(), 3)), want.empty() ? Utf8(c.firstPass) : want);
  }
  EXPECT_FALSE(KeepRefusedPlacePostCodeLine(nullptr, 3));
}

TEST(KeepRefusedAddressContinuation, KeepsAnAddressShapedLineAsFirstRead) {
  const struct {
    std::u16string firstPass;
    int code;
    bool besideAddress;  // a note only: an address slot set just above it
    const char* want;    // "" when left as it is
  } kCases[] = {
      // an address line closing with its country, its place name misread
      {u"Sampel Tow, Vietnam ", kHintAddress, false, "Sampel Tow, Vietnam"},
      // a building's floor and name, a digit among words
      {u"12F Sampla Tower,", kHintAddress, false, "12F Sampla Tower,"},
      // a place and post code line left a note, set just below the address
      {u"Samplo-ku, Sampletan 526 - 3729", kNoteFieldCode, true, "Samplo-ku, Sampletan 526-3729"},
      // the same note far from any address stays refused
      {u"Samplo-ku, Sampletan 526 - 3729", kNoteFieldCode, false, ""},
      // a note of words only, beside the address, is no address line
      {u"Sales and Marketing", kNoteFieldCode, true, ""},
      // an address slot of words without a digit or country: a title the first step misplaced
      {u"Senior Sample Manager", kHintAddress, false, ""},
      // too few letters to be a line of an address
      {u"12 - 3 4", kHintAddress, false, ""},
      // a company line is never taken
      {u"Sample Tower 3 Ltd.", kHintCompany, false, ""},
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const auto& c : kCases) {
    std::vector<testsupport::BoxedSlot> slots = {{c.firstPass, c.code, SlotRect{100, 60, 400, 30}}};
    if (c.besideAddress) slots.push_back({u"1-2 Sample-cho,", kHintAddress, SlotRect{100, 100, 400, 30}});
    testsupport::FillBoxedSlots(r.get(), slots);
    const std::string want = c.want;
    EXPECT_EQ(KeepRefusedAddressContinuation(r.get(), 3), !want.empty()) << Utf8(c.firstPass);
    EXPECT_EQ(Utf8(testsupport::SlotText(r.get(), 3)), want.empty() ? Utf8(c.firstPass) : want);
  }
  EXPECT_FALSE(KeepRefusedAddressContinuation(nullptr, 3));
}

}  // namespace
}  // namespace engine
