// Tests of the letter O put back for a 0 inside Latin words.
#include "engine/fields/second_pass/zero_in_latin_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadZerosInLatinWords, AZeroAmongLettersIsTheLetterO) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Retail Marketing 0ffice", 13, "Retail Marketing Office"},
      {u"Acme Hol0ings", 10, "Acme Holoings"},
      {u"T0KYO BRANCH", 11, "TOKYO BRANCH"},              // beside capitals
      {u"Sales Direct0r", 9, "Sales Director"},
      {u"Room 1005, 10F", 11, "Room 1005, 10F"},           // numbers
      {u"Tel0755 A380 B0", 13, "Tel0755 A380 B0"},         // codes and short runs
      {u"0ffice", 0, "0ffice"},                            // a name: repaired elsewhere
      {u"www.0ffice.com", 8, "www.0ffice.com"},            // a web address too
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadZerosInLatinWords, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadZerosInLatinWords(nullptr);
}

}  // namespace
}  // namespace engine
