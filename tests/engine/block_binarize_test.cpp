#include "engine/image/block_binarize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/fields/recognizer_storage.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

TEST(ChooseThresholdPair, FollowsTheDeviationTable) {
  struct Case {
    const char* row;
    int mean, deviation, reference;
    int low, high;
  };
  const Case kCases[] = {
      {"d >= 50", 150, 60, -1, 120, 135},
      {"41..49, m >= 90, m > 162", 200, 45, -1, 189, 200},
      {"41..49, m >= 90, m <= 162", 100, 45, -1, 80, 100},
      {"41..49, m = 162", 162, 48, -1, 150, 162},
      {"41..49, m < 90", 80, 44, -1, 58, 80},
      {"30..40, high limited to 220", 230, 35, -1, 213, 220},
      {"11..29", 120, 20, -1, 110, 115},
      {"1..10, darker reference", 200, 8, 150, 148, 150},
      {"1..10, reference not darker", 100, 8, 120, 98, 100},
      {"1..10, no reference", 100, 8, -1, 98, 100},
      {"0", 100, 0, 90, 45, 45},
      {"low limited to 45", 60, 60, 90, 45, 45},
      {"both limited to 220", 250, 12, -1, 220, 220},
      {"high raised to low", 50, 12, -1, 45, 47},
  };
  for (const Case& c : kCases) {
    int low = -1;
    int high = -1;
    ChooseThresholdPair(c.mean, c.deviation, c.reference, &low, &high);
    EXPECT_EQ(low, c.low) << c.row;
    EXPECT_EQ(high, c.high) << c.row;
  }
}

TEST(StretchContrastPiecewise, OnlyBlocksMoreThanEightTimesWiderAreTiled) {
  struct Case {
    int width;
    bool tiled;
  };
  const Case kCases[] = {{80, false}, {90, true}};
  const int height = 10;
  for (const Case& c : kCases) {
    // Three column bands of different grey ranges, 30 columns each from the right.
    std::vector<uint8_t> grey(c.width * height);
    for (int r = 0; r < height; ++r) {
      for (int x = 0; x < c.width; ++x) {
        const int band = (c.width - 1 - x) / 30;
        grey[r * c.width + x] = static_cast<uint8_t>(100 + 50 * band + (x + r) % 10);
      }
    }
    const std::vector<uint8_t> before = grey;
    StretchContrastPiecewise(grey.data(), c.width, height);
    if (!c.tiled) {
      EXPECT_EQ(grey, before);
      continue;
    }
    // Each 30-column tile was stretched on its own histogram.
    for (int t = 0; t < 3; ++t) {
      uint8_t lo = 255;
      uint8_t hi = 0;
      for (int r = 0; r < height; ++r) {
        for (int x = c.width - 30 * (t + 1); x < c.width - 30 * t; ++x) {
          lo = std::min(lo, grey[r * c.width + x]);
          hi = std::max(hi, grey[r * c.width + x]);
        }
      }
      EXPECT_EQ(lo, 0) << "tile " << t;
      EXPECT_EQ(hi, 255) << "tile " << t;
    }
  }
}

TEST(StretchContrastPiecewise, TextBesideASolidMarkIsStretchedLikeTheRestOfTheLine) {
  // Strokes of grey 90 on paper 200 across a 90 x 10 block (three tiles), and
  // in the leftmost tile a solid mark of grey 10 or, in shadow, the whole tile
  // 40 darker.
  struct Case {
    const char* name;
    bool mark;
    int shadow;
    int strokeInLeftTile;  // after the stretch
  };
  const Case kCases[] = {{"solid mark", true, 0, 0}, {"tile in shadow", false, 40, 0}};
  const int width = 90, height = 10;
  for (const Case& c : kCases) {
    std::vector<uint8_t> grey(width * height);
    for (int r = 0; r < height; ++r) {
      for (int x = 0; x < width; ++x) {
        int v = x % 6 < 2 ? 90 : 200;
        if (x < 30) v -= c.shadow;
        if (c.mark && x >= 2 && x < 10 && r >= 1 && r < 9) v = 10;
        grey[r * width + x] = static_cast<uint8_t>(v);
      }
    }
    StretchContrastPiecewise(grey.data(), width, height);
    EXPECT_EQ(grey[5 * width + 12], c.strokeInLeftTile) << c.name;  // a stroke of the left tile
    EXPECT_EQ(grey[5 * width + 60], 0) << c.name;                   // a stroke of the middle tile
    EXPECT_EQ(grey[5 * width + 14], 255) << c.name;                 // paper of the left tile
    if (c.mark) {
      EXPECT_EQ(grey[5 * width + 5], 0) << c.name;  // the mark
    }
  }
}

TEST(StretchContrastPiecewise, BarePaperTilesStayPaperAndSetNoLevel) {
  // Strokes of grey 90 (with a blurred edge column of 150) on paper 200 in
  // the rightmost `textTiles` tiles of 30 columns of a block 10 rows high;
  // the other tiles are bare paper whose grain runs from 200 to 206.
  struct Case {
    const char* name;
    int width;
    int textTiles;
  };
  const Case kCases[] = {{"one bare tile of three", 90, 2}, {"three bare tiles of five", 150, 2}};
  const int height = 10;
  for (const Case& c : kCases) {
    std::vector<uint8_t> grey(c.width * height);
    const int textStart = c.width - 30 * c.textTiles;
    for (int r = 0; r < height; ++r) {
      for (int x = 0; x < c.width; ++x) {
        int v = 200 + (x * 7 + r * 3) % 7;
        if (x >= textStart) v = x % 6 < 2 ? 90 : x % 6 == 2 ? 150 : 200;
        grey[r * c.width + x] = static_cast<uint8_t>(v);
      }
    }
    StretchContrastPiecewise(grey.data(), c.width, height);
    uint8_t barest = 255;
    for (int r = 0; r < height; ++r) {
      for (int x = 0; x < textStart; ++x) barest = std::min(barest, grey[r * c.width + x]);
    }
    EXPECT_GE(barest, 230) << c.name;                           // the grain is not stretched into ink
    EXPECT_EQ(grey[5 * c.width + textStart + 6], 0) << c.name;  // a stroke
    const int edge = grey[5 * c.width + textStart + 8];         // its blurred edge stays grey
    EXPECT_GT(edge, 100) << c.name;
    EXPECT_LT(edge, 180) << c.name;
  }
}

// Vertical strokes of `stroke` grey on `ground`, rows 2 .. h - 3, `width` of
// every 8 columns wide.
std::vector<uint8_t> Strokes(int w, int h, uint8_t ground, uint8_t stroke, int width = 3) {
  std::vector<uint8_t> grey(w * h, ground);
  for (int r = 2; r < h - 2; ++r) {
    for (int x = 4; x < w - 4; ++x) {
      if (x % 8 < width) grey[r * w + x] = stroke;
    }
  }
  return grey;
}

// Light text on a dark ground is turned; dark text on paper is not, even a
// heavy face whose strokes cover most of a tightly cut block (6 of every 8
// columns).
TEST(NormalizeBlockPolarity, InvertsLightTextOnADarkGround) {
  struct Case {
    uint8_t ground, stroke;
    int width;
    bool inverted;
  };
  const Case kCases[] = {{30, 220, 3, true}, {220, 30, 3, false}, {220, 30, 6, false}};
  for (const Case& c : kCases) {
    std::vector<uint8_t> grey = Strokes(120, 40, c.ground, c.stroke, c.width);
    NormalizeBlockPolarity(grey.data(), 40, 120);
    EXPECT_EQ(grey[0], c.inverted ? 255 - c.ground : c.ground) << int(c.ground) << " " << c.width;
  }
}

// A block under work with its own grey image and class buffer.
struct WorkFixture {
  std::unique_ptr<BinarizationWork> work = std::make_unique<BinarizationWork>();
  std::vector<uint8_t> grey;
  std::vector<uint8_t> classes;

  WorkFixture(int w, int h, std::vector<uint8_t> image) : grey(std::move(image)), classes(w * h, 9) {
    work->width = w;
    work->height = h;
    work->grey = grey.data();
    work->binary = classes.data();
  }
};

// A piece of uniform grey 0 is all ink and a white block all paper; a large
// block without any grey step has no band to classify and stays paper.
TEST(BinarizeHorizontalBlock, UniformBlocks) {
  struct Case {
    uint8_t grey;
    int w, h;
    uint8_t expected;
  };
  const Case kCases[] = {
      {255, 400, 100, kPaper}, {255, 40, 30, kPaper}, {0, 40, 30, kInk}, {0, 400, 100, kPaper}};
  for (const Case& c : kCases) {
    WorkFixture f(c.w, c.h, std::vector<uint8_t>(c.w * c.h, c.grey));
    ASSERT_EQ(BinarizeHorizontalBlock(f.work.get()), 1);
    for (uint8_t v : f.classes) ASSERT_EQ(v, c.expected) << int{c.grey} << " " << c.w << "x" << c.h;
  }
}

double Agreement(const std::vector<uint8_t>& binary, const std::vector<uint8_t>& expectedInk) {
  size_t same = 0;
  for (size_t i = 0; i < binary.size(); ++i) same += (binary[i] == 0) == (expectedInk[i] != 0);
  return static_cast<double>(same) / binary.size();
}

// Light strokes on a dark ground whose bottom row is blank and dark: the border
// test inverts the block, and the strokes come out as ink.
TEST(BinarizeHorizontalBlock, DarkBlankBorderInvertsTheBlock) {
  const int w = 100;
  const int h = 40;
  WorkFixture f(w, h, Strokes(w, h, 40, 230));
  std::vector<uint8_t> ink(w * h);
  for (int i = 0; i < w * h; ++i) ink[i] = f.grey[i] == 230;
  ASSERT_EQ(BinarizeHorizontalBlock(f.work.get()), 1);
  EXPECT_EQ(f.grey[0], 255 - 40);  // inverted
  EXPECT_GE(Agreement(f.classes, ink), 0.97);
}

// A wide block holding two lines: a line of usual print and, apart from it,
// one line of small print (a card photographed small). The small line's band
// is read (a band under 24 rows was left paper).
TEST(BinarizeHorizontalBlock, ABandOfOneSmallLineIsRead) {
  struct Case {
    const char* name;
    int smallRows;  // rows of the small line's letters
  };
  const Case kCases[] = {{"letters of 16 rows", 16}, {"letters of 18 rows", 18}, {"letters of 22 rows", 22}, {"letters of 26 rows", 26}};
  const int w = 480;
  const int h = 90;
  for (const Case& c : kCases) {
    std::vector<uint8_t> grey(w * h, 200);
    std::vector<uint8_t> ink(w * h, 0);
    auto letters = [&](int top, int rows) {
      for (int r = top; r < top + rows; ++r) {
        for (int x = 20; x < w - 20; ++x) {
          const int k = x % 12;
          if (k < 2 || ((r == top || r == top + rows - 1) && k < 8)) {
            grey[r * w + x] = 40;
            ink[r * w + x] = 1;
          }
        }
      }
    };
    letters(8, 30);                         // the usual line
    letters(h - 8 - c.smallRows, c.smallRows);  // the small line, well apart
    WorkFixture f(w, h, grey);
    ASSERT_EQ(BinarizeHorizontalBlock(f.work.get()), 1) << c.name;
    int found = 0;
    int want = 0;
    for (int r = h - 8 - c.smallRows; r < h - 8; ++r) {
      for (int x = 0; x < w; ++x) {
        want += ink[r * w + x];
        found += ink[r * w + x] != 0 && f.classes[r * w + x] == kInk;
      }
    }
    EXPECT_GE(10 * found, 9 * want) << c.name;
    EXPECT_GE(Agreement(f.classes, ink), 0.97) << c.name;
  }
}

TEST(BinarizeVerticalBlock, StrokesOfATallBlock) {
  const int w = 60;
  const int h = 300;
  std::vector<uint8_t> grey(w * h, 225);
  std::vector<uint8_t> ink(w * h, 0);
  for (int r = 10; r < h - 10; ++r) {
    for (int x = 10; x < w - 10; ++x) {
      if (r % 20 < 4 || (x % 15 < 3 && r % 40 < 30)) {
        grey[r * w + x] = 35;
        ink[r * w + x] = 1;
      }
    }
  }
  WorkFixture f(w, h, grey);
  ASSERT_EQ(BinarizeVerticalBlock(f.work.get()), 1);
  for (uint8_t v : f.classes) ASSERT_TRUE(v == kInk || v == kPaper);
  EXPECT_GE(Agreement(f.classes, ink), 0.97);
}

TEST(BinarizeHorizontalBlock, MissingBuffersAndBadSizes) {
  WorkFixture f(10, 10, std::vector<uint8_t>(100, 200));
  EXPECT_EQ(BinarizeHorizontalBlock(nullptr), -5);
  f.work->width = kProfileLength + 1;
  EXPECT_EQ(BinarizeHorizontalBlock(f.work.get()), -1);
  EXPECT_EQ(BinarizeVerticalBlock(f.work.get()), -1);
  f.work->width = 10;
  f.work->binary = nullptr;
  EXPECT_EQ(BinarizeVerticalBlock(f.work.get()), -5);
}

// A piece of 60,000 bright pixels: its sum of squares passes 32 bits, which
// must not disturb its statistics (the block stays paper, the stroke ink).
TEST(BinarizeHorizontalBlock, LargeBrightPieceKeepsItsStatistics) {
  const int w = 300;
  const int h = 200;
  std::vector<uint8_t> grey(w * h, 250);
  std::vector<uint8_t> ink(w * h, 0);
  for (int r = 40; r < 160; ++r) {
    for (int x = 100; x < 108; ++x) {
      grey[r * w + x] = 20;
      ink[r * w + x] = 1;
    }
  }
  WorkFixture f(w, h, grey);
  ASSERT_EQ(BinarizeHorizontalBlock(f.work.get()), 1);
  EXPECT_EQ(f.classes[10 * w + 10], kPaper);
  EXPECT_EQ(f.classes[100 * w + 104], kInk);
  EXPECT_GE(Agreement(f.classes, ink), 0.99);
}

// A context whose blocks own (h + 5) x w buffers holding their grey image from
// row 5.
struct BlocksFixture {
  std::unique_ptr<RecognizerStorage> ctx = std::make_unique<RecognizerStorage>();
  std::vector<std::vector<uint8_t>> buffers;

  void Add(int w, int h, const std::vector<uint8_t>& grey) {
    const int i = ctx->blockCount;
    TextBlock& b = ctx->blockRecords[i];
    b = TextBlock{};
    b.x0 = static_cast<int16_t>(8 * i);
    b.x1 = static_cast<int16_t>(8 * i + w + 1);
    b.y0 = static_cast<int16_t>(4 * i);
    b.y1 = static_cast<int16_t>(4 * i + h + 1);
    buffers.emplace_back(static_cast<size_t>(w) * (h + 5), 77);
    std::copy(grey.begin(), grey.end(), buffers.back().begin() + 5 * w);
    b.pixels = buffers.back().data();
    ctx->blocks[i] = &b;
    ctx->blockCount = i + 1;
  }
  std::vector<uint8_t> Binary(int i) const {
    const TextBlock* b = ctx->blocks[i];
    const int w = b->x1 - b->x0 - 1;
    const int h = b->y1 - b->y0 - 1;
    return std::vector<uint8_t>(b->pixels, b->pixels + w * h);
  }
};

TEST(BinarizeBlocks, NoBlocksGiveMinusFive) {
  BlocksFixture f;
  EXPECT_EQ(BinarizeBlocks(f.ctx.get()), -5);
  EXPECT_EQ(BinarizeBlocks(nullptr), -5);
}

TEST(BinarizeBlocks, MostlyVerticalBlocksTurnTheOrientation) {
  struct Case {
    int vertical, horizontal;
    int orientation;
  };
  const Case kCases[] = {{2, 1, 90}, {1, 1, 0}, {0, 2, 0}};
  for (const Case& c : kCases) {
    BlocksFixture f;
    for (int k = 0; k < c.vertical; ++k) f.Add(40, 120, std::vector<uint8_t>(40 * 120, 230));
    for (int k = 0; k < c.horizontal; ++k) f.Add(120, 40, std::vector<uint8_t>(120 * 40, 230));
    TextOrientation = 0;
    ASSERT_EQ(BinarizeBlocks(f.ctx.get()), 1);
    EXPECT_EQ(TextOrientation, c.orientation) << c.vertical << " vertical";
  }
  TextOrientation = 0;
}

TEST(BinarizeBlocks, BinaryImageStartsTheBufferAndCurrentBlockIsTheFirst) {
  BlocksFixture f;
  f.Add(200, 48, Strokes(200, 48, 220, 30));
  f.Add(64, 64, Strokes(64, 64, 220, 30));
  ASSERT_EQ(BinarizeBlocks(f.ctx.get()), 1);
  for (int i = 0; i < 2; ++i) {
    for (uint8_t v : f.Binary(i)) ASSERT_TRUE(v == 0 || v == 255);
  }
  EXPECT_EQ(f.ctx->curBlockWidth, 200);
  EXPECT_EQ(f.ctx->curBlockHeight, 48);
  EXPECT_EQ(f.ctx->curBlockX0, 0);
  EXPECT_EQ(f.ctx->curBlockBinary, f.buffers[0].data());
  EXPECT_EQ(f.ctx->curBlockImage, f.buffers[0].data() + 5 * 200);
  // Strokes (columns with x % 8 < 3 in rows 2 .. h - 3) are ink, the ground paper.
  const std::vector<uint8_t> binary = f.Binary(0);
  EXPECT_EQ(binary[20 * 200 + 16], 0);
  EXPECT_EQ(binary[20 * 200 + 20], 255);
}

// ---- Rendered text blocks --------------------------------------------------
//
// Blocks are cut from rendered cards (the page as the warp produces it, with
// the card's own lighting) around each text line, and around all lines at once,
// then given an illumination gradient, noise, inverted polarity or low contrast.
// The result is compared with the renderer's ink mask (coverage of at least one
// half). The block's illumination normalisation smooths the grey image (the
// image part with sigma h / 60, then a 1.0 blur outside small print), so
// strokes come out about a pixel bolder than the half-coverage outline:
// agreement is counted with a tolerance of one pixel at the mask's ink edges,
// and the strict per-pixel agreement is held to a lower floor.

enum class Degradation { kGradient, kNoise, kInverted, kLowContrast };

struct Agreements {
  double strict;
  double tolerant;
};

// Shares of the pixels whose class in binary (0 ink) agrees with the ink mask:
// strictly, or tolerantly (the mask has the same class within one pixel).
Agreements MaskAgreement(const std::vector<uint8_t>& binary, const std::vector<uint8_t>& ink, int w, int h) {
  size_t strict = 0;
  size_t tolerant = 0;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const bool isInk = binary[r * w + c] == 0;
      if (isInk == (ink[r * w + c] != 0)) {
        ++strict;
        ++tolerant;
        continue;
      }
      bool near = false;  // the mask has the same class next to the pixel
      for (int dr = -1; dr <= 1 && !near; ++dr) {
        for (int dc = -1; dc <= 1 && !near; ++dc) {
          const int rr = r + dr;
          const int cc = c + dc;
          near = rr >= 0 && cc >= 0 && rr < h && cc < w && (ink[rr * w + cc] != 0) == isInk;
        }
      }
      tolerant += near;
    }
  }
  return Agreements{static_cast<double>(strict) / (w * h), static_cast<double>(tolerant) / (w * h)};
}

// Binarises the block [x0, x1] x [y0, y1] of the card's page under d.
Agreements BinarizeCardBlock(const testsupport::RenderedCard& card, int x0, int x1, int y0, int y1,
                             Degradation d) {
  const int w = x1 - x0 + 1;
  const int h = y1 - y0 + 1;
  std::vector<uint8_t> grey(w * h);
  std::vector<uint8_t> ink(w * h);
  uint32_t noise = 12345;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const size_t o = static_cast<size_t>(y0 + r) * testsupport::kPageCols + x0 + c;
      int v = card.expectedPage[o];
      ink[r * w + c] = card.inkMask[o] == 0;
      switch (d) {
        case Degradation::kGradient:  // light falling to 55% across the block
          v = v * (100 - 45 * c / w) / 100;
          break;
        case Degradation::kNoise:
          noise = noise * 1664525u + 1013904223u;
          v += static_cast<int>((noise >> 8) % 51) - 25;
          break;
        case Degradation::kInverted:
          v = 255 - v;
          break;
        case Degradation::kLowContrast:
          v = 110 + v * 55 / 255;
          break;
      }
      grey[r * w + c] = static_cast<uint8_t>(std::clamp(v, 0, 255));
    }
  }
  BlocksFixture f;
  f.Add(w, h, grey);
  EXPECT_EQ(BinarizeBlocks(f.ctx.get()), 1);
  return MaskAgreement(f.Binary(0), ink, w, h);
}

struct PageBox {
  int x0, x1, y0, y1;  // inclusive
};

// Blocks as layout cuts them: every line alone, and runs of stacked lines that
// share most of their columns together, each with a margin of paper.
std::vector<PageBox> CardBlocks(const testsupport::RenderedCard& card) {
  auto grow = [](PageBox b) {
    return PageBox{std::max(0, b.x0 - 10), std::min(testsupport::kPageCols - 1, b.x1 + 10),
                   std::max(0, b.y0 - 8), std::min(testsupport::kPageRows - 1, b.y1 + 8)};
  };
  std::vector<PageBox> lines;
  for (const testsupport::TruthLine& l : card.lines) lines.push_back({l.x0, l.x1, l.y0, l.y1});
  std::sort(lines.begin(), lines.end(), [](const PageBox& a, const PageBox& b) { return a.y0 < b.y0; });
  std::vector<PageBox> blocks;
  for (const PageBox& l : lines) blocks.push_back(grow(l));
  for (size_t i = 0; i < lines.size();) {
    PageBox group = lines[i];
    size_t j = i + 1;
    for (; j < lines.size(); ++j) {
      const PageBox& l = lines[j];
      const int overlap = std::min(group.x1, l.x1) - std::max(group.x0, l.x0);
      const int narrower = std::min(group.x1 - group.x0, l.x1 - l.x0);
      const int gap = l.y0 - group.y1;
      if (overlap < narrower * 3 / 4 || gap > (l.y1 - l.y0) || gap < 0) break;
      group = {std::min(group.x0, l.x0), std::max(group.x1, l.x1), group.y0, l.y1};
    }
    if (j - i >= 2) blocks.push_back(grow(group));
    i = j;
  }
  return blocks;
}

// Vertical text (a rendered line turned on its side) in blocks 39 and 40 pixels
// wide: the first is normalised on a doubled copy, the second directly.
TEST(BinarizeBlocks, VerticalTextEitherSideOfTheDoubledCopy) {
  testsupport::TextLineOptions options;
  options.pixelSize = 28;
  options.margin = 4;
  const testsupport::RenderedTextLine line = testsupport::RenderTextLine(u"市场部经理电话", options);
  for (int w : {39, 40}) {
    ASSERT_LE(line.rows, w);
    const int h = line.cols;
    std::vector<uint8_t> grey(w * h, 235);
    std::vector<uint8_t> ink(w * h, 0);
    const int left = (w - line.rows) / 2;
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < line.rows; ++c) {
        const int coverage = 255 - line.grey[c * line.cols + r];
        grey[r * w + left + c] = static_cast<uint8_t>(235 - 200 * coverage / 255);
        ink[r * w + left + c] = coverage >= 128;
      }
    }
    BlocksFixture f;
    f.Add(w, h, grey);
    TextOrientation = 0;
    ASSERT_EQ(BinarizeBlocks(f.ctx.get()), 1);
    EXPECT_EQ(TextOrientation, 90);  // the only block is vertical
    EXPECT_GE(MaskAgreement(f.Binary(0), ink, w, h).tolerant, 0.97) << "width " << w;
  }
  TextOrientation = 0;
}

TEST(BinarizeBlocks, RenderedCardTextAgreesWithTheInkMask) {
  struct Case {
    const char* name;
    Degradation degradation;
  };
  const Case kCases[] = {
      {"illumination gradient", Degradation::kGradient},
      {"noise", Degradation::kNoise},
      {"inverted polarity", Degradation::kInverted},
      {"low contrast", Degradation::kLowContrast},
  };
  int multiLine = 0;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    options.noDegradation = true;  // the page truth does not depend on the photo
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    const std::vector<PageBox> blocks = CardBlocks(card);
    ASSERT_GT(blocks.size(), card.lines.size() / 2);
    multiLine += static_cast<int>(blocks.size() - card.lines.size());
    for (const Case& c : kCases) {
      for (const PageBox& b : blocks) {
        const Agreements a = BinarizeCardBlock(card, b.x0, b.x1, b.y0, b.y1, c.degradation);
        EXPECT_GE(a.tolerant, 0.97) << c.name << ", seed " << seed << ", block of "
                                    << b.x1 - b.x0 + 1 << " x " << b.y1 - b.y0 + 1;
        EXPECT_GE(a.strict, 0.88) << c.name << ", seed " << seed << ", block of "
                                  << b.x1 - b.x0 + 1 << " x " << b.y1 - b.y0 + 1;
      }
    }
  }
  EXPECT_GT(multiLine, 0);  // some blocks hold several lines
}

// Share, against the mask's ink, of the pixels binary (0 ink) has as ink and
// the mask as paper: how much bolder than printed the letters came out.
double FalseInkShare(const std::vector<uint8_t>& binary, const std::vector<uint8_t>& ink) {
  size_t wrong = 0;
  size_t inked = 0;
  for (size_t i = 0; i < binary.size(); ++i) {
    inked += ink[i] != 0;
    wrong += binary[i] == 0 && ink[i] == 0;
  }
  return inked > 0 ? static_cast<double>(wrong) / static_cast<double>(inked) : 0.0;
}

// Strict agreement with the ink mask of block b of a card's page, defocused
// as a card photographed small is (a 3 x 3 mean of the page), binarised as it
// stands or turned a quarter (a card held upright in a landscape photo: its
// lines run down a tall block, their tops on the right).
// icon: the block is widened on the left by a square of its height holding
// a solid disc that spans its lines (an icon before a contact entry); the
// agreement is still that of the text part (wide blocks only).
// blur: the half side of the mean's square (1: 3 x 3; 2 and 3: 5 x 5 and
// 7 x 7, the softer small print of a phone photo). falseInk, when given,
// receives the text part's FalseInkShare.
double DefocusedBlockAgreement(const testsupport::RenderedCard& card, const PageBox& b, bool turned,
                               bool icon = false, int blur = 1, double* falseInk = nullptr) {
  const int cols = b.x1 - b.x0 + 1;
  const int rows = b.y1 - b.y0 + 1;
  const int w = turned ? rows : cols;
  const int h = turned ? cols : rows;
  std::vector<uint8_t> grey(w * h);
  std::vector<uint8_t> ink(w * h);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      int sum = 0;
      for (int dr = -blur; dr <= blur; ++dr) {
        for (int dc = -blur; dc <= blur; ++dc) {
          const int rr = std::clamp(b.y0 + r + dr, 0, testsupport::kPageRows - 1);
          const int cc = std::clamp(b.x0 + c + dc, 0, testsupport::kPageCols - 1);
          sum += card.expectedPage[static_cast<size_t>(rr) * testsupport::kPageCols + cc];
        }
      }
      const size_t at = turned ? static_cast<size_t>(c) * w + (rows - 1 - r) : static_cast<size_t>(r) * w + c;
      grey[at] = static_cast<uint8_t>(sum / ((2 * blur + 1) * (2 * blur + 1)));
      ink[at] = card.inkMask[static_cast<size_t>(b.y0 + r) * testsupport::kPageCols + b.x0 + c] == 0;
    }
  }
  BlocksFixture f;
  if (!icon) {
    f.Add(w, h, grey);
    EXPECT_EQ(BinarizeBlocks(f.ctx.get()), 1);
    TextOrientation = 0;
    if (falseInk != nullptr) *falseInk = FalseInkShare(f.Binary(0), ink);
    return MaskAgreement(f.Binary(0), ink, w, h).strict;
  }
  const int wide = w + h;
  std::vector<uint8_t> marked(static_cast<size_t>(wide) * h);
  const int radius = h / 2 - 2;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < h; ++c) {
      const int dr = 2 * r + 1 - h;
      const int dc = 2 * c + 1 - h;
      const bool inDisc = dr * dr + dc * dc <= 4 * radius * radius;
      marked[static_cast<size_t>(r) * wide + c] = inDisc ? 40 : grey[static_cast<size_t>(r) * w];
    }
    std::copy(grey.begin() + static_cast<size_t>(r) * w, grey.begin() + static_cast<size_t>(r + 1) * w,
              marked.begin() + static_cast<size_t>(r) * wide + h);
  }
  f.Add(wide, h, marked);
  EXPECT_EQ(BinarizeBlocks(f.ctx.get()), 1);
  TextOrientation = 0;
  const std::vector<uint8_t> all = f.Binary(0);
  std::vector<uint8_t> text(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r) {
    std::copy(all.begin() + static_cast<size_t>(r) * wide + h, all.begin() + static_cast<size_t>(r + 1) * wide,
              text.begin() + static_cast<size_t>(r) * w);
  }
  if (falseInk != nullptr) *falseInk = FalseInkShare(text, ink);
  return MaskAgreement(text, ink, w, h).strict;
}

// Hands each block of stacked lines (CardBlocks past its single lines) of the
// English cards of seeds 1..4, drawn without the photo's degradation, to
// visit with its card and seed.
template <typename Visit>
void ForEachStackedLinesBlock(Visit visit) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    options.english = true;
    options.noDegradation = true;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    const std::vector<PageBox> blocks = CardBlocks(card);
    for (size_t k = card.lines.size(); k < blocks.size(); ++k) visit(card, blocks[k], seed);
  }
}

// The blocks of several contact lines of English cards, defocused: the
// letters stay apart, as the ink mask has them. Smoothed after their
// normalisation, neighbouring letters merged and their strokes came out far
// bolder than printed. A tall block of such lines (a card standing upright in
// the frame) is binarised about as well as the same block lying wide; smoothed
// there too, it fell up to two and a half points below.
TEST(BinarizeBlocks, DefocusedSmallPrintKeepsItsLettersApart) {
  int blocksSeen = 0;
  ForEachStackedLinesBlock([&](const testsupport::RenderedCard& card, const PageBox& b, uint32_t seed) {
    const double wide = DefocusedBlockAgreement(card, b, false);
    const double tall = DefocusedBlockAgreement(card, b, true);
    const std::string where = "seed " + std::to_string(seed) + ", block of " + std::to_string(b.x1 - b.x0 + 1) +
                              " x " + std::to_string(b.y1 - b.y0 + 1);
    EXPECT_GE(wide, 0.92) << where;
    EXPECT_GE(tall, wide - 0.02) << where << ", turned";
    ++blocksSeen;
  });
  EXPECT_GE(blocksSeen, 4);
}

// The same blocks with a solid disc before them that spans all their lines,
// as a row of contact entries led by icons has: they are still small print,
// and most binarise within a point of how they do without the disc. Taken
// for one line as tall as the disc, such blocks were smoothed at their own
// scale and fell two to three points below, their letters merging.
TEST(BinarizeBlocks, SmallPrintBesideAnIconSpanningItsLines) {
  int blocksSeen = 0;
  int kept = 0;
  std::string lost;
  ForEachStackedLinesBlock([&](const testsupport::RenderedCard& card, const PageBox& b, uint32_t seed) {
    const int w = b.x1 - b.x0 + 1;
    const int h = b.y1 - b.y0 + 1;
    if (h < 60 || w < 3 * h) return;  // normalised on a doubled copy, or too short for tiles
    const double plain = DefocusedBlockAgreement(card, b, false);
    const double marked = DefocusedBlockAgreement(card, b, false, true);
    if (marked >= plain - 0.01) {
      ++kept;
    } else {
      lost += " seed " + std::to_string(seed) + " " + std::to_string(w) + " x " + std::to_string(h) + ": " +
              std::to_string(plain) + " -> " + std::to_string(marked) + ";";
    }
    ++blocksSeen;
  });
  EXPECT_GE(blocksSeen, 4);
  EXPECT_GE(3 * kept, 2 * blocksSeen) << "fell with the disc:" << lost;
}

// The same icon-led blocks, defocused as a soft phone photo has its small
// print (a 7 x 7 mean): letters whose counters are a pixel or two across.
// Normalised with an illumination sigma of 4, whose image part is blurred by
// a whole pixel, most of them came out far bolder than printed (more false
// ink than two thirds of their ink), their counters closed; at a 5 x 5 mean
// they still agree with the mask as well as before.
TEST(BinarizeBlocks, SoftSmallPrintBesideAnIconKeepsItsCounters) {
  int blocksSeen = 0;
  int thin = 0;
  std::string bold;
  ForEachStackedLinesBlock([&](const testsupport::RenderedCard& card, const PageBox& b, uint32_t seed) {
    const int w = b.x1 - b.x0 + 1;
    const int h = b.y1 - b.y0 + 1;
    if (h < 60 || w < 3 * h) return;  // normalised on a doubled copy, or too short for tiles
    const std::string where = "seed " + std::to_string(seed) + ", block of " + std::to_string(w) + " x " +
                              std::to_string(h);
    EXPECT_GE(DefocusedBlockAgreement(card, b, false, true, 2), 0.86) << where;
    double falseInk = 0.0;
    DefocusedBlockAgreement(card, b, false, true, 3, &falseInk);
    if (falseInk <= 0.65) {
      ++thin;
    } else {
      bold += " " + where + ": " + std::to_string(falseInk) + ";";
    }
    ++blocksSeen;
  });
  EXPECT_GE(blocksSeen, 4);
  EXPECT_GE(3 * thin, 2 * blocksSeen) << "came out bold:" << bold;
}

// A block of a tall, heavy line over a small one (a company line in a bold
// face over a line of small print; drawn as bars, slightly defocused): every
// tile holds two lines, so the block counts as small print by its tiles, but
// its tall line is more than a third of the block. Normalised with the small
// print's finer sigma of 2, the high-pass took the inside of the heavy
// strokes for illumination and hollowed them; they stay solid.
TEST(BinarizeBlocks, HeavyLineOverSmallPrintKeepsItsStrokesSolid) {
  struct Case {
    int stroke;  // width of the tall line's bars
    int height;  // the block's height
  };
  const Case kCases[] = {{10, 96}, {12, 96}, {14, 110}};
  for (const Case& k : kCases) {
    const int w = 640;
    const int h = k.height;
    const int tallTop = 8;
    const int tallBottom = tallTop + h / 2 - 4;
    const int smallTop = tallBottom + 10;
    const int smallBottom = smallTop + 12;
    std::vector<uint8_t> sharp(static_cast<size_t>(w) * h, 205);
    std::vector<uint8_t> solid(static_cast<size_t>(w) * h, 0);  // bar insides, two pixels in from the edges
    for (int r = 0; r < h; ++r) {
      for (int c = 8; c < w - 8; ++c) {
        const int at = r * w + c;
        const int inTall = (c - 8) % (3 * k.stroke);
        if (r >= tallTop && r < tallBottom && inTall < k.stroke) {
          sharp[at] = 45;
          solid[at] = r >= tallTop + 2 && r < tallBottom - 2 && inTall >= 2 && inTall < k.stroke - 2;
        }
        // Descenders in the left third reach the small line's rows, which
        // the small line fills in the rest: the whole block's inked rows
        // run from the tall line's top to the small line's bottom.
        const bool left = c < w / 3;
        if (left && r >= tallBottom && r < smallBottom && (c - 8) % (9 * k.stroke) < k.stroke) sharp[at] = 45;
        if (!left && r >= smallTop && r < smallBottom && (c - 8) % 6 < 2) sharp[at] = 60;
      }
    }
    std::vector<uint8_t> grey(sharp.size());
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        int sum = 0;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            sum += sharp[static_cast<size_t>(std::clamp(r + dr, 0, h - 1)) * w + std::clamp(c + dc, 0, w - 1)];
          }
        }
        grey[static_cast<size_t>(r) * w + c] = static_cast<uint8_t>(sum / 9);
      }
    }
    BlocksFixture f;
    f.Add(w, h, grey);
    ASSERT_EQ(BinarizeBlocks(f.ctx.get()), 1);
    TextOrientation = 0;
    const std::vector<uint8_t> binary = f.Binary(0);
    size_t inside = 0;
    size_t inked = 0;
    for (size_t i = 0; i < binary.size(); ++i) {
      if (!solid[i]) continue;
      ++inside;
      inked += binary[i] == 0;
    }
    ASSERT_GT(inside, 0u);
    // Hollowed, 79 to 86 in a hundred of the insides stayed ink.
    EXPECT_GE(static_cast<double>(inked) / static_cast<double>(inside), 0.88)
        << "bars " << k.stroke << " wide in a block " << h << " high";
  }
}

// A block of one heavy line alone (a company line in a bold, condensed face:
// letters drawn as rings whose strokes are an eighth of the block's height,
// their print grainy and slightly defocused). Normalised at the block's own
// scale and then smoothed, the grain inside the strokes was taken for paper
// and the strokes came out speckled with holes. Such a block is binarised
// again at twice the scale without the smoothing: the strokes stay solid and
// the narrow counters stay open.
TEST(BinarizeBlocks, HeavyLineAloneKeepsItsStrokesSolidAndCountersOpen) {
  struct Case {
    int stroke;   // width of the rings' strokes
    int counter;  // width of the paper inside a ring
    int height;   // the block's height
  };
  const Case kCases[] = {{8, 4, 64}, {9, 4, 72}, {10, 5, 80}};
  for (const Case& k : kCases) {
    const int w = 720;
    const int h = k.height;
    const int top = h / 8;
    const int bottom = h - h / 8;
    const int ring = 2 * k.stroke + k.counter;
    const int pitch = ring + k.stroke / 2;
    std::vector<uint8_t> sharp(static_cast<size_t>(w) * h, 210);
    std::vector<uint8_t> solid(sharp.size(), 0);    // stroke insides, two pixels in from the edges
    std::vector<uint8_t> counter(sharp.size(), 0);  // counter insides, one pixel in
    uint32_t grain = 12345;
    for (int r = top; r < bottom; ++r) {
      for (int c = 8; c + pitch < w - 8; ++c) {
        const int x = (c - 8) % pitch;
        if (x >= ring) continue;
        const bool inCounter = x >= k.stroke && x < k.stroke + k.counter && r >= top + k.stroke &&
                               r < bottom - k.stroke;
        const size_t at = static_cast<size_t>(r) * w + c;
        if (inCounter) {
          counter[at] = x >= k.stroke + 1 && x < k.stroke + k.counter - 1 && r >= top + k.stroke + 1 &&
                        r < bottom - k.stroke - 1;
          continue;
        }
        grain = grain * 1103515245u + 12345u;
        sharp[at] = static_cast<uint8_t>(40 + (grain >> 16) % 120);  // grainy print, 40 to 159
        const bool farFromEdge = (x >= 2 && x < k.stroke - 2) || (x >= k.stroke + k.counter + 2 && x < ring - 2) ||
                                 (r >= top + 2 && r < top + k.stroke - 2) ||
                                 (r >= bottom - k.stroke + 2 && r < bottom - 2);
        solid[at] = farFromEdge && r >= top + 2 && r < bottom - 2 && x >= 2 && x < ring - 2;
      }
    }
    std::vector<uint8_t> grey(sharp.size());
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        int sum = 0;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            sum += sharp[static_cast<size_t>(std::clamp(r + dr, 0, h - 1)) * w + std::clamp(c + dc, 0, w - 1)];
          }
        }
        grey[static_cast<size_t>(r) * w + c] = static_cast<uint8_t>(sum / 9);
      }
    }
    BlocksFixture f;
    f.Add(w, h, grey);
    ASSERT_EQ(BinarizeBlocks(f.ctx.get()), 1);
    TextOrientation = 0;
    const std::vector<uint8_t> binary = f.Binary(0);
    size_t inside = 0, inked = 0, holes = 0, open = 0;
    for (size_t i = 0; i < binary.size(); ++i) {
      if (solid[i]) {
        ++inside;
        inked += binary[i] == 0;
      }
      if (counter[i]) {
        ++holes;
        open += binary[i] != 0;
      }
    }
    ASSERT_GT(inside, 0u);
    ASSERT_GT(holes, 0u);
    const std::string where = "strokes " + std::to_string(k.stroke) + " in a block " + std::to_string(h) + " high";
    // Smoothed at the block's own scale, 87 to 90 in a hundred of the insides
    // stayed ink.
    EXPECT_GE(static_cast<double>(inked) / static_cast<double>(inside), 0.93) << where;
    EXPECT_GE(static_cast<double>(open) / static_cast<double>(holes), 0.98) << where;
  }
}

}  // namespace
}  // namespace engine
