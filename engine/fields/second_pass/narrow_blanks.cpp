// narrow_blanks.cpp: blanks of a Latin line too narrow for a word space,
// and word spaces read without one.
//
//   Measures
//     int   WidestDigitWidth()
//     void  DropLetterSlivers()
//     int   RunLength(), bool RunsMeetAt()
//   Repairs
//     int   DropNarrowBlanks()
//     int   InsertWideGapBlanks()

#include "engine/fields/second_pass/narrow_blanks.h"

#include <algorithm>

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

// Note 6 of InsertWideGapBlanks: every '.' whose ink is at most two columns
// wide and touches the ink of the letter or digit before it is a sliver of
// that cell, which takes its columns.
void DropLetterSlivers(LineContext* ctx) {
  int kept = 0;
  const int n = static_cast<int>(ctx->path.count);
  for (int k = 0; k < n; ++k) {
    const S_Character ch = ctx->path.items[k];
    if (ch.code == '.' && kept > 0) {
      S_Character& before = ctx->path.items[kept - 1];
      InkBox own{}, left{};
      if ((IsLatinLetter(before.code) || IsDigit(before.code)) &&
          MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &own) == 1 &&
          MeasureInkBox(ctx, before.startColumn, before.endColumn, &left) == 1 && own.width <= 2 &&
          own.left <= left.right + 1) {
        before.endColumn = std::max(before.endColumn, ch.endColumn);
        continue;
      }
    }
    ctx->path.items[kept++] = ch;
  }
  ctx->path.count = static_cast<uint64_t>(kept);
}

// Note 7 of InsertWideGapBlanks: the length of the run of cells from k on
// (step 1) or back from it (step -1) that pass the test.
int RunLength(const LineContext* ctx, int k, int step, bool (*test)(uint16_t)) {
  int length = 0;
  for (int j = k; j >= 0 && j < static_cast<int>(ctx->path.count) && test(ctx->path.items[j].code); j += step) ++length;
  return length;
}

bool IsDigitUnit(uint16_t c) { return IsDigit(c); }
// A number's hyphen as the decoders read it: '-', or '*' for a bar they saw
// as a block.
bool IsHyphenMark(uint16_t c) { return c == '-' || c == '*'; }
bool IsLetterUnit(uint16_t c) { return IsLatinLetter(c); }

// Note 7 of InsertWideGapBlanks: whether cell k starts a run of three
// letters or more right after two digits or more, or a run of three digits
// or more right after two letters or more.
bool RunsMeetAt(const LineContext* ctx, int k) {
  if (RunLength(ctx, k - 1, -1, IsDigitUnit) >= 2 && RunLength(ctx, k, 1, IsLetterUnit) >= 3) return true;
  return RunLength(ctx, k - 1, -1, IsLetterUnit) >= 2 && RunLength(ctx, k, 1, IsDigitUnit) >= 3;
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
 *   4. Chinese lines, titles (whose words the word list joins) and names
 *      are not read here. In a telephone, mobile or fax line only a blank
 *      between a hyphen and a digit is read ("4821- 0937" for "4821-0937"):
 *      a hyphen joins two groups and takes no space on one side only, while
 *      a space between two digits may part two numbers.
 */
int DropNarrowBlanks(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  const bool number = f == kHintLandline || f == kHintTelephone || f == kHintFax || f == kHintMobile;
  if (f != kHintCompany && f != kHintAddress && f != kHintUndecided && !number) return 0;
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
    const uint16_t after = end < n ? ctx->path.items[end].code : 0;
    const bool hyphenBeside =
        (IsHyphenMark(before.code) && IsDigit(after)) || (IsDigit(before.code) && IsHyphenMark(after));
    if (end < n && (!number || hyphenBeside) &&
        MeasureInkBox(ctx, before.startColumn, before.endColumn, &left) == 1 &&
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

/*
 * InsertWideGapBlanks
 *   ctx   the decoded line
 * Returns the blanks put in, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. In small blurred print the ink of a word's last letter spreads into
 *      the word space, and the decoder, which weighs a blank against the
 *      cells' readings, runs two words together: a place name and its post
 *      code ("Sampleton123-4567"), a post code and the country after it. A
 *      word space leaves about half the letter height between the inks, the
 *      letters of a word a fifth of it or less.
 *   2. The bound, 0.4 of the letter height, stands clear of the widest gaps
 *      inside words (after r or before a round capital, about 0.3), and
 *      DropNarrowBlanks, which runs first, keeps every blank this puts in.
 *      Between two digits a narrow '1' keeps its full advance, so the gap
 *      must also be 0.75 of the widest digit, a space between two numbers.
 *   3. The gap is measured from ink to ink (the cells' ink boxes); the new
 *      blank takes the columns between the two inks (the cells keep theirs up
 *      to their ink), and its score is that of the cell before it. A full
 *      path stops the repair.
 *   4. A word starts with a letter or a digit: no blank goes before a mark
 *      (a stop read a little apart from its word stays at it).
 *   5. In a company line (whose legal forms set "Co.,Ltd." close) only a
 *      capital after a letter opens a word here: a capital read together
 *      with the word space before it into one cell ("NetworksPte.") stands
 *      a word space apart by its ink. Titles, names, numbers, e-mail and web
 *      lines are not read here, nor a note holding '@' (an e-mail address
 *      whose field is not known yet).
 *   6. The cutting sometimes leaves a letter's last column or two in a cell
 *      of its own, which reads as a stop and hides the word space after it
 *      ("Sample.Centre" for "Sample Centre"). A stop's ink is three columns
 *      wide or more and stands apart from the letter; a '.' of at most two
 *      columns touching the ink before it goes back into that letter first.
 *   7. Where a word of three letters or more meets a number of two digits
 *      or more ("123-4567Japan"), or a number of three digits or more meets
 *      a word of two letters or more ("NY12345"), blur narrows the space to
 *      a quarter of the letter height; there 0.25 of it is the bound. A
 *      floor or an ordinal glued to its number ("23F", "4th") keeps one or
 *      two letters at about a fifth of it, and the letters of a word do not
 *      follow digits.
 */
int InsertWideGapBlanks(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  const bool company = f == kHintCompany;
  if (f != kHintAddress && f != kHintUndecided && !company) return 0;
  if (ctx->isCjk || ctx->lineImage.empty() || ctx->charHeight <= 0) return 0;
  for (uint64_t k = 0; k < ctx->path.count; ++k) {
    if (ctx->path.items[k].code == '@') return 0;
  }
  if (!company) DropLetterSlivers(ctx);
  const int digitWidth = WidestDigitWidth(ctx);
  int added = 0;
  for (int k = 1; k < static_cast<int>(ctx->path.count); ++k) {
    const S_Character before = ctx->path.items[k - 1];
    const S_Character after = ctx->path.items[k];
    if (before.code == ' ' || (!IsLatinLetter(after.code) && !IsDigit(after.code))) continue;
    if (company && !(IsLatinLetter(before.code) && IsUpperLatin(after.code))) continue;  // note 5
    InkBox left{}, right{};
    if (MeasureInkBox(ctx, before.startColumn, before.endColumn, &left) == 0 ||
        MeasureInkBox(ctx, after.startColumn, after.endColumn, &right) == 0) {
      continue;
    }
    const int gap = right.left - left.right - 1;
    const bool digits = IsDigit(before.code) && IsDigit(after.code);
    const int bound = RunsMeetAt(ctx, k) ? 25 : 40;  // hundredths of the letter height (note 7)
    if (100 * gap < bound * ctx->charHeight || (digits && 4 * gap < 3 * digitWidth)) continue;
    if (ctx->path.count >= static_cast<uint64_t>(kTinyCapacity)) break;
    for (int j = static_cast<int>(ctx->path.count); j > k; --j) ctx->path.items[j] = ctx->path.items[j - 1];
    ++ctx->path.count;
    // The cells keep their ink; the blank takes the columns between.
    ctx->path.items[k - 1].endColumn = std::min(before.endColumn, left.right);
    ctx->path.items[k + 1].startColumn = std::max(after.startColumn, right.left);
    S_Character& blank = ctx->path.items[k];
    blank = before;
    blank.code = ' ';
    blank.startColumn = left.right + 1;
    blank.endColumn = right.left - 1;
    ++added;
    ++k;
  }
  return added;
}

}  // namespace engine
