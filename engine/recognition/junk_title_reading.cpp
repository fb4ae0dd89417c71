// junk_title_reading.cpp: a junk entry's glyphs fitted to a title word at its
// end.
//
//   int   FitTitleWordEnding()
//
// A small title line beside a large name, in a heavy face whose strokes
// close up at that size (or a brush face whose strokes part), is read as junk
// twice: as letters, and again grouped into characters, each read weakly or
// as a look-alike (副总裁 as three unrelated characters). A title ends in a
// title word (经理, 总裁, 代表, 工程 and 师), so the glyphs at the entry's end are
// measured against those words directly: the classifier's distance from
// each glyph to the word's character against its distance to the reading.
//
// Notes:
//   1. The words are the field keywords' Chinese title words (two or three
//      characters), and a two-character word followed by 员, 官, 师 or 长, the
//      endings the title typing takes after such a word.
//   2. A word is taken when its characters cost the glyphs at most
//      kTitleFitMargin a character more than their readings: a look-alike
//      read for a heavy glyph lies near, an unrelated glyph (a logo's
//      letters, a rule) far.
//   3. Each cell is measured once against its reading and every distinct
//      code the words ask there.

#include "engine/recognition/junk_title_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/field_keywords_record.h"
#include "engine/core/text_vocabulary.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/cjk_half_join.h"

namespace engine {

namespace {

// A word's characters may cost the glyphs this much each over the readings.
constexpr int kTitleFitMargin = 300;
// The cost of a word over a glyph read as nothing (note 2).
constexpr int64_t kUnfit = int64_t{1} << 40;
// The characters that end a title after a two-character title word.
constexpr char16_t kTitleEndings[] = {u'员', u'官', u'师', u'长'};

struct EndWord {
  std::array<uint16_t, 3> codes{};
  int length = 0;
};

// The title words as endings of two or three characters.
std::vector<EndWord> TitleEndWords(const FieldKeywords& k) {
  std::vector<EndWord> words;
  for (int i = 0; i < k.cjkTitleWordCount && i < kCjkTitleWordCount; ++i) {
    const uint16_t* w = k.cjkTitleWords[i];
    if (w[0] == 0 || w[1] == 0) continue;
    if (w[2] != 0) {
      words.push_back({{w[0], w[1], w[2]}, 3});
      continue;
    }
    words.push_back({{w[0], w[1], 0}, 2});
    for (char16_t e : kTitleEndings) words.push_back({{w[0], w[1], static_cast<uint16_t>(e)}, 3});
  }
  return words;
}

}  // namespace

/*
 * FitTitleWordEnding
 *   context   cell readers, field keywords
 *   groups    the entry's character groups, read by the full classifier
 *   count     how many
 * Notes:
 *   1. The words' characters are measured against each glyph's own reading
 *      in one call, so the costs never mix distances of two extractions.
 *   2. A word never covers a group read as nothing: with no reading to
 *      measure against, any glyph (a logo's heavy letters) would fit the
 *      nearest word.
 */
int FitTitleWordEnding(RecognizerContext* context, CharCell* groups, int count) {
  if (context == nullptr || groups == nullptr || count < 0) return -1;
  if (count < 2) return 0;
  const std::vector<EndWord> words = TitleEndWords(context->fieldKeywords);
  if (words.empty()) return 0;
  std::vector<int64_t> cost(words.size(), 0);
  // position p counts from the end: the word's last character is p = 0
  for (int p = 0; p < 3 && p < count; ++p) {
    CharCell& cell = groups[count - 1 - p];
    std::vector<uint16_t> codes{cell.code[0]};
    std::vector<size_t> slot(words.size(), 0);
    for (size_t e = 0; e < words.size(); ++e) {
      if (p >= words[e].length) continue;
      const uint16_t c = words[e].codes[static_cast<size_t>(words[e].length - 1 - p)];
      const auto at = std::find(codes.begin(), codes.end(), c);
      slot[e] = static_cast<size_t>(at - codes.begin());
      if (at == codes.end()) codes.push_back(c);
    }
    std::vector<int32_t> d(codes.size(), 0);
    const int n = static_cast<int>(codes.size());
    if (ReadCellDistances(context, &cell, codes.data(), n, d.data()) != n) return 0;
    for (size_t e = 0; e < words.size(); ++e) {
      if (p >= words[e].length) continue;
      cost[e] = codes[0] != 0 ? cost[e] + d[slot[e]] - d[0] : kUnfit;
    }
  }
  int best = -1;
  for (size_t e = 0; e < words.size(); ++e) {
    if (words[e].length > count || cost[e] >= kUnfit) continue;
    if (cost[e] > static_cast<int64_t>(kTitleFitMargin) * words[e].length) continue;
    if (best < 0 || cost[e] < cost[static_cast<size_t>(best)]) best = static_cast<int>(e);
  }
  if (best < 0) return 0;
  const EndWord& w = words[static_cast<size_t>(best)];
  for (int k = 0; k < w.length; ++k) {
    CharCell& cell = groups[count - w.length + k];
    const uint16_t c = w.codes[static_cast<size_t>(k)];
    if (cell.code[0] == c) continue;
    cell.code[0] = c;
    cell.confidence = static_cast<uint16_t>(kFairCharacter);
  }
  return w.length;
}

}  // namespace engine
