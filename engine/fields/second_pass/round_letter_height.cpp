// The letter o and the digit 0 in an address line, told apart by height.
//
//   int  SizeRoundLetters()

#include "engine/core/median.h"
#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/round_letter_height.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Letters with neither ascender nor descender: their ink is the x-height.
bool IsShortLetter(uint16_t c) {
  switch (c) {
    case 'a': case 'c': case 'e': case 'm': case 'n': case 'r': case 's': case 'u': case 'v': case 'w':
    case 'x': case 'z':
      return true;
    default:
      return false;
  }
}

// Digits drawn at the full digit height with no look-alike letter of x-height.
bool IsTallDigit(uint16_t c) { return c >= '2' && c <= '9'; }

}  // namespace

/*
 * SizeRoundLetters
 *   ctx   the line after decoding
 * Returns the codes changed, 0 when the line is not an address line or gives
 * no measure, -1 for a null context.
 * Notes:
 *   1. The classifier scales every cell to its ink box, so it cannot see the
 *      one difference between the letter o and the digit 0: the 0 stands as
 *      tall as the other digits, the o as tall as the small letters. E-mail
 *      and web addresses mix both freely ("tao20", "jinqiao.net"), so the
 *      word lists cannot tell them either.
 *   2. The measures are the median ink heights of the path's small letters
 *      without ascender or descender (a c e m n r s u v w x z; two at least)
 *      and of its digits 2..9 (1 may be an l).
 *   3. A 0 no taller than the small letters (12% allowed) and nearer their
 *      height than the digits' is an o. An o beside a digit, at least 25%
 *      taller than the small letters and nearer the digits' height when
 *      there are digits, is a 0.
 */
int SizeRoundLetters(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if ((ctx->fieldCode != kHintMail && ctx->fieldCode != kHintWeb) || ctx->isCjk) return 0;
  const int n = static_cast<int>(ctx->path.count);
  std::vector<int> heights(static_cast<size_t>(n), 0);
  std::vector<int> small, digits;
  for (int i = 0; i < n; ++i) {
    const S_Character& ch = ctx->path.items[i];
    InkBox box{};
    if (ch.endColumn < ch.startColumn || MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
    heights[static_cast<size_t>(i)] = box.height;
    if (IsShortLetter(ch.code)) small.push_back(box.height);
    if (IsTallDigit(ch.code)) digits.push_back(box.height);
  }
  if (small.size() < 2) return 0;
  const int x = MedianOf(small);
  const int d = MedianOf(digits);
  if (x <= 0) return 0;
  int changed = 0;
  for (int i = 0; i < n; ++i) {
    S_Character& ch = ctx->path.items[i];
    const int h = heights[static_cast<size_t>(i)];
    if (h <= 0) continue;
    const bool nearerSmall = d <= x || std::abs(h - x) < std::abs(h - d);
    if (ch.code == '0') {
      const bool letterBeside = (i > 0 && IsLatinLetter(ctx->path.items[i - 1].code)) ||
                                (i + 1 < n && IsLatinLetter(ctx->path.items[i + 1].code));
      if (letterBeside && h * 100 <= x * 112 && nearerSmall) {
        ch.code = 'o';
        ++changed;
      }
    } else if (ch.code == 'o') {
      const bool digitBeside = (i > 0 && IsDigit(ctx->path.items[i - 1].code)) ||
                               (i + 1 < n && IsDigit(ctx->path.items[i + 1].code));
      if (digitBeside && h * 100 >= x * 125 && (d <= x || !nearerSmall)) {
        ch.code = '0';
        ++changed;
      }
    }
  }
  return changed;
}

}  // namespace engine
