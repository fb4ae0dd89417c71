// narrow_blanks.cpp: blanks of a Latin line too narrow for a word space.
//
//   Measures
//     int   WidestDigitWidth()
//   Repair
//     int   DropNarrowBlanks()

#include "engine/fields/second_pass/narrow_blanks.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Ink width of the line's widest digit; 0 for fewer than three digits.
int WidestDigitWidth(const LineContext* ctx) {
  int digits = 0, widest = 0;
  for (uint64_t k = 0; k < ctx->path.count; ++k) {
    const S_Character& ch = ctx->path.items[k];
    InkBox box{};
    if (!IsDigit(ch.code) || MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
    ++digits;
    if (box.width > widest) widest = box.width;
  }
  return digits >= 3 ? widest : 0;
}

}  // namespace

/*
 * DropNarrowBlanks
 *   ctx   the decoded line
 * Returns the blanks removed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. The decoder puts a blank wherever two cells stand apart, and in
 *      small print the gap inside a word (after a wide letter, before a
 *      narrow one) or after a comma set without a space is read as one:
 *      "Harbo ur", "Lumvale, Sampleland" for "Lumvale,Sampleland". A word space leaves about
 *      a third of the letter height or more between the inks.
 *   2. A narrow digit ('1') keeps its full advance in the figures of most
 *      faces, so its gap inside a number is wider than a letter's; between
 *      two digits a gap under 0.6 of the widest digit's ink (about the
 *      figures' advance) is still no space; a word space between two
 *      numbers is near three quarters of it or more.
 *   3. The gap is measured from ink to ink (the cells' ink boxes), over the
 *      whole run of blanks between two cells that are not blanks; runs at
 *      the line's ends are left. The bound, 0.3 of the letter height, keeps
 *      the space of slanted strokes facing each other ("Cindy Wang"), whose
 *      boxes come closer than their strokes.
 *   4. Chinese lines, titles (whose words the word list joins), names and
 *      numbers are not read here.
 */
int DropNarrowBlanks(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintCompany && f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty() || ctx->charHeight <= 0) return 0;
  const int digitWidth = WidestDigitWidth(ctx);
  const int n = static_cast<int>(ctx->path.count);
  int kept = 0, removed = 0;
  for (int k = 0; k < n;) {
    S_Character ch = ctx->path.items[k];
    if (ch.code != ' ' || kept == 0) {
      ctx->path.items[kept++] = ch;
      ++k;
      continue;
    }
    int end = k;  // blanks k .. end - 1
    while (end < n && ctx->path.items[end].code == ' ') ++end;
    const S_Character& before = ctx->path.items[kept - 1];
    InkBox left{}, right{};
    bool narrow = false;
    if (end < n && MeasureInkBox(ctx, before.startColumn, before.endColumn, &left) == 1 &&
        MeasureInkBox(ctx, ctx->path.items[end].startColumn, ctx->path.items[end].endColumn, &right) == 1) {
      const int gap = right.left - left.right - 1;
      const bool digits = IsDigit(before.code) && IsDigit(ctx->path.items[end].code);
      narrow = 10 * gap < 3 * ctx->charHeight || (digits && digitWidth > 0 && 10 * gap < 6 * digitWidth);
    }
    for (int j = k; j < end; ++j) {
      if (narrow) {
        ++removed;
      } else {
        ctx->path.items[kept++] = ctx->path.items[j];
      }
    }
    k = end;
  }
  ctx->path.count = static_cast<uint64_t>(kept);
  return removed;
}

}  // namespace engine
