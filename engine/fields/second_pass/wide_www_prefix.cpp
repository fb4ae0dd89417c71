// wide_www_prefix.cpp: a web address's "www" read as more, narrower letters.
//
//   int  MendWideWwwPrefix()
//   int  MendCutWwwPrefix()

#include "engine/fields/second_pass/wide_www_prefix.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/mail_web_address.h"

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

// True when the n small letters of label are a suffix a country's hosts take
// under their code: a generic top-level name or a short kind ("co.jp").
bool IsSecondLevelSuffix(const uint16_t* label, int n) {
  if (n != 2) return IsTopLevelName(label, n);  // a generic name ("com")
  static const char kKinds[][3] = {"co", "ac", "or", "ne", "go"};
  for (const char* k : kKinds) {
    if (label[0] == static_cast<uint16_t>(k[0]) && label[1] == static_cast<uint16_t>(k[1])) return true;
  }
  return false;
}

// True when a label after the stop at `stop` (up to a path's '/'), the last
// one aside, names the host: "acme.cn" and "km.co.jp" do, while "net.cn" or
// "co.jp" is only the suffix that the label before the stop names, so that
// label is no "www".
bool HostNamesItself(const LineContext* ctx, int stop, int n) {
  uint16_t label[32];
  int len = 0;
  for (int j = stop + 1; j <= n; ++j) {
    const uint16_t c = j < n ? ctx->path.items[j].code : '/';
    if (c == ' ') continue;
    if (c == '/') return false;  // the last label is the top-level name
    if (c == '.' || c == '-') {
      if (len > 0 && !IsSecondLevelSuffix(label, len)) return true;
      len = 0;
      continue;
    }
    if (len < 32) label[len++] = ToLowerLatin(c);
  }
  return false;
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
 *      host's own stop may read as a hyphen. One of those labels must be
 *      more than a top-level name ("xxaaav.com.cn" is a host's own name).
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
  if (!host || !HostNamesItself(ctx, k, n)) return 0;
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

namespace {

// The cut label's fewest and most cells, and its ink's least width for its
// height: three w side by side are about three and a half times as wide as
// high, a label of narrower letters or with a tall stroke far less ("mail").
constexpr int kFewestCutCells = 3;
constexpr int kMostCutCells = 5;
constexpr float kLeastWidthForHeight = 2.8f;
// Cells a scheme ("https://") may take before the first label.
constexpr int kMostSchemeCells = 9;

// Letters and digits the strokes of a cut w are read as: its vees and
// halves (v, y, x, a), an arch with a stroke (n, m, r, u) and its single
// strokes (t, l, i, j, f, 1, 7), closed at the top (s, 9, 3).
bool IsWwwPiece(uint16_t c) {
  const uint16_t l = ToLowerLatin(c);
  return l < 128 && std::strchr("wvyxamnrutlijf17s93", static_cast<char>(l)) != nullptr;
}

// A w or its v-like half: a label of arches and strokes alone ("mail") is no
// cut "www", whose reading keeps one of its vees at least.
bool IsWideWwwPiece(uint16_t c) {
  const uint16_t l = ToLowerLatin(c);
  return l == 'w' || l == 'v' || l == 'y' || l == 'x';
}

}  // namespace

/*
 * MendCutWwwPrefix
 *   ctx  the web line (its path, ink and base and mean lines)
 *   s    the value's first path index
 *   n    the path's cells
 * Returns 1 when the first label became "www", else 0.
 * Notes:
 *   1. Cut at other places, the three w of "www" read as three to five
 *      letters of any of their strokes ("nmx", "trxn", "mavw", "17w"),
 *      after a scheme or not. The ink tells the prefix: three w side by side
 *      are about three and a half times as wide as high, while a host's own
 *      label of such letters is narrower for its height or holds a tall
 *      stroke that makes it higher ("mail", "try" in a face whose t rises).
 *   2. A stop follows, then a host of two labels or more, one of them more
 *      than a top-level name (as in MendWideWwwPrefix note 2): a short name
 *      of such letters before "net.cn" is the host's own.
 */
int MendCutWwwPrefix(LineContext* ctx, int s, int n) {
  if (ctx == nullptr || ctx->isCjk || s < 0) return 0;
  int k = s;
  while (k < n && ctx->path.items[k].code == ' ') ++k;
  int first = k;
  int stop = -1;
  for (int j = k; j < n && j <= k + kMostSchemeCells + kMostCutCells; ++j) {
    const uint16_t c = ctx->path.items[j].code;
    if (c == '/' || c == ':') first = j + 1;  // the label opens after the scheme's marks
    if (c == '.') {
      stop = j;
      break;
    }
  }
  if (stop < 0 || stop + 1 >= n) return 0;
  int cells = 0, last = -1;
  bool wide = false, www = true;
  for (int j = first; j < stop; ++j) {
    const uint16_t c = ctx->path.items[j].code;
    if (c == ' ') continue;  // the cut leaves gaps read as blanks
    if (!IsWwwPiece(c)) return 0;
    if (last < 0) first = j;
    last = j;
    ++cells;
    wide = wide || IsWideWwwPiece(c);
    www = www && ToLowerLatin(c) == 'w';
  }
  if (cells < kFewestCutCells || cells > kMostCutCells || !wide || (www && cells == 3)) return 0;
  if (!IsLatinLetter(ctx->path.items[stop + 1].code) && ctx->path.items[stop + 1].code != ' ') return 0;
  bool host = false;  // note 2
  for (int j = stop + 2; j < n && !host; ++j) host = ctx->path.items[j].code == '.' || ctx->path.items[j].code == '-';
  if (!host || !HostNamesItself(ctx, stop, n)) return 0;
  InkBox box;
  const int found = MeasureInkBox(ctx, ctx->path.items[first].startColumn, ctx->path.items[last].endColumn, &box);
  if (found == 0 || box.height < 4) return 0;
  if (box.width < kLeastWidthForHeight * box.height) return 0;  // note 1
  int written = 0;
  for (int j = first; j <= last; ++j) {
    if (ctx->path.items[j].code == ' ') continue;
    ctx->path.items[j].code = written < 3 ? 'w' : ' ';  // blanks leave the web text
    ++written;
  }
  return 1;
}

}  // namespace engine
