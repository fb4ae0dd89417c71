// Tests of a Japanese place name's suffix and the name before it put back
// from their look-alikes.
#include "engine/fields/second_pass/address_place_suffixes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadAddressPlaceSuffixes, SuffixesAndTheNameBeforeThemPutBack) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"2-4 Sampa-cho, Acme-kfl, Kyoto 123-4567", 11, "2-4 Sampa-cho, Acme-ku, Kyoto 123-4567"},
      {u"Acme-kty. Sendai", 11, "Acme-ku. Sendai"},
      {u"Acme-kIL Fukuoka", 11, "Acme-ku Fukuoka"},
      {u"4-1-3 Sampa-machl, Acme-ku", 11, "4-1-3 Sampa-machi, Acme-ku"},
      {u"Sampo-sbi 748-6087", 11, "Sampo-shi 748-6087"},
      {u"Acme-cbo, Sampo4cu, Kyoto", 11, "Acme-cho, Sampo-ku, Kyoto"},  // a hyphen and k as 4 and c
      {u"Acme-3cu, Kyoto", 11, "Acme-ku, Kyoto"},
      {u"Kam1ga-ku, Sapporo", 11, "Kamiga-ku, Sapporo"},  // the name's i
      {u"8-22 Sampa-cho, Ya00-ku, Sendai", 11, "8-22 Sampa-cho, Yaoo-ku, Sendai"},  // the name's o
      {u"7e164 Sampa, M00-ku, Saitama", 11, "7e164 Sampa, Moo-ku, Saitama"},
      {u"3-2-40Sampa-ku, B20-ku", 11, "3-2-40Sampa-ku, B20-ku"},  // a 0 after a digit stays
      {u"8-9-8 Samkcho, Tsurawachkku, Kyoto", 11, "8-9-8 Sami-cho, Tsurawachi-ku, Kyoto"},  // i and hyphen as k
      {u"Hokku, Sakcho-ku", 11, "Hokku, Sakcho-ku"},  // no h before kku, no cho closing
      {u"Salma-shi, Tokyo", 11, "Saima-shi, Tokyo"},
      {u"Acme-ken, Acme-kyo", 11, "Acme-ken, Acme-kyo"},  // no u look-alike
      {u"Bel1a Road, Sample-kyu", 11, "Bel1a Road, Sample-kyu"},  // no suffix after the name
      {u"12 Lake Road, B-4cu", 11, "12 Lake Road, B-4cu"},  // no name before
      {u"Acme-kfl, Kyoto", 13, "Acme-kfl, Kyoto"},  // a note is left
      {u"info@acme-kfl.com", 11, "info@acme-kfl.com"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadAddressPlaceSuffixes, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadAddressPlaceSuffixes(nullptr);
}

}  // namespace
}  // namespace engine
