#include "tools/modelgen/lib/text_variants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace modelgen {
namespace {

std::string Cp(const char* utf8) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", CodePoints(utf8)[0]);
  return buf;
}
uint16_t U(const char* utf8) { return static_cast<uint16_t>(CodePoints(utf8)[0]); }

// A few Unihan lines, as the reader would give them.
UnihanFields SmallUnihan() {
  UnihanFields f;
  for (const char* s : {"钟", "锺", "线", "为", "乾", "干", "于", "赵", "里"}) f["kTGH"][CodePoints(s)[0]] = "2013:1";
  f["kSimplifiedVariant"][CodePoints("鍾")[0]] = Cp("钟") + " " + Cp("锺");  // several forms
  f["kSimplifiedVariant"][CodePoints("乾")[0]] = Cp("乾") + " " + Cp("干");  // standard itself
  f["kSimplifiedVariant"][CodePoints("線")[0]] = Cp("线");
  f["kSimplifiedVariant"][CodePoints("裡")[0]] = Cp("裡") + " " + Cp("里");  // its own form too
  f["kSimplifiedVariant"][CodePoints("為")[0]] = Cp("为");
  f["kSimplifiedVariant"][CodePoints("趙")[0]] = Cp("赵");
  f["kSemanticVariant"][CodePoints("綫")[0]] = Cp("線") + "<kMatthews";    // through a simplification
  f["kSemanticVariant"][CodePoints("爲")[0]] = Cp("為") + "<kHKGlyph";
  f["kTraditionalVariant"][CodePoints("于")[0]] = Cp("于") + " " + Cp("於");  // 於 is standard too
  f["kTraditionalVariant"][CodePoints("赵")[0]] = Cp("趙");
  f["kTGH"][CodePoints("於")[0]] = "2013:2";
  return f;
}

TEST(BuildVariantTable, MapsVariantFormsToStandardCharacters) {
  const std::map<uint16_t, uint16_t> t = BuildVariantTable(SmallUnihan());
  struct Case {
    const char* key;
    const char* want;  // nullptr: not a key
  };
  const Case kCases[] = {
      {"鍾", "钟"},      // first standard form
      {"乾", nullptr},  // a standard character is never a key
      {"線", "线"},     {"裡", "里"},
      {"綫", "线"},      // semantic variant, then its simplified form
      {"爲", "为"},     {"趙", "赵"},
      {"於", "于"},      // traditional form of a surname, though standard
      {"于", nullptr},  {"赵", nullptr},
  };
  for (const Case& c : kCases) {
    const auto it = t.find(U(c.key));
    if (c.want == nullptr) {
      EXPECT_TRUE(it == t.end()) << c.key;
    } else {
      ASSERT_TRUE(it != t.end()) << c.key;
      EXPECT_EQ(it->second, U(c.want)) << c.key;
    }
  }
  for (const auto& [key, value] : t) EXPECT_EQ(t.count(value), 0u) << "chain left at " << Utf8(key);
}

TEST(BuildVariantTable, WithoutTheStandardSetUsesOnlyPlainSimplifications) {
  UnihanFields f = SmallUnihan();
  f.erase("kTGH");
  const std::map<uint16_t, uint16_t> t = BuildVariantTable(f);
  EXPECT_EQ(t.count(U("線")), 1u);
  EXPECT_EQ(t.count(U("裡")), 0u);  // its own form is listed: undecidable without the set
  EXPECT_EQ(t.count(U("綫")), 0u);
}

TEST(SurnameCharacters, HoldsSingleAndCompoundSurnameCharacters) {
  const std::vector<uint32_t>& s = SurnameCharacters();
  for (const char* c : {"赵", "华", "龚", "欧", "阳", "诸", "葛", "澹", "台"}) {
    EXPECT_TRUE(std::binary_search(s.begin(), s.end(), CodePoints(c)[0])) << c;
  }
  EXPECT_FALSE(std::binary_search(s.begin(), s.end(), CodePoints("的")[0]));
}

}  // namespace
}  // namespace modelgen
