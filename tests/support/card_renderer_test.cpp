// Tests of the synthetic card renderer: determinism, the hand-over images,
// and a truth that matches the images (warp back, ink under the boxes).

#include "tests/support/card_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/process_state.h"
#include "engine/image/warp.h"
#include "tests/support/card_content.h"
#include "tests/support/card_fonts.h"

namespace testsupport {
namespace {

// Cards are costly under the sanitizers: each distinct option set is drawn
// once, and the tests share a few of them.
const RenderedCard& Card(uint32_t seed, bool upsideDown, bool clean, int background, bool touch) {
  // The cache lives as long as the process and holds each card through a pointer, so the returned
  // references stay valid while further cards are added. Tests share these objects and must copy
  // whatever they want to change.
  static std::map<std::string, std::unique_ptr<RenderedCard>> cache;
  // The slash ends the seed, and each flag takes one digit, so different options cannot give the
  // same key. Seed 11, clean, on the dark table gives "11/0100"; seed 13 with a seed-chosen
  // background gives "13/00-10".
  std::string key = std::to_string(seed) + "/" + std::to_string(upsideDown) + std::to_string(clean) +
                    std::to_string(background) + std::to_string(touch);
  auto& slot = cache[key];
  if (!slot) {
    CardRenderOptions o;
    o.seed = seed;
    o.upsideDown = upsideDown;
    o.noDegradation = clean;
    o.background = background;
    o.touchFrameEdge = touch;
    slot = std::make_unique<RenderedCard>(RenderCard(o));
  }
  return *slot;
}

// These five option sets are the same as the rows of the warp-back test's case table, so both
// routes reach the same cached cards. Changing a seed or flag in one place only costs an extra
// rendering.
const RenderedCard& CleanDarkCard() { return Card(11, false, true, 0, false); }
const RenderedCard& CleanLightCard() { return Card(12, false, true, 1, false); }
const RenderedCard& DegradedCard() { return Card(13, false, false, -1, false); }
const RenderedCard& UpsideDownCard() { return Card(14, true, false, -1, false); }
const RenderedCard& FrameEdgeCard() { return Card(15, false, false, -1, true); }

// The page a warp in double precision makes from the row-mirrored grey image
// with the truth corners: the corners (mirrored preview pixels) scaled to the
// grey image, TL, TR, BR, BL taken to destination (0, 0), (1599, 0),
// (1599, 959), (0, 959), bilinear samples, destination (X, Y) stored at row
// 959 - Y, column 1599 - X (turned by 180 degrees).
std::vector<uint8_t> ReferenceWarp(const RenderedCard& card) {
  // One factor serves both axes, because 1536 / 720 equals 2048 / 960.
  const double s = 1536.0 / 720.0;
  double src[8];
  for (int i = 0; i < 8; ++i) src[i] = card.corners[i] * s;
  const double dst[8] = {0, 0, 1599, 0, 1599, 959, 0, 959};
  // Solve u = (h0 X + h1 Y + h2) / (h6 X + h7 Y + 1), v likewise, for h.
  double a[8][9];
  for (int i = 0; i < 4; ++i) {
    // Multiplying the equation for u by its denominator makes it linear in h: h0 X + h1 Y + h2 - u
    // X h6 - u Y h7 = u. Each corner gives one such row for u and one for v, so four corners give
    // the eight equations for eight unknowns; the ninth column is the right-hand side.
    double X = dst[2 * i], Y = dst[2 * i + 1], u = src[2 * i], v = src[2 * i + 1];
    double r0[9] = {X, Y, 1, 0, 0, 0, -u * X, -u * Y, u};
    double r1[9] = {0, 0, 0, X, Y, 1, -v * X, -v * Y, v};
    std::copy(r0, r0 + 9, a[2 * i]);
    std::copy(r1, r1 + 9, a[2 * i + 1]);
  }
  // Gauss-Jordan elimination with row pivoting. The pivot search is required, not just good for
  // precision: the first corner has X = Y = 0, so the very first diagonal entry is 0 and dividing
  // by it would fail.
  for (int c = 0; c < 8; ++c) {
    int p = c;
    for (int r = c + 1; r < 8; ++r) {
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    }
    for (int k = 0; k < 9; ++k) std::swap(a[p][k], a[c][k]);
    // Rows above the pivot are cleared as well as those below, so the matrix ends up diagonal and
    // each unknown needs only one division afterwards.
    for (int r = 0; r < 8; ++r) {
      if (r == c) continue;
      double f = a[r][c] / a[c][c];
      for (int k = c; k < 9; ++k) a[r][k] -= f * a[c][k];
    }
  }
  double h[8];
  for (int i = 0; i < 8; ++i) h[i] = a[i][8] / a[i][i];

  std::vector<uint8_t> page(1600 * 960, 255);
  for (int Y = 0; Y < 960; ++Y) {
    for (int X = 0; X < 1600; ++X) {
      double w = h[6] * X + h[7] * Y + 1;
      double u = (h[0] * X + h[1] * Y + h[2]) / w, v = (h[3] * X + h[4] * Y + h[5]) / w;
      // Destinations that fall outside the grey image stay white, which happens when the card runs
      // past the edge of the photo.
      double value = 255;
      if (u >= 0 && v >= 0 && u <= 2047 && v <= 1535) {
        // The cell index stops one short of the last column and row so that the right and lower
        // neighbours exist. At u = 2047 the index is 2046 and the fraction 1, which yields exactly
        // the last column.
        int iu = std::min(static_cast<int>(u), 2046), iv = std::min(static_cast<int>(v), 1534);
        double fu = u - iu, fv = v - iv;
        const uint8_t* p = &card.grey[static_cast<size_t>(iv) * 2048 + iu];
        double top = p[0] + (p[1] - p[0]) * fu, bottom = p[2048] + (p[2049] - p[2048]) * fu;
        value = top + (bottom - top) * fv;
      }
      // Destination (0, 0) lands at row 959, column 1599. The value lies between 0 and 255, so
      // adding 0.5 before the cast rounds to nearest.
      page[static_cast<size_t>(959 - Y) * 1600 + (1599 - X)] = static_cast<uint8_t>(value + 0.5);
    }
  }
  return page;
}

// Mean absolute difference over the page, leaving out a 4-pixel frame where
// the card's edge meets the table.
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  long n = 0;
  for (int r = 4; r < 956; ++r) {
    for (int c = 4; c < 1596; ++c) {
      // The bytes are promoted to int before the subtraction, so a negative difference does not
      // wrap. Both vectors must hold a full 1600 x 960 page.
      sum += std::abs(a[r * 1600 + c] - b[r * 1600 + c]);
      ++n;
    }
  }
  return sum / n;
}

// Reversing a row-major page reverses rows and columns together: the pixel at (r, c) moves to (959
// - r, 1599 - c), which is a half turn.
std::vector<uint8_t> TurnedBy180(const std::vector<uint8_t>& page) { return {page.rbegin(), page.rend()}; }

TEST(CardRenderer, SameSeedGivesByteIdenticalOutput) {
  CardRenderOptions o;
  o.seed = 7;
  RenderedCard a = RenderCard(o), b = RenderCard(o);
  EXPECT_EQ(a.photoRgb, b.photoRgb);
  EXPECT_EQ(a.photoJpeg, b.photoJpeg);
  EXPECT_EQ(a.preview, b.preview);
  EXPECT_EQ(a.grey, b.grey);
  EXPECT_EQ(a.expectedPage, b.expectedPage);
  EXPECT_EQ(a.inkMask, b.inkMask);
  // Compares the corner floats bit for bit, which is stricter than comparing them by value.
  EXPECT_EQ(0, std::memcmp(a.corners, b.corners, sizeof a.corners));
  EXPECT_EQ(CardTruthJson(a), CardTruthJson(b));

  o.seed = 8;
  RenderedCard c = RenderCard(o);
  EXPECT_NE(a.photoRgb, c.photoRgb);
  EXPECT_NE(a.expectedPage, c.expectedPage);
  EXPECT_NE(a.fields, c.fields);
}

TEST(CardRenderer, WarpingThePhotoBackWithTheTruthCornersGivesTheExpectedPage) {
  struct Case {
    const char* name;
    uint32_t seed;
    bool upsideDown, clean;
    int background;
    bool touch;
    double maxMean;
  };
  // The last number is the largest mean grey difference allowed. Cards with blur, noise and JPEG
  // get twice the limit of the clean ones.
  const Case kCases[] = {
      {"clean, dark table", 11, false, true, 0, false, 2.5},
      {"clean, light table", 12, false, true, 1, false, 2.5},
      {"degraded", 13, false, false, -1, false, 5.0},
      {"upside down", 14, true, false, -1, false, 5.0},
      {"over the frame edge", 15, false, false, -1, true, 5.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const RenderedCard& card = Card(c.seed, c.upsideDown, c.clean, c.background, c.touch);
    std::vector<uint8_t> warped = ReferenceWarp(card);
    double right = MeanDifference(warped, card.expectedPage);
    EXPECT_LT(right, c.maxMean);
    // The page stored without its turn is clearly wrong: the check has teeth.
    double turned = MeanDifference(TurnedBy180(warped), card.expectedPage);
    // The limit grows with the good result: if the right orientation differs by 2 grey levels, the
    // turned page has to differ by more than 6. The added 2 keeps the check meaningful when the
    // good difference is close to 0.
    EXPECT_GT(turned, 2 * right + 2);
  }
}

TEST(CardRenderer, EngineWarpWithTheTruthCornersGivesTheExpectedPage) {
  for (const RenderedCard* card : {&DegradedCard(), &UpsideDownCard()}) {
    SCOPED_TRACE(card->seed);
    // The engine's warp takes the corners from process-wide state and not as arguments, so the
    // quad and the preview height have to be set before the call.
    std::copy(card->corners, card->corners + 8, engine::StoredCardQuad.v);
    engine::PreviewRows = 720;
    // The warp writes its result over its input, and the card is shared through the cache, so it
    // works on a copy.
    std::vector<uint8_t> image = card->grey;
    // Passed in as the size of the grey image and rewritten by the call to the size of the page.
    int rows = 1536, cols = 2048;
    ASSERT_EQ(1, engine::NormalizeCardImage(image.data(), &rows, &cols));
    ASSERT_EQ(960, rows);
    ASSERT_EQ(1600, cols);
    // The page takes up only the start of the larger photo buffer, so the rest is cut off.
    image.resize(1600 * 960);
    EXPECT_LT(MeanDifference(image, card->expectedPage), 7.0);
  }
  // Clears the process-wide corners so that they do not leak into later tests in the same run.
  engine::ResetStoredCardQuad();
}

TEST(CardRenderer, LineBoxesLieOnInkAndHoldAllOfIt) {
  for (const RenderedCard* card : {&CleanDarkCard(), &DegradedCard(), &UpsideDownCard()}) {
    ASSERT_FALSE(card->lines.empty());
    // Marks the pixels that line boxes have claimed so far on this card. It serves two checks:
    // overlap between boxes, and ink that no box covers.
    std::vector<uint8_t> covered(1600 * 960, 0);
    for (const TruthLine& line : card->lines) {
      SCOPED_TRACE(ToUtf8(line.text));
      ASSERT_LE(0, line.x0);
      ASSERT_LE(line.x0, line.x1);
      ASSERT_LT(line.x1, 1600);
      ASSERT_LE(0, line.y0);
      ASSERT_LE(line.y0, line.y1);
      ASSERT_LT(line.y1, 960);
      auto ink = [&](int r, int c) { return card->inkMask[r * 1600 + c] == 0; };
      // A tight box has ink in its first and last row and its first and last column. A box one
      // pixel too large on one side would have an empty row or column there and fail.
      bool top = false, bottom = false, left = false, right = false;
      for (int c = line.x0; c <= line.x1; ++c) {
        top |= ink(line.y0, c);
        bottom |= ink(line.y1, c);
      }
      for (int r = line.y0; r <= line.y1; ++r) {
        left |= ink(r, line.x0);
        right |= ink(r, line.x1);
      }
      EXPECT_TRUE(top && bottom && left && right) << "box not tight on ink";
      long overlap = 0;
      for (int r = line.y0; r <= line.y1; ++r) {
        for (int c = line.x0; c <= line.x1; ++c) {
          // Adds the mark before setting it. A line visits each of its pixels once, so only marks
          // left by earlier lines are counted.
          overlap += covered[r * 1600 + c];
          covered[r * 1600 + c] = 1;
        }
      }
      EXPECT_EQ(0, overlap) << "boxes overlap";
      // Ink under the box is dark on the page.
      long sum = 0, n = 0;
      for (int r = line.y0; r <= line.y1; ++r) {
        for (int c = line.x0; c <= line.x1; ++c) {
          if (ink(r, c)) {
            sum += card->expectedPage[r * 1600 + c];
            ++n;
          }
        }
      }
      ASSERT_GT(n, 0);
      // The mean is taken over ink pixels alone; paper inside the box would lift it. The assert
      // above also guards the division.
      EXPECT_LT(sum / n, 150);
    }
    long stray = 0;
    // Adds 1 for each pixel that is ink in the mask but lies in no line's box. With the overlap
    // check this means each ink pixel belongs to exactly one line.
    for (int i = 0; i < 1600 * 960; ++i) stray += card->inkMask[i] == 0 && covered[i] == 0;
    EXPECT_EQ(0, stray) << "ink outside every line box";
  }
}

TEST(CardRenderer, HandOverImagesAreThePhotoMirroredRowByRow) {
  const RenderedCard& card = DegradedCard();
  // The sizes are asserted first because the loops below index the three buffers with fixed
  // dimensions.
  ASSERT_EQ(card.photoRgb.size(), 2048u * 1536 * 3);
  ASSERT_EQ(card.grey.size(), 2048u * 1536);
  ASSERT_EQ(card.preview.size(), 960u * 720 * 3);
  // Samples every 7th row and every 5th column, about 90000 pixels, instead of all three million.
  for (int y = 0; y < 1536; y += 7) {
    for (int x = 0; x < 2048; x += 5) {
      const uint8_t* p = &card.photoRgb[(y * 2048 + x) * 3];
      ASSERT_EQ(card.grey[y * 2048 + (2047 - x)], GreyOf(p[0], p[1], p[2])) << x << "," << y;
    }
  }
  // Preview pixel (x, y) samples the photo bilinearly at its centre, mapped
  // to ((x + 0.5) * 2048 / 960 - 0.5, (y + 0.5) * 1536 / 720 - 0.5).
  for (int y = 3; y < 720; y += 37) {
    for (int x = 1; x < 960; x += 29) {
      // For x = 1 this gives 1.5 * 2048 / 960 - 0.5 = 2.7, so columns 2 and 3 are mixed with
      // weights 0.3 and 0.7. The sampled positions are all positive, so the casts below round
      // down, and they stay clear of the last row and column, so the right and lower neighbours
      // exist.
      double sx = (x + 0.5) * 2048 / 960 - 0.5, sy = (y + 0.5) * 1536 / 720 - 0.5;
      int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
      double fx = sx - ix, fy = sy - iy;
      auto at = [&](int xx, int yy, int c) { return double(card.photoRgb[(yy * 2048 + xx) * 3 + c]); };
      double expect[3];
      for (int c = 0; c < 3; ++c) {
        double top = at(ix, iy, c) * (1 - fx) + at(ix + 1, iy, c) * fx;
        double bottom = at(ix, iy + 1, c) * (1 - fx) + at(ix + 1, iy + 1, c) * fx;
        expect[c] = top * (1 - fy) + bottom * fy;
      }
      // Only the columns are mirrored. The tolerance of 0.51 in the checks below allows 0.5 for
      // rounding to a byte and a little for the arithmetic.
      const uint8_t* q = &card.preview[(y * 960 + (959 - x)) * 3];
      // Bytes blue, green, red.
      EXPECT_NEAR(q[0], expect[2], 0.51);
      EXPECT_NEAR(q[1], expect[1], 0.51);
      EXPECT_NEAR(q[2], expect[0], 0.51);
    }
  }
}

TEST(CardRenderer, CornersAreReportedByTheirPlaceOnTheMirroredPreview) {
  for (bool upsideDown : {false, true}) {
    SCOPED_TRACE(upsideDown ? "upside down" : "upright");
    const RenderedCard& card = upsideDown ? UpsideDownCard() : DegradedCard();
    const float* q = card.corners;
    // TL has the smallest x + y, BR the largest; TR the largest x - y, BL the smallest.
    auto sum = [&](int i) { return q[2 * i] + q[2 * i + 1]; };
    auto diff = [&](int i) { return q[2 * i] - q[2 * i + 1]; };
    for (int i = 1; i < 4; ++i) EXPECT_LT(sum(0), sum(i));
    for (int i : {0, 1, 3}) EXPECT_GT(sum(2), sum(i));
    for (int i : {0, 2, 3}) EXPECT_GT(diff(1), diff(i));
    for (int i : {0, 1, 2}) EXPECT_LT(diff(3), diff(i));
    // And they are the card's photo corners mirrored and scaled.
    const int order[4] = {upsideDown ? 3 : 1, upsideDown ? 2 : 0, upsideDown ? 1 : 3, upsideDown ? 0 : 2};
    // Mirroring swaps left and right, so on an upright card the reported TL is the card's own TR,
    // index 1. On an upside-down card the photo's top right holds the card's BL, index 3, and that
    // becomes the reported TL.
    for (int k = 0; k < 4; ++k) {
      // Corners are scaled without the half-pixel shift used for sampling the preview: a corner at
      // photo column 407 is reported at (2047 - 407) * 960 / 2048 = 768.75.
      EXPECT_NEAR(q[2 * k], (2047 - card.photoCorners[2 * order[k]]) * 960 / 2048, 1e-3);
      EXPECT_NEAR(q[2 * k + 1], card.photoCorners[2 * order[k] + 1] * 720 / 1536, 1e-3);
    }
  }
}

TEST(CardRenderer, TouchingTheFrameEdgePutsACornerAtOrPastTheBorder) {
  const RenderedCard& card = FrameEdgeCard();
  bool atEdge = false;
  for (int k = 0; k < 4; ++k) {
    double x = card.photoCorners[2 * k], y = card.photoCorners[2 * k + 1];
    // Corners may lie outside the photo, so the test is one-sided at each border, with half a
    // pixel of slack.
    atEdge |= x <= 0.5 || y <= 0.5 || x >= 2046.5 || y >= 1534.5;
  }
  EXPECT_TRUE(atEdge);
}

TEST(CardRenderer, TruthHoldsEveryFieldOfACard) {
  for (const RenderedCard* c : {&CleanDarkCard(), &CleanLightCard(), &DegradedCard(), &UpsideDownCard(),
                                &FrameEdgeCard()}) {
    const RenderedCard& card = *c;
    SCOPED_TRACE(card.seed);
    for (int code : {0, 3, 5, 6, 7, 8, 9, 10, 11}) {
      ASSERT_EQ(1u, card.fields.count(code)) << "field " << code;
      ASSERT_FALSE(card.fields.at(code).empty());
      // Each field text is printed on a line of that field.
      for (const std::u16string& text : card.fields.at(code)) {
        bool printed = false;
        for (const TruthLine& line : card.lines) {
          // The field text has to be the end of the printed line, since a label may stand before
          // it: "手机：13800138000" has 14 characters and is compared from position 3. The length is
          // checked first because the unsigned subtraction would wrap on a shorter line.
          printed |= line.fieldCode == code && line.text.size() >= text.size() &&
                     line.text.compare(line.text.size() - text.size(), text.size(), text) == 0;
        }
        EXPECT_TRUE(printed) << ToUtf8(text);
      }
    }
    std::u16string name = card.fields.at(0).front();
    EXPECT_GE(name.size(), 2u);
    EXPECT_LE(name.size(), 4u);
    // The first name text has to be the Chinese one; 0x4E00 is where the CJK Unified Ideographs
    // block starts, so Latin letters and spaces fail here.
    for (char16_t ch : name) EXPECT_GE(ch, 0x4E00);
    std::string mobile;
    // Keeps the digits only, so a number printed with separators still counts as 11 digits.
    for (char16_t ch : card.fields.at(6).front()) {
      if (ch >= u'0' && ch <= u'9') mobile.push_back(static_cast<char>(ch));
    }
    EXPECT_EQ(11u, mobile.size());
    EXPECT_EQ('1', mobile[0]);
    EXPECT_NE(std::u16string::npos, card.fields.at(7).front().find(u'@'));
  }
}

TEST(CardContent, SeedsVaryTheContent) {
  std::set<std::u16string> names, companies, addresses, mobiles;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    CardRandom rng(seed);
    CardContent c = GenerateCardContent(rng);
    names.insert(c.name);
    companies.insert(c.company);
    addresses.insert(c.address);
    mobiles.insert(c.mobile);
  }
  // Up to two repeats among 20 seeds are accepted for names and companies, while addresses and
  // mobile numbers must all differ.
  EXPECT_GE(names.size(), 18u);
  EXPECT_GE(companies.size(), 18u);
  EXPECT_EQ(20u, addresses.size());
  EXPECT_EQ(20u, mobiles.size());
}

// The varied cards' addresses take the forms real cards print: user parts
// with '_', '.', '-' and digits, hosts of one to three labels, web addresses
// with and without "www.", a scheme or a path.
TEST(CardContent, VariedAddressesTakeEveryForm) {
  std::map<std::string, int> seen;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    CardRandom rng(seed);
    const CardContent c = GenerateVariedCardContent(rng);
    const std::string email = ToUtf8(c.email), web = ToUtf8(c.web);
    const size_t at = email.find('@');
    ASSERT_NE(std::string::npos, at) << email;
    EXPECT_EQ(std::string::npos, email.find('@', at + 1)) << email;
    EXPECT_EQ(email.npos, email.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._-@")) << email;
    const std::string user = email.substr(0, at), host = email.substr(at + 1);
    for (char mark : {'_', '.', '-'}) seen[std::string("user ") + mark] += user.find(mark) != user.npos;
    seen["user digit"] += user.find_first_of("0123456789") != user.npos;
    const size_t dots = static_cast<size_t>(std::count(host.begin(), host.end(), '.'));
    // Counts the dots of the host, so "mail.example.com.cn" falls under 3. Hosts with four or more
    // dots share the last bucket.
    seen["host of " + std::to_string(std::min<size_t>(dots, 4)) + " dots"] += 1;
    seen["web www."] += web.find("www.") != web.npos;
    seen["web without www."] += web.find("www.") == web.npos;
    seen["web path"] += web.find('/', web.find("//") == web.npos ? 0 : web.find("//") + 2) != web.npos;
    seen["web scheme"] += web.find("://") != web.npos;
  }
  for (const char* form : {"user _", "user .", "user -", "user digit", "host of 1 dots", "host of 2 dots",
                           "host of 3 dots", "host of 4 dots", "web www.", "web without www.", "web path",
                           "web scheme"}) {
    // A form that never occurred is created here with count 0, so it fails under its own name.
    EXPECT_GE(seen[form], 3) << form;
  }
}

// A varied card takes its Chinese and its Latin face from every face of the
// card fonts, and its truth still holds every field as printed.
TEST(CardRenderer, VariedCardsDrawTheirFacesFromEveryFont) {
  const std::vector<std::string> cjk = AllCjkFaces(), latin = AllLatinFaces();
  for (uint32_t seed : {3u, 4u}) {
    CardRenderOptions o;
    o.seed = seed;
    o.varied = true;
    o.noDegradation = true;
    const RenderedCard card = RenderCard(o);
    SCOPED_TRACE(seed);
    EXPECT_NE(cjk.end(), std::find(cjk.begin(), cjk.end(), card.cjkFace));
    // The Latin text may also be set in the Chinese face's own Latin letters, in which case both
    // names are equal.
    EXPECT_TRUE(std::find(latin.begin(), latin.end(), card.latinFace) != latin.end() ||
                card.latinFace == card.cjkFace);
    for (int code : {0, 6, 7, 8, 10}) {
      ASSERT_EQ(1u, card.fields.count(code)) << "field " << code;
      bool printed = false;
      for (const TruthLine& line : card.lines) {
        printed |= line.fieldCode == code && line.text.find(card.fields.at(code).front()) != std::u16string::npos;
      }
      EXPECT_TRUE(printed) << code;
    }
  }
}

TEST(CardRenderer, HeldOutFontIsTheOnlyFontOfAHeldOutCard) {
  CardRenderOptions o;
  o.seed = 71;
  o.heldOutFont = true;
  o.noDegradation = true;
  RenderedCard card = RenderCard(o);
  // Checks the complete list, so one character drawn from a fallback font would show up as a
  // second entry.
  EXPECT_EQ(std::vector<std::string>{HeldOutFont()}, card.fontsUsed);
  for (const std::string& f : TrainingCjkFonts()) EXPECT_NE(HeldOutFont(), f);
  EXPECT_TRUE(card.photoJpeg.empty());
}

TEST(CardRenderer, BadOptionsAreRefusedWithAMessage) {
  CardRenderOptions o;
  o.background = 5;
  EXPECT_THROW(RenderCard(o), std::invalid_argument);
  // Puts the background back to a valid value, so that the font path is the only reason left for
  // the next failure.
  o.background = -1;
  o.fonts = {"/nonexistent/font.ttf"};
  // A plain EXPECT_THROW would not show the text; the message has to name the file that could not
  // be used.
  try {
    RenderCard(o);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("/nonexistent/font.ttf"));
  }
}

TEST(CardRenderer, TruthJsonCarriesCornersLinesAndFields) {
  const RenderedCard& card = CleanLightCard();
  nlohmann::json j = nlohmann::json::parse(CardTruthJson(card));
  ASSERT_EQ(8u, j["corners"].size());
  // Index 3 is the y coordinate of TR. The comparison leaves room for the float's trip through
  // decimal text.
  EXPECT_FLOAT_EQ(card.corners[3], j["corners"][3].get<float>());
  ASSERT_EQ(card.lines.size(), j["lines"].size());
  EXPECT_EQ(ToUtf8(card.lines[0].text), j["lines"][0]["text"].get<std::string>());
  EXPECT_EQ(card.lines[0].y1, j["lines"][0]["box"][3].get<int>());
  EXPECT_EQ(ToUtf8(card.fields.at(6).front()), j["fields"]["6"][0].get<std::string>());
  EXPECT_EQ(card.seed, j["seed"].get<uint32_t>());
}

TEST(TextLineRenderer, StripHoldsEveryCharacterInOrder) {
  struct Case {
    const char16_t* text;
    size_t inked;
  };
  // The number is the count of characters that leave ink. "Tel: 010 6234" has 13 characters, two
  // of them spaces, which get no box, so 11 remain.
  const Case kCases[] = {{u"电话13800138000", 13}, {u"Tel: 010 6234", 11}, {u"王伟", 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.text));
    TextLineOptions o;
    o.pixelSize = 40;
    RenderedTextLine line = RenderTextLine(c.text, o);
    ASSERT_EQ(line.grey.size(), static_cast<size_t>(line.cols) * line.rows);
    ASSERT_EQ(c.inked, line.chars.size());
    for (size_t i = 1; i < line.chars.size(); ++i) EXPECT_GT(line.chars[i].x0, line.chars[i - 1].x0);
    for (const CharBox& b : line.chars) {
      EXPECT_GE(b.x0, o.margin);
      EXPECT_GE(b.y0, o.margin);
      // The bounds are inclusive, so the last inked column must be strictly less than the width
      // minus the margin to leave the full margin free.
      EXPECT_LT(b.x1, line.cols - o.margin);
      EXPECT_LT(b.y1, line.rows - o.margin);
    }
    // Flipped top to bottom as on the page, boxes included.
    o.pageOrientation = true;
    RenderedTextLine flipped = RenderTextLine(c.text, o);
    ASSERT_EQ(line.rows, flipped.rows);
    for (int r = 0; r < line.rows; ++r) {
      ASSERT_TRUE(std::equal(line.grey.begin() + r * line.cols, line.grey.begin() + (r + 1) * line.cols,
                             flipped.grey.begin() + (line.rows - 1 - r) * line.cols));
    }
    // Flipping turns a box's bottom row into its top row: on a strip of 60 rows, a box ending at
    // row 50 starts at row 9 once flipped.
    EXPECT_EQ(line.rows - 1 - line.chars[0].y1, flipped.chars[0].y0);
  }
}

}  // namespace
}  // namespace testsupport
