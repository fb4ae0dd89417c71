// Tests of the '#' of a Latin address's unit number read as an f.
#include "engine/fields/second_pass/address_unit_hash.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadUnitHashInLatinAddresses, AnFOpeningAUnitNumberIsItsHash) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"132 Elm Road, f24-83 Acme Centre, Sampleton 553341", 11, "132 Elm Road, #24-83 Acme Centre, Sampleton 553341"},
      {u"f4-837 Acme Centre", 11, "#4-837 Acme Centre"},
      {u"132 Elm Road,f24-83 Acme Centre", 11, "132 Elm Road,#24-83 Acme Centre"},
      {u"8-f9-13 Sampa, Sampo-ku", 11, "8-f9-13 Sampa, Sampo-ku"},      // inside a house number
      {u"12 Elm Road, f2483 Acme Centre", 11, "12 Elm Road, f2483 Acme Centre"},  // no unit number's form
      {u"12 Elm Road, f24-8 Acme Centre", 11, "12 Elm Road, f24-8 Acme Centre"},
      {u"12 Elm Road, f24-83A Acme Centre", 11, "12 Elm Road, f24-83A Acme Centre"},
      {u"12 Elm Road, Of24-83 Acme Centre", 11, "12 Elm Road, Of24-83 Acme Centre"},
      {u"12 Elm Road, f24-83 Acme Centre", 13, "12 Elm Road, f24-83 Acme Centre"},  // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadUnitHashInLatinAddresses, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadUnitHashInLatinAddresses(nullptr);
}

}  // namespace
}  // namespace engine
