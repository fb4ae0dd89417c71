#include "engine/fields/second_pass/number_letter_note.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {

// Slot 0 of a record holding text, each unit in the box its shape gives:
// 'D' a digit's full height (low edge 200, 30 high), 's' a small letter on
// the digits' foot (20 high), 'p' a letter hanging below it (low edge 192,
// 22 high), 'B' a bracket reaching past both edges, ' ' no box. A tilted
// line rises rise rows from each unit to the next.
std::unique_ptr<RecognitionResult> Slot(const std::u16string& text, const std::string& shapes, int code,
                                        int rise = 0) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = 1;
  r->FieldCode[0] = code;
  for (size_t k = 0; k < text.size(); ++k) {
    r->text[0][k] = text[k];
    const int x = 100 + 20 * static_cast<int>(k);
    const int y = 200 + rise * static_cast<int>(k);
    switch (shapes[k]) {
      case 'D': r->charRect[0][k] = SlotRect{x, y, 16, 30}; break;
      case 's': r->charRect[0][k] = SlotRect{x, y, 16, 20}; break;
      case 'p': r->charRect[0][k] = SlotRect{x, y - 8, 16, 22}; break;
      case 'B': r->charRect[0][k] = SlotRect{x, y - 4, 8, 38}; break;
      default: break;
    }
  }
  return r;
}

TEST(LetterNoteStart, SmallLettersReadAsDigitsAfterANumberOpenANote) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string shapes;
    int code;
    int want;
    int rise = 0;
  };
  const Case kCases[] = {
      {"a bracketed note read as digits", u"06 4821 0937 4 0ff1c0 h0ur5", "DD DDDD DDDD B sDDsss Dssss", kHintTelephone,
       13},
      {"without a bracket its word opens it", u"0312345678 0ff1c0", "DDDDDDDDDD sDDsss", kHintLandline, 11},
      {"a fax line too", u"0312345678 0ff1c0", "DDDDDDDDDD sDDsss", kHintFax, 11},
      {"capitals are no note", u"0312345678 0FF1CE", "DDDDDDDDDD DDDDDD", kHintTelephone, -1},
      {"too few small letters", u"0312345678 0f", "DDDDDDDDDD sD", kHintTelephone, -1},
      {"they must be half the note", u"0312345678 5S0S1S0S8S0S", "DDDDDDDDDD sDsDsDDDDDDD", kHintTelephone, -1},
      {"fewer than seven digits before", u"031 0ff1c0", "DDD sDDsss", kHintTelephone, -1},
      {"old-style figures rise and fall", u"0312345678 0ff1c0", "DsDDsDDDDD sDDsss", kHintTelephone, -1},
      {"an address line is left", u"0312345678 0ff1c0", "DDDDDDDDDD sDDsss", kHintAddress, -1},
      {"a tilted number is no note", u"+81342087573", "DDDDDDDDDDDD", kHintTelephone, -1, 2},
      {"a note on a tilted line", u"0312345678 0ff1c0", "DDDDDDDDDD sDDsss", kHintLandline, 11, 2},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(c.text.size(), c.shapes.size()) << c.name;
    auto r = Slot(c.text, c.shapes, c.code, c.rise);
    EXPECT_EQ(LetterNoteStart(r.get(), 0), c.want) << c.name;
  }
  auto r = Slot(u"0312345678", "DDDDDDDDDD", kHintTelephone);
  EXPECT_EQ(LetterNoteStart(nullptr, 0), -1);
  EXPECT_EQ(LetterNoteStart(r.get(), 1), -1);  // a slot out of range
}

}  // namespace
}  // namespace engine
