// Tests of the letter O put back for a 0 inside Latin words.
#include "engine/fields/second_pass/zero_in_latin_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

TEST(ReadZerosInLatinWords, AZeroAmongLettersIsTheLetterO) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Business Design 0ffice", 13, "Business Design Office"},
      {u"Acme Hol0ings", 10, "Acme Holoings"},
      {u"T0KYO BRANCH", 11, "TOKYO BRANCH"},              // beside capitals
      {u"Sales Direct0r", 9, "Sales Director"},
      {u"Room 1005, 10F", 11, "Room 1005, 10F"},           // numbers
      {u"Tel0755 A380 B0", 13, "Tel0755 A380 B0"},         // codes and short runs
      {u"0ffice", 0, "0ffice"},                            // a name: repaired elsewhere
      {u"www.0ffice.com", 8, "www.0ffice.com"},            // a web address too
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const Case& c : kCases) {
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 4;
    for (size_t k = 0; k < c.text.size(); ++k) r->text[3][k] = c.text[k];
    r->FieldCode[3] = c.code;
    ReadZerosInLatinWords(r.get());
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.after) << Utf8(c.text);
  }
  ReadZerosInLatinWords(nullptr);
}

}  // namespace
}  // namespace engine
