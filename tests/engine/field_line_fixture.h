// Field lines for the second-reading tests: a grey line image with blocks of
// ink, its first-pass text and boxes, a context built over it, and a scripted
// classifier that answers by the width of the strip it is shown.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/fields/second_pass/latin_line_repairs.h"
#include "engine/fields/second_pass/line_context.h"
#include "engine/fields/second_pass/line_init.h"
#include "engine/recognition/lexicon.h"
#include "tests/engine/model_bytes.h"

namespace testsupport {

// A line image of rows x cols, white, with filled rectangles of ink.
struct LineImage {
  int rows;
  int cols;
  std::vector<uint8_t> pixels;
  LineImage(int r, int c) : rows(r), cols(c), pixels(static_cast<size_t>(r) * c, 255) {}
  // Inclusive rectangle, clipped.
  void Fill(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (x >= 0 && y >= 0 && x < cols && y < rows) pixels[static_cast<size_t>(y) * cols + x] = 0;
  }
};

// One first-pass character: code, box {x, y, w, h}, score.
struct FirstPassChar {
  char16_t code;
  int x, y, w, h;
  int score;
};

// A FieldLine over image with the given characters (spaces take boxes too).
inline std::unique_ptr<engine::FieldLine> MakeFieldLine(const LineImage& image, const std::vector<FirstPassChar>& chars,
                                                        int fieldCode) {
  auto line = std::make_unique<engine::FieldLine>();
  std::memset(line.get(), 0, sizeof(engine::FieldLine));
  line->pixels = image.pixels.data();
  line->rows = image.rows;
  line->cols = image.cols;
  line->FieldCode = static_cast<int8_t>(fieldCode);
  for (size_t i = 0; i < chars.size() && i < 199; ++i) {
    line->text[i] = chars[i].code;
    line->boxes[i][0] = chars[i].x;
    line->boxes[i][1] = chars[i].y;
    line->boxes[i][2] = chars[i].w;
    line->boxes[i][3] = chars[i].h;
    line->scores[i] = static_cast<uint8_t>(chars[i].score);
  }
  return line;
}

// A text without image-dependent boxes: every character w wide, one column apart.
inline std::vector<FirstPassChar> EvenChars(const std::u16string& text, int x0, int w, int y, int h) {
  std::vector<FirstPassChar> out;
  int x = x0;
  for (char16_t c : text) {
    out.push_back({c, x, y, w, h, 80});
    x += w + 1;
  }
  return out;
}

// The scripted classifier: a test sets Script() to answer each call.
using ScriptFn = std::function<int(const uint8_t* pixels, int height, int width, uint16_t* codes, int32_t* scores,
                                   int maxCount)>;
inline ScriptFn& Script() {
  static ScriptFn fn;
  return fn;
}
inline int& ScriptCalls() {
  static int calls = 0;
  return calls;
}
inline int ScriptedClassify(engine::CharClassifier*, uint8_t* pixels, int height, int width, uint16_t* codes,
                            int32_t* scores, int maxCount) {
  ++ScriptCalls();
  if (!Script()) return 0;
  return Script()(pixels, height, width, codes, scores, maxCount);
}

// Writes the candidates (code, distance) into the classifier's arrays.
inline int Answer(const std::vector<std::pair<char16_t, int>>& cands, uint16_t* codes, int32_t* scores, int maxCount) {
  int n = 0;
  for (const auto& c : cands) {
    if (n >= maxCount) break;
    codes[n] = c.first;
    scores[n] = c.second;
    ++n;
  }
  return n;
}

// A bound word list that lives as long as the object.
struct WordList {
  std::vector<uint8_t> bytes;
  engine::Lexicon lexicon{};
  explicit WordList(const std::vector<std::u16string>& sorted) {
    bytes = StoredWordList(sorted);
    engine::BindLexicon(bytes.data(), static_cast<int>(bytes.size()), &lexicon);
  }
};

// Line geometry that fits solid glyphs on rows 10..29 exactly.
inline void FitLineGeometry(engine::LineContext* ctx) {
  ctx->baseLine = 10.0f;
  ctx->meanLine = 29.0f;
  ctx->bottomLine = 10.0f;
  ctx->topLine = 29.0f;
  ctx->lineSlope = 0.0f;
  ctx->lineHeight = 20;
  ctx->charHeight = 30;
  ctx->charPitch = 20;
}

// The places where two texts of one length differ (the codes a repair is to
// change).
inline int DifferingUnits(const std::u16string& a, const std::u16string& b) {
  int n = 0;
  for (size_t k = 0; k < a.size() && k < b.size(); ++k) n += a[k] != b[k] ? 1 : 0;
  return n;
}

// The metrics of the upside-down stroke and mark test lines: the small
// letters' top at upward row 10, their foot (the mean line) at 25, level;
// characters 16 rows high.
inline void SetSmallLetterMetrics(engine::LineContext* ctx) {
  ctx->baseLine = 10.0f;
  ctx->meanLine = 25.0f;
  ctx->lineSlope = 0.0f;
  ctx->charHeight = 16;
}

// The codes along a context's path, in order.
inline std::u16string PathText(const engine::LineContext* ctx) {
  std::u16string s;
  for (uint64_t i = 0; i < ctx->path.count; ++i) s.push_back(static_cast<char16_t>(ctx->path.items[i].code));
  return s;
}

// A context built over a line and initialised (InitLine), with the scripted
// classifier in place.
struct LineFixture {
  LineImage image;
  std::unique_ptr<engine::FieldLine> line;
  std::unique_ptr<engine::LineContext> ctx;
  engine::CharClassifier classifier{};
  int initResult = 0;
  LineFixture(LineImage img, const std::vector<FirstPassChar>& chars, int fieldCode, int isCjk, int stripHeight,
              const engine::Lexicon* latin = nullptr, const engine::Lexicon* chinese = nullptr)
      : image(std::move(img)) {
    line = MakeFieldLine(image, chars, fieldCode);
    line->pixels = image.pixels.data();
    ctx = std::make_unique<engine::LineContext>();
    engine::InitLineContext(ctx.get(), line.get(), &classifier);
    ctx->classify = ScriptedClassify;
    ctx->stripHeight = stripHeight;
    initResult = engine::InitLine(ctx.get(), line.get(), latin, chinese, isCjk, stripHeight);
  }
  ~LineFixture() { engine::ReleaseLineContext(ctx.get()); }
};

// A LineFixture over image whose decoded path is the first-pass characters
// themselves: each a cell from its box's left column to its right one, score
// 300; the context's field code is set to field.
inline std::unique_ptr<LineFixture> DecodedLine(LineImage image, const std::vector<FirstPassChar>& chars, int field) {
  auto f = std::make_unique<LineFixture>(std::move(image), chars, field, 0, 20);
  engine::LineContext* ctx = f->ctx.get();
  ctx->fieldCode = static_cast<uint8_t>(field);
  ctx->path.count = 0;
  for (const FirstPassChar& c : chars) {
    engine::S_Character ch{};
    ch.code = c.code;
    ch.startColumn = c.x;
    ch.endColumn = c.x + c.w - 1;
    ch.score = 300;
    ctx->path.push_back(ch);
  }
  return f;
}

// The one step of the Latin line repair table named name, as a table of its
// own (empty when the table has no such step).
inline std::span<const engine::LineRepair> LatinRepairStep(const std::string& name) {
  for (size_t i = 0; i < engine::kLatinLineRepairs.size(); ++i) {
    if (name == engine::kLatinLineRepairs[i].name) return engine::kLatinLineRepairs.subspan(i, 1);
  }
  return {};
}

}  // namespace testsupport
