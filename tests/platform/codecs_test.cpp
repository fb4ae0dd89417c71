/*
 * Holds the Base64, SHA-1 and UUID helpers to fixed results, including malformed text that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/foundation/base64.h"
#include "platform/foundation/sha1.h"
#include "platform/foundation/uuid.h"

namespace platform {
namespace {

TEST(Base64Test, StandardAlphabetWithPadding) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // The last case needs both special symbols: bytes FB FF split into the six-bit values 62, 63 and
  // 60, which are "+", "/" and "8".
  const Case kCases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff", "+/8="}};
  for (const Case& c : kCases) {
    EXPECT_EQ(Base64Encode(std::string_view(c.plain)), c.encoded);
    auto back = Base64Decode(c.encoded);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
  }
}

TEST(Base64Test, RefusesBrokenText) {
  // In order: short padding, a lone symbol with too few bits for a byte, data after padding, a
  // foreign character, and the URL-safe alphabet.
  for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!", "-_8="}) {
    EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
  }
  // Line breaks are skipped, so wrapped text decodes.
  auto wrapped = Base64Decode("Zm9v\nYmFy\r\n");
  ASSERT_TRUE(wrapped.has_value());
  EXPECT_EQ(std::string(wrapped->begin(), wrapped->end()), "foobar");
}

TEST(Sha1Test, KnownDigests) {
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(UuidTest, FreshIdentifiersInTheUsualForm) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string id = NewLowerUuidString();
    ASSERT_EQ(id.size(), 36u);
    // Groups of 8, 4, 4, 4 and 12 characters put the hyphens here.
    for (size_t k : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[k], '-');
    for (char c : id) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
  std::string upper = NewUuidString();
  EXPECT_EQ(upper.size(), 36u);
}

}  // namespace
}  // namespace platform
