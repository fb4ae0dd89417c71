// The segmentation decoders of the second pass.
//
//   Decoders
//     int  DecodeCjkLine()
//     int  DecodeLatinLineA()
//     int  DecodeLatinLineB()
//
// The three share one lattice walk: for every cut g (in column order) every
// segment [h, g] that starts after a cut is classified, its candidates are
// scored against the best readings that end at the cut before h, and the new
// nodes are merged into the beam of g. The best node of the last cut is the
// new path. A segment's candidates pass through the rescoring chains of
// candidate_rescorers.h before they are scored.
//
// Decoder B re-reads a line over the cuts added inside weak characters of the
// reading before it. The classifier scales every strip to its own ink box, so
// a narrow piece of a wide letter (the stem of an 'n', the bowl of a 'd')
// often matches 'r', 't', 'f' or 'l' better than the whole letter matches
// itself; with width-weighted scores a reading of pieces then beats the whole
// letter at no cost. A segment that starts or ends inside a character of the
// earlier reading is therefore charged kSplitPieceMargin on its distance: the
// pieces must beat the whole by that much per column to replace it. A cut in
// a blank column is not inside a character: such a cell held two glyphs.

#include "engine/fields/second_pass/segmentation_decoders.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/fields/second_pass/address_number_cells.h"
#include "engine/fields/second_pass/address_number_glyphs.h"
#include "engine/fields/second_pass/address_place_names.h"
#include "engine/fields/second_pass/address_building_kinds.h"
#include "engine/fields/second_pass/cjk_stroke_ones.h"
#include "engine/fields/second_pass/address_building_recut.h"
#include "engine/fields/second_pass/address_building_words.h"
#include "engine/fields/second_pass/rare_cjk_readings.h"
#include "engine/fields/second_pass/word_glyph_ties.h"
#include "engine/fields/second_pass/address_road_ends.h"
#include "engine/fields/second_pass/address_stray_at.h"
#include "engine/fields/second_pass/company_host_glyphs.h"
#include "engine/fields/second_pass/company_pair_words.h"
#include "engine/fields/second_pass/address_unit_glyphs.h"
#include "engine/fields/second_pass/candidate_rescorers.h"
#include "engine/fields/second_pass/chinese_title_glyphs.h"
#include "engine/fields/second_pass/decoder_scores.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/second_pass/glyph_cuts.h"
#include "engine/fields/second_pass/segment_costs.h"
#include "engine/recognition/cjk_candidate_choice.h"
#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

enum class Kind { kCjk, kLatinA, kLatinB };

// Distance added, in decoder B, to a segment that splits a character of the
// reading before it (see the file notes).
constexpr int64_t kSplitPieceMargin = 300;
constexpr int64_t kScoreLimit = 1000000000;
// Bonus, per character width, of a character common in given names after
// the first character of a name line: it decides between close readings of
// one shape (慧 against 惫), never against a clearly better one.
constexpr int64_t kGivenNameBonus = 60;
// A character read this badly is not confirmed by the word it stands in: the
// word list knows the word, not that this cell holds its letter (a cell of
// two joined letters read as one of them).
constexpr int kUnconfirmedDistance = 1000;
// Distance added to a reading other than a Chinese character of pieces cut
// off glyphs, per character width: more than a whole glyph's reading needs.
constexpr int kCutPieceCost = 1000;

int ClampScore(int64_t s) {
  if (s > kScoreLimit) return static_cast<int>(kScoreLimit);
  if (s < -kScoreLimit) return static_cast<int>(-kScoreLimit);
  return static_cast<int>(s);
}

struct Walk {
  Kind kind;
  LineContext* ctx;
  const Lexicon* latin;
  const Lexicon* chinese;
  int capacity;
  std::vector<int> cutIndex;      // per column: beam index, -1 when not a cut
  std::vector<DecoderNode> beams;  // beamCount x capacity
  std::vector<int> counts;
  int beamCount = 0;
  int lastBlankEnd = 0;
  int charHeight = 1;
  int fieldWeight = 50;
  std::vector<DecoderNode> newNodes;
  // Decoder B: columns where a character of the earlier path starts / ends.
  std::vector<uint8_t> priorStart, priorEnd;
  bool hasPrior = false;
  // CJK decoder: 1 when the first-pass reading is simplified text.
  int simplifiedText = 0;
};

bool IsCut(const LineContext* ctx, int c) {
  const int f = CutFlagAt(ctx, c);
  return f == kFixedCut || f == kTentativeCut;
}

// Classifies the work image strip into list.codes/distances from offset on.
int ClassifyStrip(LineContext* ctx, CandidateList& list, int offset, int maxCount) {
  if (ctx->stripWidth <= 0 || offset + maxCount > kMaxLineCandidates) return 0;
  LineClassifyFn fn = ctx->classify != nullptr ? ctx->classify : ClassifyCharImage;
  int n = fn(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, list.codes + offset,
             list.distances + offset, maxCount);
  return std::clamp(n, 0, maxCount);
}

void SetSingle(CandidateList& list, uint16_t code, int distance) {
  list.codes[0] = code;
  list.distances[0] = distance;
  list.count = 1;
}

// The word of a node with code and predecessor pred, in reading order; the
// nodes that gave its earlier codes go to *members (nearest first).
TinyString WordOf(uint16_t code, DecoderNode* pred, std::vector<DecoderNode*>* members, uint16_t* stopper) {
  uint16_t back[kTinyCapacity];
  int n = 0;
  back[n++] = code;
  if (stopper != nullptr) *stopper = 0;
  if (members != nullptr) members->clear();
  for (DecoderNode* p = pred; p != nullptr && n < kTinyCapacity; p = p->predecessor) {
    const int k = CharClassOf(p->code);
    if (p->blank || k == 1 || k == 2 || p->code == '-') {
      if (stopper != nullptr) *stopper = p->code;
      break;
    }
    back[n++] = p->code;
    if (members != nullptr) members->push_back(p);
  }
  TinyString word;
  for (int i = n - 1; i >= 0; --i) word.push_back(back[i]);
  return word;
}

float SpanLimit(const Walk& w) {
  const LineContext* ctx = w.ctx;
  if (w.kind == Kind::kCjk) return 1.5f * ctx->charPitch;
  if (ctx->isCjk) return 1.1f * ctx->charPitch;
  if (ctx->charHeight > 70 || ctx->fieldCode == kHintMail) return 2.0f * ctx->lineHeight;
  return 1.4f * ctx->lineHeight;
}

// True when a first-pass character ending right before h, starting right
// after g, or overlapping [h, g] is a digit.
bool NextToFirstPassDigit(const LineContext* ctx, int h, int g) {
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (!IsDigit(ch.code) || ch.endColumn < h - 1 || ch.startColumn > g + 1) continue;
    return true;
  }
  return false;
}

// CJK candidates of segment [h, g]; false when the segment gives no nodes.
bool CjkCandidates(Walk& w, int h, int g, bool* near) {
  LineContext* ctx = w.ctx;
  CandidateList& list = ctx->candidates;
  if (AllColumnsBlank(ctx->columnInk.data(), h, g)) {
    if (CutFlagAt(ctx, g) == kFixedCut) SetCutFlag(ctx, g, kTentativeCut);
    return false;
  }
  InkBox ink{};
  MeasureInkBox(ctx, h, g, &ink);
  *near = ink.left - h <= ctx->charHeight / 2;
  const uint16_t confirmed = ConfirmedCodeAt(ctx, h, g);
  if (confirmed != 0) {
    list.box = ink;
    SetSingle(list, confirmed, 200);
    return true;
  }
  const int r = CheckSegmentAgainstLine(ctx, h, g);
  if (r == -2 || r == 1) {
    SetClassifierCharset(ctx->classifier, kCharsetPunct);
  } else if (r != -3) {
    SetClassifierCharset(ctx->classifier, kCharsetAll);
  }
  CopyColumnStrip(ctx, h, g);
  list.count = ClassifyStrip(ctx, list, 0, 40);
  if (list.count == 0) return false;
  // a narrow stem beside a digit of the first reading is read among the digits too
  const bool narrow = list.box.width < 0.7 * ctx->charPitch;
  if (narrow && list.count + 2 <= kMaxLineCandidates && NextToFirstPassDigit(ctx, h, g)) {
    const int charset = ctx->classifier != nullptr ? ctx->classifier->charset : kCharsetAll;
    SetClassifierCharset(ctx->classifier, kCharsetDigits);
    CopyColumnStrip(ctx, h, g);
    list.count += ClassifyStrip(ctx, list, list.count, 2);
    SetClassifierCharset(ctx->classifier, charset);
  }
  SegmentFacts facts;
  facts.h = h;
  facts.g = g;
  facts.simplifiedText = w.simplifiedText;
  RunRescorers(kCjkRescorers, ctx, facts, list);
  // a piece cut off a digit (its foot serif, its flag) is no digit or mark of its own
  if (IsCutGlyphPiece(ctx, h, g)) {
    // charged over a character's width at least, as the decoder weighs by width
    const int width = g - h + 1;
    const int64_t cost = static_cast<int64_t>(kCutPieceCost) * std::max(width, ctx->charPitch) / width;
    for (int k = 0; k < list.count; ++k) {
      if (CharClassOf(list.codes[k]) != 5) list.distances[k] = ClampScore(list.distances[k] + cost);
    }
  }
  return true;
}

// Latin candidates of segment [h, g]. *blank marks a blank segment, *stop
// ends the walk after this segment, *ink receives the segment's ink box
// (width 0 for a blank segment).
bool LatinCandidates(Walk& w, int h, int g, bool* blank, bool* stop, InkBox* ink) {
  LineContext* ctx = w.ctx;
  CandidateList& list = ctx->candidates;
  SegmentFacts facts;
  facts.h = h;
  facts.g = g;
  facts.numberField = IsNumberField(ctx->fieldCode);
  facts.latinText = !facts.numberField && !ctx->isCjk;
  const bool numberField = facts.numberField;
  const bool latinText = facts.latinText;
  const int lastColumn = ctx->cols - 1;
  *blank = false;
  *stop = false;
  *ink = InkBox{h, 0, g, 0, 0, 0, (h + g) / 2};
  if (AllColumnsBlank(ctx->columnInk.data(), h, g)) {
    *blank = true;
    const int lh = std::max(ctx->lineHeight, 1);
    const bool wide = (h - w.lastBlankEnd) / lh >= 3 && g - h > ctx->lineHeight / 6;
    list.box = *ink;
    SetSingle(list, ' ', wide ? 400 : 800);
    w.lastBlankEnd = g;
    return true;
  }
  MeasureInkBox(ctx, h, g, ink);
  uint16_t confirmed = ConfirmedCodeAt(ctx, h, g);
  // A letter the first pass read in a number line confirms nothing there: a
  // digit of a brush or Song face read as the letter it looks like ('p' for
  // a 7) is read again among the digits and marks.
  if (numberField && IsLatinLetter(confirmed)) confirmed = 0;
  if (confirmed != 0) {
    const bool touching = g == lastColumn || (ColumnInkAt(ctx, h - 1) > 0 && ColumnInkAt(ctx, h) > 0) ||
                          ColumnInkAt(ctx, g + 1) > 0;
    list.box = *ink;
    SetSingle(list, confirmed, touching ? 500 : 200);
    // a word the first pass read with a plain bar as its f or t ("ting" for
    // "ling") is not confirmed in that letter
    if (latinText) BareStemLetter(ctx, h, g, list, false);
    return true;
  }
  const int r = CheckSegmentAgainstLine(ctx, h, g);
  bool classified = false;
  // A flat stroke across the middle of a number is its hyphen: the
  // classifier, scaling the strip to its ink box, sees a block ('*').
  const bool numberHyphen = r == 1 && numberField && list.codes[0] == '-';
  if (r == 1 && !ctx->isCjk && (!numberField || numberHyphen)) {
    if (ColumnInkAt(ctx, h) == 0 && ColumnInkAt(ctx, g + 1) == 0 && g != lastColumn && h > ctx->textStart) {
      if (CutFlagAt(ctx, g) == kTentativeCut) SetCutFlag(ctx, g, kFixedCut);
      if (CutFlagAt(ctx, h - 1) == kTentativeCut) SetCutFlag(ctx, h - 1, kFixedCut);
      if (CutFlagAt(ctx, h - 1) == kFixedCut && CutFlagAt(ctx, g) == kFixedCut) *stop = true;
    }
  } else if (r == -3) {
    SetSingle(list, ' ', 6000);
  } else {
    SetClassifierCharset(ctx->classifier, r == -2 ? kCharsetPunct : (numberField ? 12 : 28));
    CopyColumnStrip(ctx, h, g);
    TrimEdgeOverhang(ctx, h);  // a neighbour's hook in the cell is not its letter
    list.count = ClassifyStrip(ctx, list, 0, 30);
    if (list.count == 0) return false;
    RunRescorers(kLatinRescorers, ctx, facts, list);
    classified = true;
  }
  if (w.kind == Kind::kLatinA) {
    list.count = std::min(list.count, kLatinBeamWidthA);
    return list.count > 0;
  }
  if (classified && (!(list.codes[0] == 'i' || list.codes[0] == 'j') || list.distances[0] > 999)) {
    const CandidateList earlier = list;
    if (CleanCharCell(ctx, h, g) == 1) {
      list.count = ClassifyStrip(ctx, list, 0, 20);
      RunRescorers(kCleanedCellRescorers, ctx, facts, list);
      for (int k = 0; k < earlier.count && list.count < kMaxLineCandidates; ++k) {
        list.codes[list.count] = earlier.codes[k];
        list.distances[list.count] = earlier.distances[k];
        ++list.count;
      }
    }
  }
  if (list.count == 0) return false;
  facts.classified = classified;
  RunRescorers(kLatinFinishRescorers, ctx, facts, list);
  return list.count > 0;
}

// True when the cut after column c (a segment's start cut when start, else
// its end cut) lies where a character of the earlier reading starts or ends,
// or in a blank column.
bool BoundaryClear(const Walk& w, int c, bool start) {
  const LineContext* ctx = w.ctx;
  if (start ? w.priorStart[static_cast<size_t>(c + 1)] != 0 : w.priorEnd[static_cast<size_t>(c)] != 0) return true;
  return ColumnInkAt(ctx, c) == 0 || ColumnInkAt(ctx, c + 1) == 0;
}

DecoderNode* Beam(Walk& w, int index) { return &w.beams[static_cast<size_t>(index) * w.capacity]; }

// The nodes of the beam that ends at the cut before column h.
std::span<DecoderNode> BeamBefore(Walk& w, int h) {
  const int b = w.cutIndex[h - 1];
  return {Beam(w, b), static_cast<size_t>(w.counts[b])};
}

// A segment's node appended as the line's first reading.
void PushFirst(Walk& w, DecoderNode node, int64_t score) {
  node.score = ClampScore(score);
  node.depth = 1;
  w.newNodes.push_back(node);
}

// A segment's node appended as the reading after pred.
void PushAfter(Walk& w, DecoderNode node, DecoderNode* pred, int64_t score) {
  node.score = ClampScore(score);
  node.predecessor = pred;
  node.depth = pred->depth + 1;
  w.newNodes.push_back(node);
}

void CjkNodes(Walk& w, int h, int g, bool near) {
  LineContext* ctx = w.ctx;
  const CandidateList& list = ctx->candidates;
  const int width = g - h + 1;
  const int f = ctx->fieldCode;
  const bool wordTerms = near && f != kHintName;
  const int wordWeight = wordTerms ? 20 : 0;
  for (int k = 0; k < list.count; ++k) {
    const uint16_t code = list.codes[k];
    const int64_t dist = list.distances[k];
    const int64_t own = -(width * dist) / w.charHeight;
    DecoderNode node{};
    node.code = code;
    node.startColumn = h;
    node.endColumn = g;
    node.distance = static_cast<int>(dist);
    if (h == ctx->textStart) {
      PushFirst(w, node, own + ((f == kHintName && IsChineseSurname(code) == 1) ? 10 : 0));
      continue;
    }
    for (DecoderNode& before : BeamBefore(w, h)) {
      DecoderNode* pred = &before;
      uint16_t stopper = 0;
      const TinyString word = WordOf(code, pred, nullptr, &stopper);
      int64_t s = pred->score + own + WordShapeScore(word, f);
      // a name: a character common in given names is the likelier reading
      if (f == kHintName && IsCommonGivenNameChar(code) == 1) s += (kGivenNameBonus * width) / w.charHeight;
      const int bonus = (stopper == '(' && code == ')') ? 5 : 0;
      s += static_cast<int64_t>(wordWeight) *
           (WordTailScore(word, w.latin, w.chinese, ctx->isCjk != 0) + bonus);
      if (wordTerms) s += CharBigramScore(pred->code, code) >> 1;
      // a number's unit after its digits beats the characters it looks like
      if (f != kHintName) s += UnitAfterDigitBonus(pred->code, code, width, w.charHeight);
      PushAfter(w, node, pred, s);
    }
  }
}

void LatinNodes(Walk& w, int h, int g, bool blank) {
  LineContext* ctx = w.ctx;
  const CandidateList& list = ctx->candidates;
  const int width = g - h + 1;
  const int C = w.charHeight;
  const int f = ctx->fieldCode;
  const bool endsLine = w.cutIndex[g] == w.beamCount - 1;
  const bool inkBeside = ColumnInkAt(ctx, g + 1) > 1 || ColumnInkAt(ctx, h) > 1;
  std::vector<DecoderNode*> members;
  // A segment that cuts a character of the earlier reading into pieces. A
  // cut through a blank column parts no stroke: the earlier reading had two
  // glyphs in one cell there (a hyphen and a digit), not one glyph.
  const bool piece = w.hasPrior && !blank && !(BoundaryClear(w, h - 1, true) && BoundaryClear(w, g, false));
  const int64_t pieceCost = piece ? kSplitPieceMargin : 0;
  for (int k = 0; k < list.count; ++k) {
    const uint16_t code = list.codes[k];
    const int64_t value = 40 - static_cast<int64_t>(list.distances[k]);
    const int64_t size = CharSizeCost(ctx, k);
    // Every letter or digit piece pays the margin over at least a character's
    // width: cutting a letter into more, narrower pieces must not make the
    // margin smaller. A full stop is narrow by nature.
    const int64_t pieceWidth = CharClassOf(code) == 1 ? width : std::max(width, C);
    const int64_t own = (width * value) / C + (width * size) / C - (pieceWidth * pieceCost) / C;
    DecoderNode node{};
    node.code = code;
    node.startColumn = h;
    node.endColumn = g;
    node.blank = blank ? 1 : 0;
    node.distance = list.distances[k];
    if (h == ctx->textStart) {
      PushFirst(w, node, own);
      continue;
    }
    for (DecoderNode& before : BeamBefore(w, h)) {
      DecoderNode* pred = &before;
      const uint16_t prevCode = pred->blank ? 0 : pred->code;
      const int prevStart = pred->blank ? 0 : pred->startColumn;
      TinyString word = WordOf(code, pred, &members, nullptr);
      const bool narrowPrevious = (h - prevStart) < 2 * (g - h) && word.length != 2;
      int64_t s = own + TransitionScore(prevCode, code, f, narrowPrevious);
      if (w.kind == Kind::kLatinB && inkBeside) s += 3 * PairPenalty(prevCode, code);
      node.lexicon = 0;
      if (endsLine || blank || CharClassOf(code) == 1) {
        TinyString tail = word;
        if (!endsLine && tail.length > 0) tail = word.substr(0, static_cast<int>(word.length) - 1);
        const int X = f != kHintName ? WordTailScore(tail, w.latin, w.chinese, ctx->isCjk != 0) : 0;
        if (X > 0 && blank) SetCutFlag(ctx, g, kFixedCut);
        if (X > 2) {
          // The mark or blank that closes the word is not part of it: it is
          // confirmed only when the word runs to the end of the line.
          node.lexicon = endsLine && node.distance < kUnconfirmedDistance ? 1 : 0;
          for (DecoderNode* m : members) m->lexicon = m->distance < kUnconfirmedDistance ? 1 : 0;
        }
        s += static_cast<int64_t>(X) * w.fieldWeight * width / C;
      } else if (w.latin != nullptr && LexiconContainsLatinWord(*w.latin, word) == 1) {
        s += static_cast<int64_t>(w.fieldWeight) * width / C;
      }
      s += pred->score;
      PushAfter(w, node, pred, s);
    }
  }
}

// Latin pruning: a segment that clearly starts a new character after a fixed
// cut leaves only the best reading before it.
void PruneBefore(Walk& w, int h, const InkBox& ink, bool blank) {
  LineContext* ctx = w.ctx;
  if (h <= 0 || CutFlagAt(ctx, h - 1) != kFixedCut || h - 1 < ctx->textStart) return;
  const CandidateList& list = ctx->candidates;
  const bool lateInk = !blank && ink.left - h > ctx->charHeight / 3;
  bool lone = false;
  if (list.count == 1) {
    const int k = CharClassOf(list.codes[0]);
    lone = list.codes[0] == ' ' || k == 1 || k == 2;
  }
  if (!lateInk && !lone) return;
  const int b = w.cutIndex[h - 1];
  if (b >= 0 && w.counts[b] > 1) w.counts[b] = 1;
}

int RunDecoder(Kind kind, const LanguageModels* models, LineContext* ctx) {
  if (ctx == nullptr) return -1;
  Walk w;
  w.kind = kind;
  w.ctx = ctx;
  w.latin = models != nullptr ? &models->latinWords : ctx->latinLexicon;
  w.chinese = models != nullptr ? &models->chineseWords : ctx->chineseLexicon;
  w.capacity = kind == Kind::kLatinA ? kLatinBeamWidthA : kLatinBeamWidthB;
  w.charHeight = std::max(ctx->charHeight, 1);
  w.fieldWeight = IsNumberField(ctx->fieldCode) ? 200 : 50;
  ComputeColumnInk(ctx);
  ctx->textStart = std::clamp(ctx->textStart, 0, std::max(ctx->cols - 1, 0));

  // Beams are counted from the flags themselves: the running count kept by
  // the cut steps can drift from them.
  w.cutIndex.assign(static_cast<size_t>(std::max(ctx->cols, 1)), -1);
  for (int c = ctx->textStart; c < ctx->cols; ++c) {
    if (IsCut(ctx, c)) w.cutIndex[c] = w.beamCount++;
  }
  if (kind == Kind::kLatinB) {
    w.priorStart.assign(w.cutIndex.size(), 0);
    w.priorEnd.assign(w.cutIndex.size(), 0);
    for (uint64_t i = 0; i < ctx->path.count; ++i) {
      const S_Character& ch = ctx->path.items[i];
      if (ch.startColumn < 0 || ch.endColumn < ch.startColumn || ch.endColumn >= ctx->cols) continue;
      w.priorStart[static_cast<size_t>(ch.startColumn)] = 1;
      w.priorEnd[static_cast<size_t>(ch.endColumn)] = 1;
      w.hasPrior = true;
    }
  }
  if (kind == Kind::kCjk) {
    std::vector<uint16_t> first;
    for (uint64_t i = 0; i < ctx->path.count; ++i) first.push_back(ctx->path.items[i].code);
    w.simplifiedText = IsSimplifiedText(first.data(), static_cast<int>(first.size()));
  }
  w.beams.assign(static_cast<size_t>(w.beamCount) * w.capacity, DecoderNode{});
  w.counts.assign(static_cast<size_t>(w.beamCount), 0);
  const float span = SpanLimit(w);

  for (int g = ctx->textStart; g < ctx->cols; ++g) {
    if (w.cutIndex[g] < 0) continue;
    w.newNodes.clear();
    for (int h = g; h >= ctx->textStart; --h) {
      if (h != ctx->textStart && w.cutIndex[h - 1] < 0) continue;
      bool stop = false;
      if (kind == Kind::kCjk) {
        bool near = false;
        if (CjkCandidates(w, h, g, &near)) CjkNodes(w, h, g, near);
      } else {
        bool blank = false;
        InkBox ink{};
        if (LatinCandidates(w, h, g, &blank, &stop, &ink)) {
          PruneBefore(w, h, ink, blank);
          LatinNodes(w, h, g, blank);
        }
      }
      if (h == ctx->textStart || stop || CutFlagAt(ctx, h - 1) == kFixedCut || g - h >= span) break;
    }
    const int b = w.cutIndex[g];
    InsertBest(Beam(w, b), &w.counts[b], w.newNodes.data(), static_cast<int>(w.newNodes.size()), w.capacity);
  }

  std::vector<S_Character> chars;
  if (w.beamCount > 0 && w.counts[w.beamCount - 1] > 0) {
    for (const DecoderNode* n = Beam(w, w.beamCount - 1); n != nullptr; n = n->predecessor) {
      S_Character ch{};
      ch.code = n->code;
      ch.startColumn = n->startColumn;
      ch.endColumn = n->endColumn;
      ch.status = kind == Kind::kCjk ? n->score : n->lexicon;
      ch.score = n->distance;
      chars.push_back(ch);
    }
  }
  ctx->path.count = 0;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) ctx->path.push_back(*it);

  if (kind != Kind::kCjk && !(kind == Kind::kLatinB && ctx->isCjk)) {
    if (kind == Kind::kLatinB || ctx->fieldCode != kHintLandline) {
      bool at = false;
      for (uint64_t i = 0; i < ctx->path.count; ++i) {
        if (ctx->path.items[i].code == '@') at = true;
      }
      if (at && ReadStrayAtAgain(ctx) >= 0) {
        // an address's mark read as '@' (note 3 of DecodeLatinLineA): the line stays as typed
      } else if (at) {
        ctx->fieldCode = kHintMail;
      } else if (ctx->fieldCode == kHintMail) {
        ctx->fieldCode = ctx->firstStepCode == kHintWeb ? kHintWeb : kHintUndecided;
      }
    }
  }
  ++ctx->decoderRuns;
  return 1;
}

}  // namespace

/*
 * DecodeCjkLine
 *   models   the word lists (null: the context's)
 *   ctx      the line, its cuts and its first-pass path
 * Returns 1 (the path rebuilt), or -1 for a missing context.
 * Notes:
 *   1. Segments up to 1.5 character widths; a confirmed first-pass character
 *      over exactly one segment is kept (distance 200).
 *   2. Scores weigh the classifier distance by the segment width, word shape,
 *      word-list tails and character pairs; the field code is never changed.
 *   3. A classified segment's first candidate is chosen as the first pass
 *      chooses a cell's reading (PreferLikelyCellCandidate): shape alone
 *      often ranks a rare variant (眀) or, in simplified text, a traditional
 *      form first, and the first pass's common reading must not come back.
 *   4. In a name line, a character after the first that is common in given
 *      names gains kGivenNameBonus per character width.
 *   5. Outside a name line, a number unit right after a digit (21层, 8楼)
 *      gains UnitAfterDigitBonus: a Song or Kai unit often reads a little
 *      better as its look-alike (屋, 搂, 镂), and the number pair of the word
 *      scores does not always make up for it.
 *   6. A segment narrower than 0.7 pitches beside or over a digit of the
 *      first reading is also read among the digits alone (two more
 *      candidates): read with every class, the flagged 1 of some faces
 *      matches Chinese radicals and marks before any digit ("1410" came out
 *      "14- 0").
 *   7. Readings other than Chinese characters of pieces cut off glyphs
 *      (IsCutGlyphPiece: the foot serif or flag of a 1, the tip of one digit
 *      with the start of the next) pay kCutPieceCost per character width,
 *      however narrow the piece: the whole digit is the reading. (Chinese
 *      readings of a narrow segment pay 1000 already.)
 *   8. In every line, a 1 between a Chinese character and a digit whose ink
 *      runs on from the character's is joined to it
 *      (JoinStrokeOnesToCharacters: the character's right stroke cut off).
 *   9. In an address line, the place slots of the new path (province, city,
 *      district) that name no place are fitted to the table's place names
 *      afterwards (FitAddressPlaceNames), a weak Chinese reading before a
 *      number's digits or between a digit and its unit to the digits its
 *      glyph fits (ReadAddressNumberGlyphs), a digit beside another to the
 *      digit its glyph fits best (ReadAddressNumberDigits), a character
 *      after a number's digits that is no unit to the unit its glyph fits
 *      (FitAddressNumberUnits),
 *      a wide character before a house number to the road word and the
 *      first digit its ink fits (SplitRoadEndsFromNumbers),
 *      the one before a house number to the road word it fits
 *      (FitRoadEndsBeforeNumbers), a look-alike of 大 before 道 that makes
 *      no word with it to 大 (FitAvenueWords), the name after the house number, when
 *      its cells cross its characters, cut again at the line's pitch
 *      (RecutBuildingNameAtPitch), then to the
 *      words and the building kind its glyphs fit (FitBuildingNameWords,
 *      FitBuildingKindWords), and a rare reading to the common character
 *      its glyph fits that makes a word with a neighbour
 *      (FitRareChineseReadings; in a company line too). In a company line,
 *      lone pairs are fitted to the word list (FitCompanyPairWords) and a
 *      character the card's host spells otherwise to that spelling
 *      (FitCompanyToHostSpelling). Last, in both, a word whose glyph fits
 *      a far likelier word's character as well becomes that word
 *      (FitWordGlyphTies).
 *  10. In a title line, a reading one character off common titles becomes
 *      the one whose character the differing glyph fits
 *      (FitChineseTitleGlyphs).
 */
int DecodeCjkLine(const LanguageModels* models, LineContext* ctx) {
  const int r = RunDecoder(Kind::kCjk, models, ctx);
  if (r == 1) JoinStrokeOnesToCharacters(ctx);
  if (r == 1 && ctx->fieldCode == kHintAddress) {
    FitAddressPlaceNames(ctx);
    ReadAddressNumberGlyphs(ctx);
    ReadAddressNumberDigits(ctx);
    FitAddressNumberUnits(ctx);
    SplitRoadEndsFromNumbers(ctx);
    FitRoadEndsBeforeNumbers(ctx);
    FitAvenueWords(ctx);
    RecutBuildingNameAtPitch(ctx);
    FitBuildingNameWords(ctx);
    FitBuildingKindWords(ctx);
    FitRareChineseReadings(ctx);
    FitWordGlyphTies(ctx);
  }
  if (r == 1 && ctx->fieldCode == kHintTitle) FitChineseTitleGlyphs(ctx);
  if (r == 1 && ctx->fieldCode == kHintCompany) {
    FitRareChineseReadings(ctx);
    FitCompanyPairWords(ctx);
    FitCompanyToHostSpelling(ctx);
    FitWordGlyphTies(ctx);
  }
  return r;
}

/*
 * DecodeLatinLineA
 * Returns 1, or -1 for a missing context.
 * Notes:
 *   1. Five candidates and five nodes per cut keep the first reading fast;
 *      blank segments are spaces, small marks are decided by their shape.
 *   2. A line read with an '@' becomes an e-mail line, an e-mail line without
 *      one a note (a landline keeps its code); but a line the first step
 *      typed as the web address, which an earlier decoder's stray '@' made
 *      an e-mail line, is a web line again: read as a note, the web address
 *      was lost whole. A note read as a web line on trial (ReadNoteAsWeb)
 *      has no such type and ends as a note.
 *   3. A line the first step typed as an address keeps that type when what
 *      follows its '@' is no host (ReadStrayAtAgain: a stop, four digits,
 *      no stop before a letter): an 8, '&' or '#' of the address read as
 *      '@'; that cell takes its next reading.
 */
int DecodeLatinLineA(const LanguageModels* models, LineContext* ctx) {
  return RunDecoder(Kind::kLatinA, models, ctx);
}

/*
 * DecodeLatinLineB
 * Returns 1, or -1 for a missing context.
 * Notes:
 *   1. Twelve candidates and nodes per cut; a cell with stray ink is cleaned
 *      and read again; the field rules are applied to every classified
 *      segment; two narrow characters side by side over touching ink lose.
 *   2. A segment that starts or ends inside a character of the path it is
 *      given scores as if its distance were kSplitPieceMargin higher: a
 *      wide letter is only split when its pieces read clearly better than
 *      the whole (an 'n' is not an "rt"). Its path distance stays the
 *      classifier's.
 *   3. A letter or digit piece pays that margin over at least a character's
 *      width: otherwise a cut into three pieces, one a narrow sliver read as
 *      'f' or 't', costs hardly more than the same letter cut in two.
 */
int DecodeLatinLineB(const LanguageModels* models, LineContext* ctx) {
  return RunDecoder(Kind::kLatinB, models, ctx);
}

}  // namespace engine
