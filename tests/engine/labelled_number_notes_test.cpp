// Tests of notes that read as a Latin number label and its number.
#include "engine/fields/second_pass/labelled_number_notes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

// Holds copies of slot 0's fields, since the result itself is freed when NoteAfter returns.
struct After {
  std::u16string text;
  int code;
  int label;
};

// Runs the call on a result with a single filled slot. The characters are stored without a
// terminator, so reading them back relies on the slot being zero behind the text.
After NoteAfter(const std::u16string& text, int code = kNoteFieldCode) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = 1;
  for (size_t k = 0; k < text.size(); ++k) r->text[0][k] = text[k];
  r->FieldCode[0] = code;
  TakeLabelledNumberNotes(r.get());
  std::u16string out;
  for (int k = 0; r->text[0][k] != 0; ++k) out += static_cast<char16_t>(r->text[0][k]);
  return {out, r->FieldCode[0], r->numberLabel[0]};
}

TEST(TakeLabelledNumberNotes, ALabelAndANumberBecomeTheLabelsKind) {
  struct Case {
    const char* what;
    std::u16string text;
    int code;
    std::u16string kept;
    // Both the field code and the number label expected afterwards; kNoNumberLabel means that text
    // and code stay as given.
    int after;
  };
  // The label goes with its stop and blanks, and so does a blank behind the number, but an opening
  // plus or bracket is part of the number. Eight digits are enough, as in 91234567, and the four
  // of 1234 are not.
  const Case kCases[] = {
      {"a mobile label with its stop", u"Mobile. 91234567", kNoteFieldCode, u"91234567", kHintMobile},
      {"a fax label run on into the number", u"Fax045.123.4567", kNoteFieldCode, u"045.123.4567", kHintFax},
      {"a misread telephone label, the number in brackets", u"Phonc+81(3)12345678 ", kNoteFieldCode,
       u"+81(3)12345678", kHintLandline},
      {"a short label", u"T. +1 (415) 555-0100", kNoteFieldCode, u"+1 (415) 555-0100", kHintLandline},
      {"a 0 inside the label", u"M0bile +65 9123 4567", kNoteFieldCode, u"+65 9123 4567", kHintMobile},
      {"a letter among the digits stays a note", u"Fax.. 045.1G3-4567", kNoteFieldCode, u"Fax.. 045.1G3-4567",
       kNoNumberLabel},
      {"too few digits (a room number)", u"Tel 1234", kNoteFieldCode, u"Tel 1234", kNoNumberLabel},
      {"a word no label spells", u"Suite 1200-3456", kNoteFieldCode, u"Suite 1200-3456", kNoNumberLabel},
      {"no label at all", u"045 123 4567", kNoteFieldCode, u"045 123 4567", kNoNumberLabel},
      {"an address is left alone", u"Fax 045 123 4567", kHintAddress, u"Fax 045 123 4567", kNoNumberLabel},
  };
  for (const Case& c : kCases) {
    const After a = NoteAfter(c.text, c.code);
    EXPECT_EQ(a.text, c.kept) << c.what;
    // An unchanged slot must keep its own code, which for the address case is kHintAddress and not
    // the note code.
    EXPECT_EQ(a.code, c.after == kNoNumberLabel ? c.code : c.after) << c.what;
    EXPECT_EQ(a.label, c.after) << c.what;
  }
  // Only has to return; there is no result to check.
  TakeLabelledNumberNotes(nullptr);
}

}  // namespace
}  // namespace engine
