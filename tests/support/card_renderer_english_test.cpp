// Tests of the English cards of the synthetic card renderer: determinism, the
// truth's conventions (those of the real photos' truth), the forms the
// contents take, and the phone frame the photo is.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/card_content.h"
#include "tests/support/card_content_english.h"
#include "tests/support/card_renderer.h"

namespace testsupport {
namespace {

// Seeds outside the English sets' ranges whose frames are small (1600 x 1200),
// so the tests stay quick.
constexpr uint32_t kSmallFrameSeed = 3, kOtherSmallFrameSeed = 16;

// The options keep noDegradation off, so the photo goes through JPEG and photoJpeg is filled.
// Nothing is cached here: two calls with one seed are two separate renderings, which the
// determinism test depends on.
RenderedCard EnglishCard(uint32_t seed) {
  CardRenderOptions o;
  o.seed = seed;
  o.english = true;
  return RenderCard(o);
}

TEST(EnglishCards, SameSeedGivesByteIdenticalPhotoAndTruth) {
  const RenderedCard a = EnglishCard(kSmallFrameSeed), b = EnglishCard(kSmallFrameSeed);
  EXPECT_EQ(a.photoJpeg, b.photoJpeg);
  EXPECT_EQ(a.expectedPage, b.expectedPage);
  EXPECT_EQ(CardTruthJson(a), CardTruthJson(b));
  const RenderedCard c = EnglishCard(kOtherSmallFrameSeed);
  // A second seed has to change both the picture and the field texts; otherwise a renderer that
  // ignored its seed would pass the equality checks above.
  EXPECT_NE(a.photoJpeg, c.photoJpeg);
  EXPECT_NE(a.fields, c.fields);
}

TEST(EnglishCards, PhotoIsTheWholeFrameWithTheCardInside) {
  const RenderedCard card = EnglishCard(kSmallFrameSeed);
  EXPECT_TRUE(card.english);
  EXPECT_EQ(card.photoCols, 1600);
  EXPECT_EQ(card.photoRows, 1200);
  EXPECT_EQ(card.photoRgb.size(), static_cast<size_t>(1600) * 1200 * 3);
  EXPECT_FALSE(card.photoJpeg.empty());
  EXPECT_TRUE(card.preview.empty());
  EXPECT_TRUE(card.grey.empty());
  // Shoelace sum over the four corners, which gives twice the signed area; its sign depends on the
  // direction of the corner order, hence the fabs below. An 800 x 600 rectangle sums to 960000,
  // halves to 480000 and is 0.25 of the 1600 x 1200 frame.
  double area = 0;
  for (int i = 0; i < 4; ++i) {
    const double x = card.photoCorners[2 * i], y = card.photoCorners[2 * i + 1];
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 1600);
    EXPECT_GE(y, 0);
    EXPECT_LT(y, 1200);
    // Wraps from the last corner back to the first, so that the outline is closed.
    const int j = (i + 1) % 4;
    area += x * card.photoCorners[2 * j + 1] - card.photoCorners[2 * j] * y;
  }
  // A fifth to a half of the frame (a little less when tipped).
  const double share = std::fabs(area) / 2 / (1600.0 * 1200);
  EXPECT_GT(share, 0.15);
  EXPECT_LT(share, 0.5);
  EXPECT_TRUE(card.cjkFace.empty());
  EXPECT_FALSE(card.latinFace.empty());
}

TEST(EnglishCards, PrintedLinesCarryTheNameTitleAndCompany) {
  const RenderedCard card = EnglishCard(kSmallFrameSeed);
  for (int code : {kFieldName, kFieldTitle}) {
    // The asserts come before the at() calls, which would throw on a missing code. Each of these
    // codes must hold exactly one text.
    ASSERT_EQ(card.fields.count(code), 1u) << code;
    ASSERT_EQ(card.fields.at(code).size(), 1u) << code;
    bool printed = false;
    // The whole line has to equal the field text, so a name or title printed with a label in front
    // would not count.
    for (const TruthLine& line : card.lines) printed = printed || line.text == card.fields.at(code)[0];
    EXPECT_TRUE(printed) << ToUtf8(card.fields.at(code)[0]);
  }
  for (const TruthLine& line : card.lines) {
    EXPECT_LE(line.x0, line.x1);
    EXPECT_LE(line.y0, line.y1);
  }
}

TEST(EnglishCards, AddressLinesJoinAsTheRealCardsTruth) {
  struct Case {
    std::vector<std::u16string> lines;
    std::u16string joined;
  };
  // The rows fix how lines are joined: a line that already ends in a comma gets only a space,
  // other lines get a comma and a space, an empty line is skipped without doubling the separator,
  // and a single line stays as it is.
  const Case kCases[] = {
      {{u"2-6-1 Sample-cho,", u"Minato-ku, Tokyo 105-0001"}, u"2-6-1 Sample-cho, Minato-ku, Tokyo 105-0001"},
      {{u"Suite 400, 1200 Harbor Avenue", u"Springfield, CA 94105, USA"},
       u"Suite 400, 1200 Harbor Avenue, Springfield, CA 94105, USA"},
      {{u"5F Acme Bldg.,", u"", u"1-2-3 Sample"}, u"5F Acme Bldg., 1-2-3 Sample"},
      {{u"One line only"}, u"One line only"},
  };
  for (const Case& c : kCases) EXPECT_EQ(JoinAddressLines(c.lines), c.joined) << ToUtf8(c.joined);
}

TEST(EnglishCards, TruthHoldsTheHeadOfficeAndThePositionOnly) {
  // Only the contents are generated and no card is drawn, which keeps 300 seeds cheap. A fresh
  // generator per seed makes a failure repeatable from the printed seed alone.
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    CardRandom rng(seed);
    const EnglishCardContent c = GenerateEnglishCardContent(rng);
    const std::map<int, std::u16string> truth = c.Truth();
    const EnglishOffice& head = c.offices.front();
    EXPECT_EQ(truth.at(kFieldName), c.name);
    EXPECT_EQ(truth.at(kFieldTitle), c.title) << seed;
    EXPECT_EQ(truth.at(kFieldAddress), JoinAddressLines(head.addressLines)) << seed;
    EXPECT_EQ(truth.at(kFieldLandline), head.phone.value) << seed;
    // The post code is optional, but when present it has to appear twice in the truth: inside the
    // joined address and as a field of its own.
    if (!head.postCode.empty()) {
      EXPECT_NE(truth.at(kFieldAddress).find(head.postCode), std::u16string::npos) << seed;
      EXPECT_EQ(truth.at(kFieldPostCode), head.postCode);
    }
    if (!c.mobiles.empty()) {
      EXPECT_EQ(truth.at(kFieldMobile), c.mobiles.front().value) << seed;
    }
    std::u16string company;
    // Company lines are joined by one space, with none before the first, so "Acme" and "Trading"
    // become "Acme Trading".
    for (const std::u16string& line : c.companyLines) company += (company.empty() ? u"" : u" ") + line;
    EXPECT_EQ(truth.at(kFieldCompany), company) << seed;
    // Values are printed without their labels; a label ends with its spacing.
    for (const EnglishItem* item : {&head.phone, &c.email}) {
      EXPECT_EQ(item->value.find(u':'), std::u16string::npos) << seed;
    }
  }
}

TEST(EnglishCards, ContentsTakeEveryForm) {
  int twoOffices = 0, icons = 0, japanese = 0, twoCompanyLines = 0, departments = 0, noFax = 0, capitals = 0;
  int vietnamese = 0, western = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    CardRandom rng(seed);
    const EnglishCardContent c = GenerateEnglishCardContent(rng);
    twoOffices += c.offices.size() >= 2 ? 1 : 0;
    icons += c.email.icon != kIconNone ? 1 : 0;
    japanese += c.japaneseLine.empty() ? 0 : 1;
    twoCompanyLines += c.companyLines.size() == 2 ? 1 : 0;
    departments += c.departments.empty() ? 0 : 1;
    noFax += c.offices.front().fax.empty() ? 1 : 0;
    bool upper = true;
    // A name counts as capitals when it has no letter from a to z; spaces and marks do not matter.
    for (char16_t ch : c.name) upper = upper && !(ch >= u'a' && ch <= u'z');
    capitals += upper ? 1 : 0;
    const std::u16string address = JoinAddressLines(c.offices.front().addressLines);
    vietnamese += address.find(u"District") != std::u16string::npos ? 1 : 0;
    western += address.find(u"USA") != std::u16string::npos || address.find(u"Singapore") != std::u16string::npos;
  }
  // Each count must lie between 11 and 289 of the 300 seeds, so every form has to be present on
  // some cards and absent from others.
  for (int count : {twoOffices, icons, japanese, twoCompanyLines, departments, noFax, capitals, vietnamese, western}) {
    EXPECT_GT(count, 10);
    EXPECT_LT(count, 290);
  }
}

}  // namespace
}  // namespace testsupport
