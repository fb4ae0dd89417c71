// web_path_slash.cpp: a path's '/' run into the letter after it.
//
//   int  SplitSlashFromPathLetter()

#include "engine/fields/second_pass/web_path_slash.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/web_path_after_top_level.h"
#include "engine/recognition/cjk_code_distance.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

// Each piece fits its code at least this well (a clearly read glyph).
constexpr int32_t kClearPiece = 550;
// The pieces fit their codes at least this much better than the whole cell
// fits its reading.
constexpr int32_t kPairMargin = 100;

bool EndsInPage(const std::vector<uint16_t>& t, int* stop) {
  int k = static_cast<int>(t.size()) - 1;
  while (k >= 1 && t[k] != '.') --k;
  if (k < 1) return false;
  AddressUnits extension;
  for (size_t i = static_cast<size_t>(k) + 1; i < t.size(); ++i) extension.push_back(ToLowerLatin(t[i]));
  if (!IsPageExtension(extension)) return false;
  *stop = k;
  return true;
}

}  // namespace

/*
 * SplitSlashFromPathLetter
 * Notes:
 *   1. A host never ends in a page's extension: a reading ending so with no
 *      '/' after its scheme lost the path's '/'. In many faces the slash's
 *      foot touches the next letter and the two read as one (an r, a y).
 *   2. The label before the page's stop must hold a top-level name (a
 *      generic one, or two letters) and at least two letters more, and a
 *      host label and its stop must stand before it: the '/' ends the host
 *      there. The longer top-level name is tried first.
 *   3. The cell after the name is measured as a '/' and each small letter,
 *      cut at its best column; the best pair is taken when both pieces fit
 *      clearly and better than the whole cell fits its reading.
 */
int SplitSlashFromPathLetter(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr) return -1;
  if (ctx->fieldCode != kHintWeb || ctx->isCjk || ctx->classifier == nullptr) return 0;
  if (measure == nullptr) measure = MeasureCodeDistances;
  const int n = static_cast<int>(ctx->path.count);
  std::vector<uint16_t> t;
  for (int i = 0; i < n; ++i) t.push_back(ctx->path.items[i].code);
  int from = 0;  // after a scheme's "://"
  for (int i = 0; i + 2 < n; ++i) {
    if (t[i] == ':' && t[i + 1] == '/' && t[i + 2] == '/') from = i + 3;
  }
  if (std::find(t.begin() + from, t.end(), '/') != t.end()) return 0;
  int stop = 0;
  if (!EndsInPage(t, &stop)) return 0;
  int labelStart = stop;
  while (labelStart > from && IsLatinLetter(t[labelStart - 1])) --labelStart;
  if (labelStart - 2 < from || t[labelStart - 1] != '.' || !IsLatinLetter(t[labelStart - 2])) return 0;
  for (int m = 3; m >= 2; --m) {
    const int cell = labelStart + m;
    if (stop - cell < 2) continue;
    uint16_t name[3];
    for (int k = 0; k < m; ++k) name[k] = ToLowerLatin(t[labelStart + k]);
    if (!IsTopLevelName(name, m)) continue;
    S_Character& ch = ctx->path.items[cell];
    const int32_t own = StripDistance(ctx, measure, ch.startColumn, ch.endColumn, ch.code);
    int bestCut = 0;
    int32_t bestLeft = 0, bestRight = 0;
    uint16_t bestLetter = 0;
    for (uint16_t letter = 'a'; letter <= 'z'; ++letter) {
      int cut = 0;
      int32_t left = 0, right = 0;
      if (!FitCellPair(ctx, measure, ch.startColumn, ch.endColumn, '/', letter, &cut, &left, &right)) continue;
      if (bestLetter == 0 || std::max(left, right) < std::max(bestLeft, bestRight)) {
        bestLetter = letter;
        bestCut = cut;
        bestLeft = left;
        bestRight = right;
      }
    }
    if (bestLetter == 0 || own < 0) return 0;
    if (std::max(bestLeft, bestRight) > kClearPiece || own - std::max(bestLeft, bestRight) < kPairMargin) return 0;
    return SplitPathCell(ctx, cell, bestCut, '/', bestLeft, bestLetter, bestRight) ? 1 : 0;
  }
  return 0;
}

}  // namespace engine
