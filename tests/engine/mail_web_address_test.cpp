/*
 * Pins down the small text rules for e-mail and web addresses: which units may stand in them, what
 * counts as a top-level name or a well-formed host, and where the '@' and the host are found. The
 * functions work on 16-bit units with a length or a range, so most tests build their input with
 * Units from a plain string. Ranges are half-open and indices count from the start of the text.
 * Failure is told by -1, except in WebHostStart, where 0 means there is no prefix to skip.
 */
#include "engine/recognition/mail_web_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Each char is widened by itself, which is right for the ASCII strings used here but would not
// decode UTF-8.
std::vector<uint16_t> Units(const std::string& s) { return std::vector<uint16_t>(s.begin(), s.end()); }

TEST(MailWebAddress, UnitClasses) {
  struct Case {
    bool (*test)(uint16_t);
    const char* members;
    const char* nonMembers;
  };
  // The sets differ in small ways that are easy to mix up: the underscore is an address unit but
  // not an address reading, the blank is the reverse, and a host unit is lower case only.
  const Case kCases[] = {
      {IsAddressMark, ".-_", "@:/ a0"},
      {IsAddressUnit, "aZ09.@-_", ":/ ,+"},
      {IsAddressPunct, ":@.-_", "a0/ ,"},
      {IsAddressReading, "aZ09.@- ", "_:/,"},
      {IsHostUnit, "az09.-", "AZ@_: /"},
  };
  for (const Case& c : kCases) {
    // The cast to uint8_t keeps a negative char from widening to a large 16-bit unit.
    for (const char* s = c.members; *s; ++s) EXPECT_TRUE(c.test(static_cast<uint8_t>(*s))) << *s;
    for (const char* s = c.nonMembers; *s; ++s) EXPECT_FALSE(c.test(static_cast<uint8_t>(*s))) << *s;
  }
  EXPECT_FALSE(IsAddressUnit(0x4E00));
  // The first two are the simplified and traditional forms of the character for mail; the third,
  // for electricity, must not pass as the start of a mail label.
  EXPECT_TRUE(IsMailLabelFirst(0x90AE));
  EXPECT_TRUE(IsMailLabelFirst(0x90F5));
  EXPECT_FALSE(IsMailLabelFirst(0x7535));
}

TEST(MailWebAddress, TopLevelNames) {
  struct Case {
    const char* label;
    bool topLevel;
  };
  // The match is exact and in lower case: Com, a longer infos and the near miss asla all fail.
  const Case kCases[] = {{"com", true}, {"info", true}, {"biz", true}, {"cn", true}, {"hk", true},
                         {"c", false},  {"co", true},   {"con", false}, {"Com", false}, {"c0", false},
                         {"cnn", false}, {"infos", false}, {"asia", true}, {"asla", false}};
  for (const Case& c : kCases) {
    const std::vector<uint16_t> u = Units(c.label);
    EXPECT_EQ(IsTopLevelName(u.data(), static_cast<int>(u.size())), c.topLevel) << c.label;
  }
}

TEST(MailWebAddress, CountHostLabels) {
  struct Case {
    const char* host;
    int labels, letters;
  };
  // Letters leave out dots, hyphens and digits: mail.acme-tech.com.cn gives 4+4+4+3+2 = 17, and
  // 163.com only the 3 of com.
  const Case kCases[] = {
      {"acme.com", 2, 7},       {"mail.acme-tech.com.cn", 4, 17}, {"ACME.Com", 2, 7},  // case aside
      {"acme", -1, 0},          {"acme.c0m", -1, 0},               {"acme..com", -1, 0},
      {"-acme.com", -1, 0},     {"acme-.com", -1, 0},              {"acme_x.com", -1, 0},
      {"163.com", 2, 3},
  };
  for (const Case& c : kCases) {
    const std::vector<uint16_t> u = Units(c.host);
    int letters = -1;
    EXPECT_EQ(CountHostLabels(u.data(), 0, static_cast<int>(u.size()), &letters), c.labels) << c.host;
    // A refused host promises nothing about the letter count, so it is compared only when labels
    // were found.
    if (c.labels > 0) {
      EXPECT_EQ(letters, c.letters) << c.host;
    }
  }
  const std::vector<uint16_t> u = Units("li@acme.cn/en");
  // Units 3 to 9 are acme.cn; the end, 10, is the slash and is left out. The letter count may be
  // null when it isn't wanted.
  EXPECT_EQ(CountHostLabels(u.data(), 3, 10, nullptr), 2);  // a range of the text
  EXPECT_EQ(CountHostLabels(nullptr, 0, 3, nullptr), -1);
  EXPECT_EQ(CountHostLabels(u.data(), 3, 3, nullptr), -1);
}

TEST(MailWebAddress, TrimmedLastAt) {
  struct Case {
    const char* text;
    int at, n;
  };
  const Case kCases[] = {{"li@acme.cn  ", 2, 10}, {"a@b@c.cn", 3, 8}, {"acme.cn", -1, 7}, {"   ", -1, 0}, {"", -1, 0}};
  for (const Case& c : kCases) {
    const std::vector<uint16_t> u = Units(c.text);
    int n = static_cast<int>(u.size());
    EXPECT_EQ(TrimmedLastAt(u.data(), &n), c.at) << c.text;
    EXPECT_EQ(n, c.n) << c.text;
  }
}

TEST(MailWebAddress, WebHostStart) {
  struct Case {
    const char* text;
    int start;
  };
  const Case kCases[] = {{"www.acme.cn", 4},          {"http://www.acme.cn", 11}, {"https://acme.cn", 8},
                         {"acme.cn/www.x", 0},        {"ww.acme.cn", 0},          {"www", 0},
                         {"http://acme.com/en//x", 7}};
  for (const Case& c : kCases) {
    const std::vector<uint16_t> u = Units(c.text);
    EXPECT_EQ(WebHostStart(u.data(), static_cast<int>(u.size())), c.start) << c.text;
  }
}

TEST(MailWebAddress, HasAtSignLooksOnlyInTheRange) {
  CharCell cells[4] = {};
  const char16_t codes[] = u"ab@c";
  // The '@' lands in cell 2, so the range 2 to 3 holds it while 0 to 2 and 3 to 4 stop just short
  // of it on either side.
  for (int i = 0; i < 4; ++i) cells[i].code[0] = codes[i];
  EXPECT_TRUE(HasAtSign(cells, 0, 4));
  EXPECT_TRUE(HasAtSign(cells, 2, 3));
  EXPECT_FALSE(HasAtSign(cells, 0, 2));
  EXPECT_FALSE(HasAtSign(cells, 3, 4));
}

}  // namespace
}  // namespace engine
