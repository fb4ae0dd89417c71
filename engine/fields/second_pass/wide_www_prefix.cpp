// wide_www_prefix.cpp: a web address's "www" read as more, narrower letters.
//
//   int  MendWideWwwPrefix()

#include "engine/fields/second_pass/wide_www_prefix.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The first label's fewest and most cells: fewer than four is MendWwwPrefix's.
constexpr int kFewestPrefixCells = 4;
constexpr int kMostPrefixCells = 7;

// Letters a cut w's halves and pairs are read as.
bool IsWideHalf(uint16_t c) {
  const uint16_t l = ToLowerLatin(c);
  return l == 'w' || l == 'v' || l == 'x' || l == 'a' || l == 'y';
}

}  // namespace

/*
 * MendWideWwwPrefix
 *   ctx  the web line (its path, ink and base and mean lines)
 *   s    the value's first path index
 *   n    the path's cells
 * Returns 1 when the first label became "www", else 0.
 * Notes:
 *   1. The three w of "www" touch in many faces, and the reading cuts them
 *      into four to seven narrow letters, each w into two of v, x, a or y
 *      ("xxaaav", "wvvwv"); the text alone cannot tell these from a host's
 *      own first label, the ink can: the label spans three w, about four
 *      and a half x-heights (a w is one and a quarter to one and three
 *      quarters of it), measured on the cells' ink.
 *   2. A stop must follow, then a host of two labels or more: the value is
 *      "www." and a host ("xxaaav.cn" is left, a host of its own); the
 *      host's own stop may read as a hyphen.
 */
int MendWideWwwPrefix(LineContext* ctx, int s, int n) {
  if (ctx == nullptr || ctx->isCjk || s < 0) return 0;
  int k = s;
  while (k < n && ctx->path.items[k].code == ' ') ++k;
  const int first = k;
  while (k < n && IsWideHalf(ctx->path.items[k].code)) ++k;
  const int cells = k - first;
  if (cells < kFewestPrefixCells || cells > kMostPrefixCells) return 0;
  if (k + 1 >= n || ctx->path.items[k].code != '.' || !IsLatinLetter(ctx->path.items[k + 1].code)) return 0;
  bool host = false;  // note 2: a stop (or one read as '-') after the host's first letter
  for (int j = k + 2; j < n && !host; ++j) host = ctx->path.items[j].code == '.' || ctx->path.items[j].code == '-';
  if (!host) return 0;
  const float xHeight = ctx->meanLine - ctx->baseLine;
  InkBox box;
  const int found = MeasureInkBox(ctx, ctx->path.items[first].startColumn, ctx->path.items[k - 1].endColumn, &box);
  if (found == 0 || xHeight < 4.0f) return 0;
  if (box.width < 3.5f * xHeight || box.width > 5.5f * xHeight) return 0;  // note 1
  ctx->path.items[first].code = 'w';
  ctx->path.items[first + 1].code = 'w';
  ctx->path.items[first + 2].code = 'w';
  for (int j = first + 3; j < k; ++j) ctx->path.items[j].code = ' ';  // blanks leave the web text
  return 1;
}

}  // namespace engine
