/*
 * Checks that look-alike letters in a Latin name are read again when that gives a common name.
 * Read builds a record, runs the repair and returns slot 0, so each case compares only the name's
 * final text.
 */
#include "engine/fields/second_pass/name_look_alikes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// The name slot after ReadNameLookAlikes, the record holding the slots given.
std::u16string Read(const std::vector<std::u16string>& slots) {
  auto result = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(result.get());
  for (size_t s = 0; s < slots.size(); ++s) {
    // The first text goes to slot 0, the second to slot 3.
    const int i = s == 0 ? 0 : static_cast<int>(s) + 2;  // past the part slots 1 and 2
    for (size_t k = 0; k < slots[s].size(); ++k) result->text[i][k] = slots[s][k];
    result->FieldCode[i] = kHintName;
    // The count is one past the last slot filled, so with two texts it is 4 and takes in the empty
    // slots 1 and 2.
    result->count = i + 1;
  }
  ReadNameLookAlikes(result.get());
  return std::u16string(reinterpret_cast<const char16_t*>(result->text[0]),
                        static_cast<size_t>(SlotTextLength(result.get(), 0)));
}

TEST(ReadNameLookAlikes, WordsALookAlikeOffACommonName) {
  struct Case {
    const char* why;
    std::vector<std::u16string> slots;
    std::u16string want;
  };
  // The last case repeats the name mended in the second. Only the Chinese name in slot 3 differs,
  // so that slot is what stops the repair.
  const std::vector<Case> kCases = {
      {"two stems read for an n", {u"Le Duc Giallg"}, u"Le Duc Giang"},
      {"a stem for an I and a v and an s for a w", {u"Kenji Lshikavsa"}, u"Kenji Ishikawa"},
      {"an r and an i run into an n", {u"Yumiko Mon"}, u"Yumiko Mori"},
      {"an r and an n for an m in capitals", {u"HIROKI SHIRNIZU"}, u"HIROKI SHIMIZU"},
      {"a listed name stays", {u"Robert Hall"}, u"Robert Hall"},
      {"a name the list lacks stays", {u"Olivia Lindqvist"}, u"Olivia Lindqvist"},
      {"a card with a Chinese name stays", {u"Kenji Lshikavsa", u"王芳"}, u"Kenji Lshikavsa"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Read(c.slots), c.want) << c.why;
}

}  // namespace
}  // namespace engine
