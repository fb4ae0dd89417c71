// Tests of the letters O, l and I put back for a 0 or a 1 inside Latin words.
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

TEST(ReadOnesInLatinWords, AOneAmongACompanysLettersIsTheLetter) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"B1ue Trading Co., Ltd.", 10, "Blue Trading Co., Ltd."},  // between small letters
      {u"Acme Globa1 JSC", 10, "Acme Global JSC"},                // ending a word of small letters
      {u"E1ra Sample", 13, "Elra Sample"},                        // a note: a company's first line
      {u"AX1S SAMPLE", 9, "AXIS SAMPLE"},                         // between capitals
      {u"ACME TOWER1 B1F", 13, "ACME TOWER1 B1F"},                // after a capital; a short run
      {u"1st Sample Holdings", 10, "1st Sample Holdings"},        // opening a word
      {u"Acme A1380 Co", 10, "Acme A1380 Co"},                    // other digits: a code
      {u"Sa1es Dept", 11, "Sa1es Dept"},                          // an address keeps its digits
      {u"www.acme1ab.com", 13, "www.acme1ab.com"},                // a web address
      {u"in1o@acme.com", 13, "in1o@acme.com"},                    // an e-mail address
      {u"Sa1es", 0, "Sa1es"},                                     // a name: repaired elsewhere
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadOnesInLatinWords, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadOnesInLatinWords(nullptr);
}

}  // namespace
}  // namespace engine
