// Tests of "Corporation" closing a Latin company line, read with one letter
// amiss or a stop inside it.
#include "engine/fields/second_pass/company_long_form_misread.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(WriteMisreadCorporation, AClosingWordOneLetterOffCorporationIsWrittenAsIt) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sample Prime Corpora.lion", 13, "Sample Prime Corporation"},  // a t read as a stop and an l
      {u"Sample Prime Corporalion", 10, "Sample Prime Corporation"},   // one letter amiss
      {u"SAMPLE PRIME CORPORATlON.", 13, "SAMPLE PRIME CORPORATION."},  // capitals kept
      {u"Sample Prime Corporation", 13, "Sample Prime Corporation"},   // the form already
      {u"Sample Prime Corpora.lian", 13, "Sample Prime Corpora.lian"},  // two letters amiss
      {u"Sample Prime Gorporalion", 13, "Sample Prime Gorporalion"},   // not opening with "Cor"
      {u"Corpora.lion", 13, "Corpora.lion"},                           // no word of the name
      {u"sample Corpora.lion", 13, "sample Corpora.lion"},             // the name's word in small letters
      {u"Sample 9 Corpora.lion", 13, "Sample 9 Corpora.lion"},         // a digit: no company line
      {u"Sample Prime Corpora.lion", 11, "Sample Prime Corpora.lion"},  // an address is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(WriteMisreadCorporation, c.text, c.code), c.after) << Utf8(c.text);
  }
  WriteMisreadCorporation(nullptr);
}

}  // namespace
}  // namespace engine
