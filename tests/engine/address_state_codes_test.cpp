// Tests of a US state's two capitals before a Latin address's post code put
// back from their look-alikes.
#include "engine/fields/second_pass/address_state_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(WriteLatinAddressStateCodes, OneStateFittingTheReadUnitsIsWritten) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"1480 Elm Lane, Sampleton, ll 29783, USA", 11, "1480 Elm Lane, Sampleton, IL 29783, USA"},
      {u"12 Elm Drive, Sampleton, 0R 32549. USA", 11, "12 Elm Drive, Sampleton, OR 32549. USA"},
      {u"Sampleton. cA 65867-USA", 11, "Sampleton. CA 65867-USA"},
      {u"Sampleton, lA 65867", 11, "Sampleton, lA 65867"},     // IA or LA: left
      {u"Sampleton, NY 65867", 11, "Sampleton, NY 65867"},     // a state as read
      {u"Sampleton, ll 6586", 11, "Sampleton, ll 6586"},       // no five digits
      {u"Sampleton ll 29783", 11, "Sampleton ll 29783"},       // no comma before
      {u"Sampleton, ll 29783", 13, "Sampleton, ll 29783"},     // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(WriteLatinAddressStateCodes, c.text, c.code), c.after) << Utf8(c.text);
  }
  WriteLatinAddressStateCodes(nullptr);
}

}  // namespace
}  // namespace engine
