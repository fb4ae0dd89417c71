// Cut marking and adaptive samples of the second-pass line reading.
//
//   CJK mode
//     void  MarkCutsFromPath()
//     int   AddCutsInsideChars()
//   Latin mode
//     void  CollectAdaptiveSamples()
//     int   AddCutsInWeakChars()

#include "engine/fields/second_pass/line_cut_marking.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_number_cells.h"
#include "engine/fields/second_pass/glyph_cuts.h"
#include "engine/fields/second_pass/line_metrics.h"
#include "engine/fields/second_pass/segment_costs.h"
#include "engine/recognition/feature_classifier.h"

namespace engine {

namespace {

// Sets the flag of column c and counts a change.
void ChangeCut(LineContext* ctx, int c, int flag) {
  if (c < 0 || static_cast<size_t>(c) >= ctx->cutFlags.size()) return;
  if (ctx->cutFlags[c] == flag) return;
  ctx->cutFlags[c] = flag;
  ++ctx->cutsAdded;
}

// Candidate cuts of columns s..e (strip coordinates, column 0 first).
std::vector<int> CutsInside(LineContext* ctx, int s, int e) {
  CopyColumnStrip(ctx, s, e);
  std::vector<int> cuts(static_cast<size_t>(std::max(ctx->stripWidth, 0)) + 1, 0);
  int count = 0;
  if (ctx->stripWidth > 0) {
    FindCutColumns(ctx->workImage.data(), ctx->rows, ctx->stripWidth, cuts.data(), &count, ctx->charHeight);
  }
  cuts.resize(static_cast<size_t>(count));
  return cuts;
}

bool IsSampleCode(uint16_t c) {
  if (c == '0' || c == '1') return true;
  const uint16_t l = IsUpperLatin(c) ? static_cast<uint16_t>(c - 'A' + 'a') : c;
  switch (l) {
    case 'c': case 'k': case 'l': case 'o': case 'p': case 's': case 'u': case 'v': case 'w': case 'x': case 'z':
      return true;
    default:
      return false;
  }
}


// True when column c holds one run of ink, at most `thin` rows high, whose
// middle lies in the middle 60% of rows top..bottom.
bool FlatStrokeColumn(const LineContext* ctx, int c, int top, int bottom, int thin) {
  if (c < 0 || c >= ctx->cols) return false;
  int first = -1, last = -1, runs = 0;
  bool inRun = false;
  for (int r = top; r <= bottom; ++r) {
    const bool ink = ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
    if (ink && !inRun) ++runs;
    inRun = ink;
    if (!ink) continue;
    if (first < 0) first = r;
    last = r;
  }
  if (runs != 1 || last - first + 1 > thin) return false;
  const int span = bottom - top;
  const int middle = (first + last) / 2 - top;
  return 5 * middle >= span && 5 * middle <= 4 * span;
}

// Cuts beside a flat stroke (a hyphen) joined to one end of the cell s..e:
// a run of flat-stroke columns at least a quarter of the line high long,
// leaving a third of it beside. Returns the number of cuts added.
int HyphenCuts(LineContext* ctx, int s, int e) {
  InkBox box;
  if (MeasureInkBox(ctx, s, e, &box) == 0) return 0;
  const int top = ctx->rows - 1 - box.upper;
  const int bottom = ctx->rows - 1 - box.lower;
  if (top < 0 || bottom >= ctx->rows || bottom - top < 4) return 0;
  const int H = std::max(ctx->lineHeight, 1);
  const int thin = std::max(2, H / 4);
  const int longEnough = std::max(3, H / 4);
  int added = 0;
  int right = 0;
  while (box.right - right >= box.left && FlatStrokeColumn(ctx, box.right - right, top, bottom, thin)) ++right;
  const int cutRight = box.right - right;
  if (right >= longEnough && cutRight - box.left + 1 >= H / 3 && CutFlagAt(ctx, cutRight) == kNoCut) {
    ChangeCut(ctx, cutRight, kTentativeCut);
    ++added;
  }
  int left = 0;
  while (box.left + left <= box.right && FlatStrokeColumn(ctx, box.left + left, top, bottom, thin)) ++left;
  const int cutLeft = box.left + left - 1;
  if (left >= longEnough && box.right - cutLeft >= H / 3 && CutFlagAt(ctx, cutLeft) == kNoCut) {
    ChangeCut(ctx, cutLeft, kTentativeCut);
    ++added;
  }
  return added;
}

// True for an address or company line of ten or more Chinese characters.
bool LongChineseEntry(const LineContext* ctx) {
  if (ctx->fieldCode != kHintAddress && ctx->fieldCode != kHintCompany) return false;
  int cjk = 0;
  for (uint64_t i = 0; i < ctx->path.count; ++i) cjk += ctx->path.items[i].code >= kFirstCjk ? 1 : 0;
  return cjk >= 10;
}

// Chinese readings narrower than 0.7 pitches in a run right before a number
// unit lose their confirmation: digits read as characters ("大厦土台楼" for
// 大厦10楼, confirmed through the word 土台).
void UnconfirmNarrowRunsBeforeUnits(LineContext* ctx) {
  const int n = static_cast<int>(ctx->path.count);
  for (int u = 1; u < n; ++u) {
    if (!IsAddressNumberUnit(ctx->path.items[u].code) || ctx->path.items[u].code == u'座') continue;
    for (int i = u - 1; i >= 0; --i) {
      S_Character& ch = ctx->path.items[i];
      InkBox box;
      if (ch.code < kFirstCjk || MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0 ||
          box.width >= 0.7 * ctx->charPitch) {
        break;
      }
      ch.status = 0;
    }
  }
}

}  // namespace

/*
 * MarkCutsFromPath
 * Notes:
 *   1. Confirmed characters (and the last one) are bounded by fixed cuts; the
 *      others only by tentative ones that the decoder may pass over.
 *   2. The pitch is the mean ink width of confirmed characters of about a
 *      square's width.
 */
void MarkCutsFromPath(LineContext* ctx) {
  if (ctx == nullptr) return;
  ComputeColumnInk(ctx);
  ctx->gapWidth = EstimateCharPitch(ctx);
  const int n = static_cast<int>(ctx->path.count);
  long sum = 0;
  int counted = 0;
  for (int i = 0; i < n; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (ch.status > 0 || i == n - 1) {
      ChangeCut(ctx, ch.endColumn, kFixedCut);
      if (i > 0 && CutFlagAt(ctx, ch.startColumn - 1) == kTentativeCut) ChangeCut(ctx, ch.startColumn - 1, kFixedCut);
    } else {
      ChangeCut(ctx, ch.endColumn, kTentativeCut);
    }
    if (ch.status > 0) {
      InkBox box;
      if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 1 && box.width > ctx->charHeight / 2.0 &&
          box.width < 1.2 * ctx->charHeight) {
        sum += box.width;
        ++counted;
      }
    }
  }
  ctx->charPitch = counted > 0 ? static_cast<int>(sum / counted) : ctx->charHeight;
}

/*
 * AddCutsInsideChars
 * Returns -1 when more than 30 cuts were added and more than twice the path
 * length (the line is noise or a picture), else 1.
 * Notes:
 *   1. A character far wider or narrower than the pitch is doubtful: its
 *      confirmation is dropped and its columns are searched for cuts, as are
 *      characters next to Latin text, with blank columns inside, or ending a
 *      long address.
 *   2. So is a Chinese reading beside a digit or a number unit
 *      (BesideAddressNumber): two touching digits of an address number are
 *      as wide as a character and read as one ("C座汐层" for C座22层). In an
 *      address, one between two of them (BetweenAddressNumbers) loses its
 *      confirmation too: the word list confirms 座舱 and 浴室, but a number
 *      stands between 座 and 楼. So does a run of readings narrower than 0.7
 *      pitches right before a unit other than 座 (UnconfirmNarrowRunsBeforeUnits:
 *      "大厦土台楼" for 大厦10楼, confirmed through the word 土台).
 *   3. An address or company line of ten Chinese characters or more is no
 *      noise, however many cuts its broken (Kai, Song) or blotted (bold
 *      serif) strokes get: it was lost whole.
 */
int AddCutsInsideChars(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int n = static_cast<int>(ctx->path.count);
  const double p = ctx->charPitch;
  if (ctx->fieldCode == kHintAddress) UnconfirmNarrowRunsBeforeUnits(ctx);
  for (int i = 0; i < n; ++i) {
    S_Character& ch = ctx->path.items[i];
    const int s = ch.startColumn, e = ch.endColumn;
    InkBox box;
    if (MeasureInkBox(ctx, s, e, &box) == 0) continue;
    const int W = box.width;
    const bool cjk = ch.code >= kFirstCjk;
    if ((W >= 1.5 * p || W <= 0.6 * p) && cjk && CutFlagAt(ctx, e) != kNoCut) {
      ch.status = 0;
      ChangeCut(ctx, e, kTentativeCut);
    }
    if (i > 0 && box.left - s >= 11 && CutFlagAt(ctx, s - 1) != kNoCut) ChangeCut(ctx, s - 1, kFixedCut);
    // a word that takes in a number's unit confirms no character between two units (座舱楼)
    if (ctx->fieldCode == kHintAddress && BetweenAddressNumbers(ctx, i)) ch.status = 0;
    if (ch.status > 10) continue;
    const bool prevLatin = i > 0 && ctx->path.items[i - 1].code < kFirstCjk;
    const bool nextLatin = i + 1 < n && ctx->path.items[i + 1].code < kFirstCjk;
    const bool F = prevLatin || nextLatin || !cjk || 10.0 * W > 12.0 * p || 10.0 * W < 8.0 * p;
    const int R = (e - s + 1) - W;
    bool blankInside = false;
    for (int c = box.left; c <= box.right; ++c) {
      if (ColumnInkAt(ctx, c) == 0) blankInside = true;
    }
    const bool addressEnd = i == n - 1 && ctx->fieldCode == kHintAddress && n >= 11;
    const bool search = (R > W / 3.0 && (F || ctx->fieldCode != kHintName)) || (R <= W / 3.0 && F) || blankInside ||
                        addressEnd || BesideAddressNumber(ctx, i);
    if (!search) {
      if (CutFlagAt(ctx, e) != kNoCut) ChangeCut(ctx, e, kFixedCut);
      continue;
    }
    const std::vector<int> cuts = CutsInside(ctx, s, e);
    for (size_t k = 1; k < cuts.size(); ++k) {
      const int c = cuts[k] + s;
      if (CutFlagAt(ctx, c) == kNoCut) ChangeCut(ctx, c, kTentativeCut);
    }
  }
  if (LongChineseEntry(ctx)) return 1;
  return (ctx->cutsAdded > 30 && ctx->cutsAdded > 2 * n) ? -1 : 1;
}

/*
 * CollectAdaptiveSamples
 * Notes:
 *   1. Look-alike codes (0 O o, 1 l I, c C ...) are where the line's own
 *      geometry decides; readings the classifier confirms become samples for
 *      the line fit and the size estimates.
 *   2. A stored sample's leading code is the confirmed path code, not the
 *      classifier's first candidate: the line fit sorts samples into tall and
 *      short letters by it, and a classifier that reads w as 'W' or o as '0'
 *      (it does not see size) would place the x-height at the ascenders, after
 *      which the case repair would raise every such letter.
 */
void CollectAdaptiveSamples(LineContext* ctx) {
  if (ctx == nullptr) return;
  LineClassifyFn fn = ctx->classify != nullptr ? ctx->classify : ClassifyCharImage;
  const int f = ctx->fieldCode;
  const bool numberLike = IsNumberField(f) || f == kHintQq;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (!IsSampleCode(ch.code)) continue;
    CandidateList& list = ctx->candidates;
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &list.box) == 0) continue;
    CopyColumnStrip(ctx, ch.startColumn, ch.endColumn);
    if (ctx->stripWidth <= 0) continue;
    list.count = std::clamp(fn(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, list.codes,
                               list.distances, 3),
                            0, 3);
    if (list.count == 0) continue;
    list.leadingCode = list.codes[0];
    bool store = ch.status == 100;
    if (!store) {
      const uint16_t first = list.codes[0];
      store = ToLowerLatin(first) == ToLowerLatin(ch.code) || (ch.code == '1' && (first == 'I' || first == 'l')) ||
              (numberLike && ((list.count > 1 && list.codes[1] == ch.code) || (list.count > 2 && list.codes[2] == ch.code)));
      if (store) ch.status = 1;
    }
    // A stored sample stands for its confirmed path code: the classifier does
    // not see size, so its first candidate may be the other case (W for w) or
    // a look-alike of another height (0 for o).
    if (store) list.leadingCode = ch.code;
    if (store && ctx->sampleCount < static_cast<uint64_t>(kMaxLineSamples)) ctx->samples[ctx->sampleCount++] = list;
  }
}

/*
 * AddCutsInWeakChars
 * Returns -1 when a cut was added, else 1.
 * Notes:
 *   1. After the first decoding, characters read with a poor distance may be
 *      two touching characters: cuts are offered inside them. Marks, letters
 *      and digits already standing alone are left as they are.
 *   2. A fixed cut after a narrow character with ink running on past it
 *      becomes tentative, unless an underscore or a hyphen of an e-mail or
 *      web line stands on either side of it: their cuts were set by their ink
 *      (AddUnderscoreCuts, AddHyphenCuts).
 *   3. A hyphen touching a character (134-0541 printed tight) gives no cut
 *      the column search finds: where a run of columns at one end of the
 *      cell holds only a thin stroke across the middle of the ink, a cut
 *      is offered where the stroke meets the character.
 */
int AddCutsInWeakChars(LineContext* ctx) {
  if (ctx == nullptr) return 1;
  const bool numberField = IsNumberField(ctx->fieldCode);
  const int T = numberField ? 501 : 490;
  const int n = static_cast<int>(ctx->path.count);
  int result = 1;
  for (int i = 0; i < n; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (ch.status > 0) continue;
    const int s = ch.startColumn, e = ch.endColumn;
    if (numberField && !IsDigit(ch.code) && !(ch.score >= T && e - s + 1 > ctx->lineHeight)) {
      ch.status = 20;
      continue;
    }
    const bool endsLine = i == n - 1;
    const int k = CharClassOf(ch.code);
    if (ch.score < T && (k == 0 || k == 1 || k == 3 || k == 4) && (endsLine || ColumnInkAt(ctx, e + 1) == 0)) {
      ch.status = 20;
      continue;
    }
    InkBox box;
    if (MeasureInkBox(ctx, s, e, &box) == 0) continue;
    if (HyphenCuts(ctx, s, e) > 0) result = -1;
    const std::vector<int> cuts = CutsInside(ctx, s, e);
    if (cuts.size() < 2 && e - s + 1 > ctx->lineHeight / 2.0) {
      const int mid = (s + e) / 2;
      if (CutFlagAt(ctx, mid) == kNoCut) {
        ChangeCut(ctx, mid, kTentativeCut);
        result = -1;
      }
    } else {
      for (size_t j = 1; j < cuts.size(); ++j) {
        const int c = cuts[j] + s;
        if (CutFlagAt(ctx, c) == kNoCut) {
          ChangeCut(ctx, c, kTentativeCut);
          result = -1;
        }
      }
    }
    const uint16_t next = ctx->path.items[i + (endsLine ? 0 : 1)].code;
    const bool addressLine = ctx->fieldCode == kHintMail || ctx->fieldCode == kHintWeb;
    const bool strokeEdge = addressLine && (ch.code == '_' || next == '_' || ch.code == '-' || next == '-');
    if (!endsLine && !strokeEdge && e - s + 1 < ctx->lineHeight && CutFlagAt(ctx, e) == kFixedCut &&
        ColumnInkAt(ctx, e + 1) > 0) {
      SetCutFlag(ctx, e, kTentativeCut);
    }
  }
  return result;
}

}  // namespace engine
