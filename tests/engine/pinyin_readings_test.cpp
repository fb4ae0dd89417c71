/*
 * Checks the lookup from a UTF-16 code to its pinyin readings: their order, the empty result for
 * codes without any, the limit set by the caller's array, and the spelling across a whole block of
 * characters. A last test runs the generator script in check mode.
 */
#include "engine/recognition/pinyin_readings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "card_build_paths.h"

namespace engine {
namespace {

std::string ReadingsOf(uint16_t code) {
  const char* readings[kMaxPinyinReadings];
  // Only the first n entries are read, since the array starts uninitialised; n of 0 yields an
  // empty string.
  const int n = PinyinReadings(code, readings, kMaxPinyinReadings);
  std::string out;
  for (int k = 0; k < n; ++k) out += (k > 0 ? " " : "") + std::string(readings[k]);
  return out;
}

TEST(PinyinReadings, EveryModernReadingFirstReadingFirst) {
  struct Case {
    char16_t code;
    const char* want;
  };
  const Case kCases[] = {
      {u'王', "wang"},      {u'曾', "ceng zeng"},      {u'单', "dan chan shan"}, {u'区', "qu ou"},
      {u'解', "jie xie"},   {u'吕', "lv"},             {u'乐', "le yue"},        {u'一', "yi"},
      {u'A', ""},           {u'\u3001', ""},           {u'\u9FFF', ""},          {u'\uFFFF', ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(ReadingsOf(c.code), c.want) << std::hex << static_cast<int>(c.code);
}

TEST(PinyinReadings, TheOutputHoldsNoMoreThanItsRoom) {
  const char* readings[2];
  // 单 has three readings, so room for two keeps "dan chan" and drops "shan".
  EXPECT_EQ(PinyinReadings(u'单', readings, 2), 2);
  EXPECT_STREQ(readings[1], "chan");
  EXPECT_EQ(PinyinReadings(u'单', readings, 0), 0);
  EXPECT_EQ(PinyinReadings(u'单', nullptr, 2), 0);
}

TEST(PinyinReadings, EveryCommonCharacterHasLowerCaseReadings) {
  int withReading = 0;
  for (uint32_t c = 0x4E00; c <= 0x9FA5; ++c) {
    const char* readings[kMaxPinyinReadings];
    const int n = PinyinReadings(static_cast<uint16_t>(c), readings, kMaxPinyinReadings);
    withReading += n > 0 ? 1 : 0;
    for (int k = 0; k < n; ++k) {
      ASSERT_GT(std::strlen(readings[k]), 0u) << std::hex << c;
      // Plain a to z leaves no place for ü or tone marks, hence "lv" for 吕.
      for (const char* p = readings[k]; *p != 0; ++p) ASSERT_TRUE(*p >= 'a' && *p <= 'z') << std::hex << c;
    }
  }
  // The range holds 20902 codes, so at most 901 may lack a reading.
  EXPECT_GT(withReading, 20000);
}

TEST(PinyinReadings, CheckedInTableIsWhatTheGeneratorWrites) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string command =
      std::string("/usr/bin/python3 ") + CARD_SOURCE_DIR + "/scripts/gen-pinyin-table --engine --check >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run scripts/gen-pinyin-table --engine";
}

}  // namespace
}  // namespace engine
