// Field text finishing: the decoded path of a line becomes its final text.
//
//   Finishing
//     int   FinishFieldText()
//   Path rules
//     int   EmailStart()
//     int   LabelEnd()
//     bool  NoGapAfterStart()
//     int   FirstGapAfterStart()
//     bool  AddressCompleteBefore()
//     void  MarkNumberSeparators()
//     void  TrimAddressTail()
//     int   FinalLineCheck()

#include "engine/fields/second_pass/field_text_finish.h"

#include <algorithm>
#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_reading.h"
#include "engine/fields/second_pass/digit_counters.h"
#include "engine/fields/second_pass/split_digit_join.h"
#include "engine/fields/second_pass/first_reading_digits.h"
#include "engine/fields/second_pass/label_colon.h"
#include "engine/fields/second_pass/latin_company_lines.h"
#include "engine/fields/second_pass/latin_title_squeezed.h"
#include "engine/fields/second_pass/leading_icon.h"
#include "engine/fields/second_pass/mail_note_reading.h"
#include "engine/fields/second_pass/number_label_misread.h"
#include "engine/fields/second_pass/segment_costs.h"
#include "engine/fields/second_pass/web_note_reading.h"
#include "engine/fields/second_pass/web_scheme.h"
#include "engine/fields/second_pass/web_value_start.h"
#include "engine/fields/second_pass/wide_www_prefix.h"
#include "engine/recognition/latin_labels.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

bool IsPhoneLineField(int f) { return f >= kHintLandline && f <= kHintMobile; }

struct Text {
  uint16_t units[kLineTextUnits + 1];
  int length;
  void Push(uint16_t c) {
    if (length < kLineTextUnits) units[length++] = c;
  }
};

// A '-' among the last six units stands for the dot before the last part of
// a host name ("com-cn"); one with a '.' after it is a hyphen inside a name
// ("hongda-ad.cn") and stays.
void HyphenTailToDot(Text& t) {
  for (int i = std::max(0, t.length - 6); i < t.length; ++i) {
    if (t.units[i] != '-') continue;
    bool dotAfter = false;
    for (int k = i + 1; k < t.length; ++k) dotAfter = dotAfter || t.units[k] == '.';
    if (!dotAfter) t.units[i] = '.';
  }
}

// An address part neither starts nor ends with a hyphen: a '-' beside '@' or
// '.' (a sliver of the next glyph read as a mark) is dropped.
void DropHyphensBesideSeparators(Text& t) {
  int n = 0;
  for (int i = 0; i < t.length; ++i) {
    const uint16_t c = t.units[i];
    if (c == '-') {
      const uint16_t before = n > 0 ? t.units[n - 1] : 0;
      const uint16_t after = i + 1 < t.length ? t.units[i + 1] : 0;
      if (before == '@' || before == '.' || after == '@' || after == '.') continue;
    }
    t.units[n++] = c;
  }
  t.length = n;
}


// True when units [from, from + m) spell word, case aside.
bool SpellsAt(const Text& t, int from, const char* word, int m) {
  if (from < 0 || from + m > t.length) return false;
  for (int i = 0; i < m; ++i) {
    if (ToLowerLatin(t.units[from + i]) != static_cast<uint16_t>(word[i])) return false;
  }
  return true;
}

void InsertUnit(Text& t, int at, uint16_t c) {
  if (t.length >= kLineTextUnits || at < 0 || at > t.length) return;
  for (int i = t.length; i > at; --i) t.units[i] = t.units[i - 1];
  t.units[at] = c;
  ++t.length;
}

// The position of the last '@' of an e-mail text, or -1; *end receives the
// text's length without trailing spaces.
int LastAtBeforeTrailingSpaces(const Text& t, int* end) {
  *end = t.length;
  return TrimmedLastAt(t.units, end);
}

// Mends the end of an e-mail host name that lost a full stop or its last
// letter; returns true when it changed something.
bool RestoreHostEnd(Text& t) {
  int end = 0;
  const int at = LastAtBeforeTrailingSpaces(t, &end);
  if (at < 0) return false;
  const int host = at + 1;
  bool dot = false;
  for (int i = host; i < end; ++i) dot = dot || t.units[i] == '.';
  if (!dot) {
    // No host name lacks a full stop: a generic end (with or without the
    // country code after it) or the country code alone is split off, when a
    // name of two or more units stays before it.
    int cut = end;
    bool country = false;
    if (end - host >= 4 && SpellsAt(t, end - 2, kCountryTopLevel, 2)) {
      cut = end - 2;
      country = true;
    }
    for (const char* g : kThreeLetterTopLevels) {
      if (cut - host >= 5 && SpellsAt(t, cut - 3, g, 3)) {
        if (country) InsertUnit(t, cut, '.');
        InsertUnit(t, cut - 3, '.');
        return true;
      }
    }
    if (!country) return false;
    InsertUnit(t, cut, '.');
    return true;
  }
  // A last part of one letter 'c' after a generic part (".com.c") is the
  // country code cut short: no top-level name has a single letter.
  if (end - host >= 7 && t.units[end - 2] == '.' && ToLowerLatin(t.units[end - 1]) == 'c' && t.units[end - 6] == '.') {
    for (const char* g : kThreeLetterTopLevels) {
      if (SpellsAt(t, end - 5, g, 3)) {
        InsertUnit(t, end, 'n');
        return true;
      }
    }
  }
  return false;
}

// A host's last label spelling a generic name and the country code run
// together ("acme.netcn") lost the full stop between them, which comes back.
// The host is units from .. to - 1 and holds a full stop before that label.
// Returns true when a stop was put back.
bool SplitGenericCountryEnd(Text& t, int from, int to) {
  int last = from;
  for (int i = from; i < to; ++i) {
    if (t.units[i] == '.') last = i + 1;
  }
  if (last == from || to - last != 5 || !SpellsAt(t, to - 2, kCountryTopLevel, 2)) return false;
  for (const char* g : kThreeLetterTopLevels) {
    if (SpellsAt(t, last, g, 3)) {
      InsertUnit(t, to - 2, '.');
      return true;
    }
  }
  return false;
}

// SplitGenericCountryEnd for the host of an e-mail text (after its '@') or a
// web text (from WebHostStart to a path's '/').
void SplitAddressCountryEnd(Text& t, bool mail) {
  int end = t.length;
  while (end > 0 && t.units[end - 1] == ' ') --end;
  int from = 0;
  if (mail) {
    from = LastAtBeforeTrailingSpaces(t, &end) + 1;
    if (from <= 0) return;
  } else {
    from = WebHostStart(t.units, end);
  }
  int to = from;
  while (to < end && t.units[to] != '/') ++to;
  SplitGenericCountryEnd(t, from, to);
}

// Mends letters and digits that look alike inside an e-mail address:
//   - a '0' standing alone among letters (no digit beside it) is the letter
//     o: names and host words carry digits in runs, not single zeros;
//   - a host part of digits with one 'l', 'I', 'o' or 'O' among two or more
//     digits ("l63") is all digits;
//   - anywhere in the address such a letter between two digits ("12l9") is
//     a digit of their run.
void MendLookalikeDigits(Text& t) {
  int end = 0;
  const int at = LastAtBeforeTrailingSpaces(t, &end);
  if (at < 0) return;
  for (int i = 0; i < end; ++i) {
    if (t.units[i] != '0') continue;
    const uint16_t before = i > 0 ? t.units[i - 1] : 0;
    const uint16_t after = i + 1 < end ? t.units[i + 1] : 0;
    if (ZeroBesideLetters(before, after)) t.units[i] = 'o';
  }
  for (int i = 1; i + 1 < end; ++i) {
    const uint16_t digit = HostLetterAsDigit(t.units[i]);
    if (digit != 0 && IsDigit(t.units[i - 1]) && IsDigit(t.units[i + 1])) t.units[i] = digit;
  }
  for (int from = at + 1; from < end;) {
    int to = from;
    while (to < end && t.units[to] != '.') ++to;
    int digits = 0, like = 0, likeAt = -1;
    for (int i = from; i < to; ++i) {
      const uint16_t c = t.units[i];
      if (IsDigit(c)) {
        ++digits;
      } else if (HostLetterAsDigit(c) != 0) {
        ++like;
        likeAt = i;
      } else {
        like = 99;
      }
    }
    if (like == 1 && digits >= 2) {
      t.units[likeAt] = HostLetterAsDigit(t.units[likeAt]);
    }
    from = to + 1;
  }
}

void WriteResult(LineContext* ctx, const Text& t) {
  std::memset(ctx->resultText, 0, sizeof(ctx->resultText));
  const int n = std::min(t.length, kLineTextUnits - 1);
  for (int i = 0; i < n; ++i) ctx->resultText[i] = t.units[i];
}

int CountCjk(const LineContext* ctx, int from) {
  int k = 0;
  for (uint64_t i = static_cast<uint64_t>(std::max(from, 0)); i < ctx->path.count; ++i) {
    if (ctx->path.items[i].code >= kFirstCjk) ++k;
  }
  return k;
}

void CollapseAll(Text& t, bool (*pass)(uint16_t*, int*)) {
  while (pass(t.units, &t.length)) {
  }
}

// An address ends in no full stop, hyphen or underscore (a speck after the
// last letter, or the full stop of a sentence).
void DropTrailingMarks(Text& t) {
  while (t.length > 0 && IsAddressMark(t.units[t.length - 1])) --t.length;
}

// Pushes "http://" or "https://".
void PushScheme(Text& t, const WebScheme& scheme) {
  for (const char* c = scheme.secure ? "https://" : "http://"; *c != 0; ++c) t.Push(static_cast<uint16_t>(*c));
}

// A web text without "www": a scheme read with damaged marks is written
// whole, the host follows it. Returns false when the path holds no scheme.
bool RebuildSchemeOnly(const LineContext* ctx, Text& t) {
  WebScheme scheme{};
  if (!ReadWebScheme(ctx, -1, &scheme)) return false;
  t.length = 0;
  PushScheme(t, scheme);
  for (int i = scheme.end; i < static_cast<int>(ctx->path.count); ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (c != ' ') t.Push(c);
  }
  DropTrailingMarks(t);
  return true;
}

// The first label of a web text from index from read as a prefix of
// touching w ("vwxv.acme.cn", "wxvv.acme.com"): letters only up to a full stop
// within eight cells, two or more of them v, w, x or y, their ink from 3.2 to
// 7.5 x-heights wide as three w are (a label such as "wx" is half as wide),
// and another full stop after it. Returns the index of its full stop, or -1.
int TouchingPrefixEnd(const LineContext* ctx, int from) {
  const int n = static_cast<int>(ctx->path.count);
  int dot = -1, wide = 0;
  for (int i = from; i < n && i < from + 8; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (c == '.') {
      dot = i;
      break;
    }
    if (!IsLatinLetter(c)) return -1;
    if (c == 'v' || c == 'w' || c == 'x' || c == 'y' || c == 'V' || c == 'W' || c == 'X' || c == 'Y') ++wide;
  }
  if (dot <= from || wide < 2) return -1;
  bool hostDot = false;
  for (int i = dot + 2; i < n && !hostDot; ++i) hostDot = ctx->path.items[i].code == '.';
  if (!hostDot) return -1;
  InkBox box;
  if (MeasureInkBox(ctx, ctx->path.items[from].startColumn, ctx->path.items[dot - 1].endColumn, &box) == 0) return -1;
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(xh > 0.0f)) return -1;
  return box.width >= 3.2f * xh && box.width <= 7.5f * xh ? dot : -1;
}

// The website rule: a prefix of three 'w' and '.' before the name, after a
// scheme read before it (an address printed with its scheme keeps it; its
// marks are read from their ink, see ReadWebScheme).
// Returns false when the path has no pair of 'w' among its first units.
bool RebuildWebsite(const LineContext* ctx, Text& t) {
  const int n = static_cast<int>(ctx->path.count);
  auto isW = [](uint16_t c) { return c == 'w' || c == 'W'; };
  int l = 0;
  bool found = false;
  for (; l < n - 2 && l != 12; ++l) {
    const uint16_t a = ctx->path.items[l].code, b = ctx->path.items[l + 1].code, c = ctx->path.items[l + 2].code;
    if (isW(a) && isW(b) && !isW(c)) {
      found = true;
      break;
    }
  }
  // "ww" at l, or the third of "www" (l - 1) when the pair is its last two;
  // else a prefix of touching w read as other letters
  int www = 0, g = 0;
  if (found) {
    www = l >= 1 && isW(ctx->path.items[l - 1].code) ? l - 1 : l;
    g = l + 2;
  } else {
    WebScheme read{};
    www = ReadWebScheme(ctx, -1, &read) ? read.end : 0;
    g = TouchingPrefixEnd(ctx, www);
    if (g < 0) return false;
  }
  t.length = 0;
  WebScheme scheme{};
  if (ReadWebScheme(ctx, www, &scheme)) PushScheme(t, scheme);
  t.Push('w');
  t.Push('w');
  t.Push('w');
  t.Push('.');
  // blanks after the prefix are a fixed-pitch face's wide cells ("www .acme")
  while (g < n && ctx->path.items[g].code == ' ') ++g;
  if (g < n && ctx->path.items[g].code == '.') ++g;
  for (int i = g; i < n; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (c == ' ' || (i == g && (c == '-' || c == '_'))) continue;
    t.Push(c);
  }
  DropTrailingMarks(t);
  HyphenTailToDot(t);
  return true;
}


// True when the cell holds no ink: a true blank, not a glyph read as a space.
bool IsBlankCell(const LineContext* ctx, const S_Character& ch) {
  InkBox box;
  return MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0;
}

// The mean width of the path's cells (end minus start column).
double MeanCellWidth(const LineContext* ctx) {
  const int n = static_cast<int>(ctx->path.count);
  if (n == 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += ctx->path.items[i].endColumn - ctx->path.items[i].startColumn;
  return sum / n;
}

// True when the ink of cell ch starts more than half the mean cell width w
// after its start column: a blank the cell took in.
bool InkStartsLate(const LineContext* ctx, const S_Character& ch, double w) {
  InkBox box;
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return false;
  return box.left - ch.startColumn > w / 2.0;
}

}  // namespace

/*
 * EmailStart
 * Returns the index of the first path character of the address, or 0.
 * Notes:
 *   1. Left of the '@', a label ("E-mail:") ends at a mark or a wide gap in
 *      the left third of the line.
 *   2. The gap is a blank segment of the path measured together with the
 *      character after it; two wide letters side by side ("mm") are no gap,
 *      so an address beginning "emma" keeps its 'e'.
 *   3. A cell that took the gap in (its ink starts more than half a mean
 *      cell width after its start, as NoGapAfterStart measures) starts the
 *      address too, also after a narrow space cell ("邮箱" read as "at "): a label read as letters ("邮箱：" as "5v") has no
 *      blank segment before the address, and the gap would otherwise reject
 *      the whole line.
 *   4. An address holds no blank: a space cell without ink in the left part,
 *      neither after nor before a mark of the address ('.', '-', '_'), ends
 *      the label ("E:" with its colon read as a space). No address starts
 *      with a mark: a blank before "_situ" is the gap a wide underscore cell
 *      left beside its letter ("emma _situ"). A space over ink is a glyph the
 *      decoder could not read and may lie inside the address; it ends nothing.
 *   5. A label's colon written close before the address and read as a
 *      letter ("E-mailtinfo@") ends the label too, told by its ink
 *      (ColonInkCell): two dots, at the small letters' top and foot.
 */
int EmailStart(const LineContext* ctx) {
  if (ctx == nullptr || ctx->cols <= 0) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int at = -1;
  const double w = MeanCellWidth(ctx);
  for (int k = n - 1; k >= 1; --k) {
    const S_Character& ch = ctx->path.items[k];
    if (at < 0) {
      if (ch.code == '@') at = k;
      continue;
    }
    const S_Character& before = ctx->path.items[k - 1];
    const bool leftPart = static_cast<long>(before.endColumn) * 100 / ctx->cols <= 32;
    if (CharClassOf(ch.code) == 2) {
      if (leftPart) return k + 1;
    } else if (leftPart && IsLatinLetter(ch.code) && ColonInkCell(ctx, k)) {
      return k + 1;  // a label's colon read as a letter
    } else if (ch.code == ' ' && leftPart && k + 1 < at && !IsAddressMark(before.code) &&
               !IsAddressMark(ctx->path.items[k + 1].code) && IsBlankCell(ctx, ch)) {
      return k + 1;
    } else if (before.code == ' ' && ch.endColumn - before.startColumn >= 2.5 * ctx->lineHeight && leftPart) {
      return k - 1;
    } else if (leftPart && InkStartsLate(ctx, ch, w)) {
      return k;
    }
  }
  return 0;
}

/*
 * LabelEnd
 * Returns the index after a ':' that is followed only by four or more digits
 * (spaces, 'I' and 'l' allowed among them), else 0.
 */
int LabelEnd(const LineContext* ctx) {
  if (ctx == nullptr) return 0;
  int digits = 0;
  for (int k = static_cast<int>(ctx->path.count) - 1; k >= 0; --k) {
    const uint16_t c = ctx->path.items[k].code;
    if (IsDigit(c) || c == ' ' || c == 'I' || c == 'l') {
      ++digits;
      continue;
    }
    if (c == ':' && digits >= 4) return k + 1;
    return 0;
  }
  return 0;
}

/*
 * NoGapAfterStart
 * Returns false when a character from start + 2 on has its ink more than half
 * a mean character width after its start column (a blank inside an address).
 */
bool NoGapAfterStart(const LineContext* ctx, int start) {
  return FirstGapAfterStart(ctx, start) < 0;
}

/*
 * FirstGapAfterStart
 * Returns the first index from start + 2 on whose cell has its ink more than
 * half a mean character width after its start column, or -1 (no such gap).
 * Notes:
 *   1. A cell read as a narrow glyph ('.', ':', '/', 'i', 'l' ...), or one
 *      after such a cell, starting late by less than a mean character width
 *      holds that glyph's side bearing, not a blank: a fixed-pitch face
 *      centres its narrow glyphs in a letter-wide cell ("www .bestlink"),
 *      and the address was lost whole. Two entries on one line stand wider
 *      apart.
 */
int FirstGapAfterStart(const LineContext* ctx, int start) {
  if (ctx == nullptr) return -1;
  const int n = static_cast<int>(ctx->path.count);
  if (n == 0) return -1;
  const double w = MeanCellWidth(ctx);
  for (int i = std::max(start + 2, 0); i < n; ++i) {
    const S_Character& ch = ctx->path.items[i];
    const bool narrow = IsNarrowChar(ch.code) || (i > 0 && IsNarrowChar(ctx->path.items[i - 1].code));
    if (InkStartsLate(ctx, ch, narrow ? 2.0 * w : w)) return i;
  }
  return -1;
}

/*
 * AddressCompleteBefore
 * True when the cells start .. end - 1 hold an '@' with a '.' after it and at
 * least one character after that '.': an address whole before index end.
 */
bool AddressCompleteBefore(const LineContext* ctx, int start, int end) {
  if (ctx == nullptr) return false;
  end = std::min(end, static_cast<int>(ctx->path.count));
  int at = -1;
  for (int i = std::max(start, 0); i < end; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (c == '@' && at < 0) at = i;
    if (c == '.' && at >= 0 && i > at + 1 && i < end - 1) return true;
  }
  return false;
}

/*
 * MarkNumberSeparators
 * Notes:
 *   1. Two numbers on one line stand apart by more than a digit's width; in
 *      the middle third of a line of more than 9 characters such a gap (or a
 *      wide space on a long line) becomes '%', a separator read as a space.
 *      A hyphen between digits with no more than a digit's width on either
 *      side is part of one number and stays.
 */
void MarkNumberSeparators(LineContext* ctx) {
  if (ctx == nullptr) return;
  const int n = static_cast<int>(ctx->path.count);
  if (n <= 9) return;
  int j = 0;
  long w = 0;
  for (int k = n - 1; k >= 0; --k) {
    S_Character& ch = ctx->path.items[k];
    if (IsDigit(ch.code)) {
      ++j;
      w += ch.endColumn - ch.startColumn;
      continue;
    }
    if (ch.code == '+' || ch.code == 'P' || ch.code == 'p') continue;
    if (j > 0) w /= j;
    if (k > n / 3 && k < 2 * n / 3 && k >= 1 && k + 1 < n) {
      const S_Character& before = ctx->path.items[k - 1];
      const S_Character& after = ctx->path.items[k + 1];
      const int gap = after.startColumn - before.endColumn;
      // A hyphen set close on both sides between digits joins the groups of
      // one number ("+81-866-47-2350"), however wide the hyphen itself.
      const bool tightHyphen = (ch.code == '-' || ch.code == '*') && IsDigit(before.code) && IsDigit(after.code) &&
                               ch.startColumn - before.endColumn <= w && after.startColumn - ch.endColumn <= w;
      const bool wideGap = gap > 1.7 * w && !tightHyphen;
      const bool wideSpace = ch.code == ' ' && n > 16 && ch.endColumn - ch.startColumn >= 0.9 * w;
      if (wideGap || wideSpace) ch.code = '%';
    }
  }
}

/*
 * TrimAddressTail
 * Notes:
 *   1. A room or box number printed apart at the end of a CJK address shows as
 *      one character of the last six whose ink starts well after its column;
 *      from it on, uncertain mixed CJK and digits are dropped.
 */
void TrimAddressTail(LineContext* ctx) {
  if (ctx == nullptr) return;
  const int n = static_cast<int>(ctx->path.count);
  const int from = std::max(0, n - 6);
  for (int k = from; k < n; ++k) {
    if (ctx->path.items[k].code == ' ') return;
  }
  int c = 0, b = 0, at = -1;
  for (int k = n - 1; k >= from; --k) {
    const S_Character& ch = ctx->path.items[k];
    InkBox box;
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
    const int offset = box.left - ch.startColumn;
    if (offset <= 0) continue;
    ++c;
    if (at < 0 || offset > b) {
      b = offset;
      at = k;
    }
  }
  if (c != 1 || b <= 2) return;
  bool cjk = false, uncertain = false, digit = false;
  for (int k = at; k < n; ++k) {
    const S_Character& ch = ctx->path.items[k];
    if (ch.code > kFirstCjk) cjk = true;
    if (ch.score > 400) uncertain = true;
    if (IsDigit(ch.code)) digit = true;
  }
  if (!(cjk && uncertain && digit)) return;
  for (int k = at; k < n; ++k) ctx->path.items[k].code = ' ';
}

/*
 * FinalLineCheck
 * Returns 1 when the path looks like its field, else -1.
 * Notes:
 *   1. A short CJK line must be mostly CJK and must not start with the first
 *      character of a label (传真 手机 电话 网址 邮箱).
 *   2. A short Latin line needs letters over much of its width and must not be
 *      a stray "E-mail" label.
 */
int FinalLineCheck(const LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f == kHintName || f == kHintTitle) return 1;
  const int n = static_cast<int>(ctx->path.count);
  if (n == 0) return 1;
  const int total = ctx->path.items[n - 1].endColumn - ctx->path.items[0].startColumn + 1;
  if (ctx->isCjk) {
    int count = 0;
    long cover = 0;
    for (int i = 0; i < n; ++i) {
      const S_Character& ch = ctx->path.items[i];
      if (ch.code < kFirstCjk) continue;
      ++count;
      cover += ch.endColumn - ch.startColumn + 1;
    }
    if (count > 3) return 1;
    const uint16_t first = ctx->path.items[0].code;
    if (cover * 100 < 40L * total || first <= kFirstCjk || first == u'传' || first == u'手' || first == u'电' ||
        first == u'网' || first == u'邮') {
      return -1;
    }
    return 1;
  }
  if (IsNumberField(f) || f == kHintMail || f == kHintWeb || f == kHintQq) return 1;
  if (n > 14) return 1;
  int letters = 0;
  long cover = 0;
  for (int i = 0; i < n; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (!IsLatinLetter(ch.code)) continue;
    ++letters;
    cover += ch.endColumn - ch.startColumn + 1;
  }
  if (letters <= 3 && cover * 100 < 40L * total) return -1;
  const uint16_t first = ctx->path.items[0].code;
  if (letters <= 6 && (first == 'e' || first == 'E')) return -1;
  return 1;
}

namespace {

// Whether the label before path item `end` opens with a tax number's label.
bool LabelIsTaxLabel(const LineContext* ctx, int end) {
  uint16_t units[8];
  int n = 0;
  for (int k = 0; k < end && n < 8; ++k) units[n++] = ctx->path.items[k].code;
  return OpensWithTaxLabel(units, n);
}

// Index of a number line's first '+' when what stands before it is a label
// read as marks and a few digits ("Office" read "070") and a whole number
// follows (seven digits or more); else 0. A '+' only ever opens a number.
int PlusSignStart(const LineContext* ctx) {
  const int n = static_cast<int>(ctx->path.count);
  int before = 0;
  for (int p = 0; p < n; ++p) {
    const uint16_t c = ctx->path.items[p].code;
    if (c != '+') {
      before += IsDigit(c) ? 1 : 0;
      continue;
    }
    int after = 0;
    for (int k = p + 1; k < n; ++k) after += IsDigit(ctx->path.items[k].code) ? 1 : 0;
    return p > 0 && before <= 4 && after >= 7 ? p : 0;
  }
  return 0;
}

// Note 1: where the value starts (*s), the field code *f settled (a
// labelled number on a text line is a landline, unless its label is a tax
// number's). False when the line is rejected (note 4).
bool FindValueStart(LineContext* ctx, int* f, int* s) {
  if (*f == kHintMail) {
    *s = EmailStart(ctx);
    if (*s == 0) *s = LeadingIconEnd(ctx);  // an icon read as the first letter
    const int gap = FirstGapAfterStart(ctx, *s);
    if (gap >= 0) {
      if (!AddressCompleteBefore(ctx, *s, gap)) return false;
      ctx->path.count = gap;
    }
    return true;
  }
  *s = LabelEnd(ctx);
  if (*s == 0 && IsPhoneLineField(*f)) *s = PlusSignStart(ctx);
  if (*f == kHintAddress) TrimAddressTail(ctx);
  if (*f == kHintWeb && *s == 0) {
    *s = LeadingIconEnd(ctx);  // after an icon read as the first letter
    if (*s == 0) *s = WebLabelColonEnd(ctx);  // after a label's colon read as a letter
    if (*s == 0) *s = WebValueStart(ctx);  // after a label standing apart
    return NoGapAfterStart(ctx, *s);
  }
  if (*f == kHintWeb && !NoGapAfterStart(ctx, *s)) return false;
  if (*s > 0 && !(IsNumberField(*f) || *f == kHintQq)) {
    if (LabelIsTaxLabel(ctx, *s)) {
      *s = 0;  // the line keeps its label and stays what it was
    } else {
      *f = kHintLandline;
    }
  }
  return true;
}

// What FinishFieldText's steps return to let the text go on to the next step.
constexpr int kFinishGoesOn = 2;

// Note 2: the line of field f and n path characters judged by its uncertain
// characters: kFinishGoesOn, 0 (undecided) or -1 (rejected).
int JudgeUncertainCharacters(LineContext* ctx, int f, int n) {
  int u = 0, D = 0;
  long scoreSum = 0;
  for (int i = 0; i < n; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (IsDigit(ch.code)) ++D;
    if (ch.score == 200 || ch.score == 500) continue;
    if (ch.code == ' ' && (f == kHintMail || f == kHintWeb)) continue;  // a blank's score measures no glyph
    ++u;
    scoreSum += ch.score;
  }
  const long m = u > 0 ? scoreSum / u : 0;
  if (IsPhoneLineField(f)) {
    if (u > 4 && m > 670 && D <= 9) {
      ctx->fieldCode = kHintUndecided;
      return 0;
    }
    if (n < 6) return 0;
  } else if (ctx->isCjk) {
    // an address read whole in a Kai or Song face is unsure of every glyph
    if (f == kHintAddress && PathReadsAsAddress(ctx)) return kFinishGoesOn;
    if (f != kHintName && f != kHintTitle && ((m > 700 && u >= n / 3) || (m > 650 && u >= n / 2) || (u >= 3 * n / 4 && m > 550 && u > 4) ||
                           (m > 550 && u == n))) {
      return -1;
    }
  } else if ((u >= n / 2 && m > 700) || (u >= 2 * n / 3 && m > 650)) {
    return -1;
  }
  return kFinishGoesOn;
}

// What the per-field finishing knows of the line.
struct FinishFacts {
  int s;            // where the value starts
  int n;            // the path's characters
  bool latinText;   // a Latin line that keeps its stops, commas and letter-digit runs
};

// The value's text from s on: marks an e-mail or web address cannot hold are
// left out, and a stop of a Chinese line becomes a blank (a Latin line's stop
// read as a comma by its tail becomes one). Written to the result, then its
// ends cleared of marks.
Text ValueText(LineContext* ctx, int f, const FinishFacts& facts) {
  Text t{};
  for (int i = std::max(facts.s, 0); i < facts.n; ++i) {
    S_Character& ch = ctx->path.items[i];
    uint16_t c = ch.code;
    if (f == kHintMail) {
      if (c == ' ' || c == '/' || c == '\\') continue;
      if (c == ':') {
        c = '.';
        ch.code = '.';
      }
    } else if (f == kHintWeb) {
      if (c == ' ') continue;
    } else if (c == '.' && !facts.latinText) {
      c = ' ';
    } else if (c == '.' && CheckSegmentAgainstLine(ctx, ch.startColumn, ch.endColumn) == 1 &&
               ctx->candidates.codes[0] == ',') {
      c = ',';  // the first pass reads a comma as a stop; its tail tells them apart
    }
    t.Push(c);
  }
  WriteResult(ctx, t);
  if (t.length > 0) {
    const uint16_t first = t.units[0];
    const int k0 = CharClassOf(first);
    if ((k0 == 1 || k0 == 2) && first != '(' && first != '+') t.units[0] = ' ';
    const uint16_t last = t.units[t.length - 1];
    const int k1 = CharClassOf(last);
    const bool keptEnd = facts.latinText && (last == '.' || last == ',');  // "Co.", "Nakaura-ku,"
    if ((k1 == 1 || k1 == 2) && last != ')' && !keptEnd) t.units[t.length - 1] = ' ';
  }
  return t;
}

// ---- Note 3: each field's own repairs. Each returns kFinishGoesOn, or what
// FinishFieldText returns at once. ----

// A Chinese name keeps its Chinese characters only.
int FinishName(LineContext* ctx, Text& t, const FinishFacts& facts) {
  if (ctx->isCjk) {
    t.length = 0;
    for (int i = 0; i < facts.n; ++i) {
      if (ctx->path.items[i].code >= kFirstCjk) t.Push(ctx->path.items[i].code);
    }
  }
  return kFinishGoesOn;
}

int FinishNumber(LineContext* ctx, Text& t, const FinishFacts&) {
  for (int i = 0; i < t.length; ++i) {
    if (t.units[i] == '%') t.units[i] = ' ';
  }
  CollapseSpaces(t.units, &t.length);
  DropBracketedNote(t.units, &t.length);
  // "Fax:" read "68p": the number is the fax.
  const MisreadLabel label = DropMisreadNumberLabel(t.units, &t.length);
  if (label == MisreadLabel::kFaxMark && IsPhoneLineField(ctx->fieldCode)) ctx->fieldCode = kHintFax;
  const int r = CheckPhoneDigits(t.units, &t.length, nullptr);
  return r <= 0 ? r : kFinishGoesOn;
}

// Notes 5 to 7.
int FinishMail(LineContext*, Text& t, const FinishFacts&) {
  // An address holds no blank: a mark at either end (a speck read as a stop
  // after the host, "acme.com.") was cleared to one by ValueText.
  while (t.length > 0 && t.units[t.length - 1] == ' ') --t.length;
  int lead = 0;
  while (lead < t.length && t.units[lead] == ' ') ++lead;
  if (lead > 0) {
    std::memmove(t.units, t.units + lead, static_cast<size_t>(t.length - lead) * sizeof t.units[0]);
    t.length -= lead;
  }
  HyphenTailToDot(t);
  DropHyphensBesideSeparators(t);
  RestoreHostEnd(t);
  SplitAddressCountryEnd(t, true);
  MendLookalikeDigits(t);
  return kFinishGoesOn;
}

// A web address that cannot be rebuilt keeps its scheme only, without the
// last line check.
int FinishWeb(LineContext* ctx, Text& t, const FinishFacts&) {
  if (!RebuildWebsite(ctx, t)) {
    RebuildSchemeOnly(ctx, t);
    SplitAddressCountryEnd(t, false);
    WriteResult(ctx, t);
    return 1;
  }
  SplitAddressCountryEnd(t, false);
  return kFinishGoesOn;
}

int FinishTitle(LineContext* ctx, Text& t, const FinishFacts&) {
  if (ctx->isCjk) return 1;
  JoinSplitWords(t.units, &t.length, ctx->latinLexicon);
  JoinSingleLetters(t.units, &t.length);
  if (CheckLatinWords(t.units, t.length, ctx->latinLexicon) == -1) return -1;
  CollapseAll(t, CollapseSpaces);
  return kFinishGoesOn;
}

// The words of a Latin company, address or other line: single letters
// joined, blanks collapsed; a line that keeps its punctuation (latinText)
// closes up its hyphens and lowers look-alike capitals after a word's first,
// the others split letter-digit runs.
void SettleLatinWords(Text& t, bool latinText) {
  JoinSingleLetters(t.units, &t.length);
  if (!latinText) SplitLetterDigitRuns(t.units, &t.length);
  CollapseAll(t, CollapseSpaces);
  if (latinText) CloseUpHyphens(t.units, &t.length);
  if (latinText) LowerLookalikeCapitalRuns(t.units, t.length);
}

int FinishCompanyOrAddress(LineContext* ctx, Text& t, const FinishFacts& facts) {
  if (ctx->isCjk) {
    if (CountCjk(ctx, 0) < 2) return -1;
    CollapseAll(t, CollapseSpaces);
    return kFinishGoesOn;
  }
  if (facts.n < 7) return 0;
  FixCompanyTail(t.units, &t.length);
  JoinSplitWords(t.units, &t.length, ctx->latinLexicon);
  if (CheckLatinWords(t.units, t.length, ctx->latinLexicon) == -1) {
    if (ctx->fieldCode != kHintCompany || !NamesCompanyByLegalForm(t.units, t.length)) return -1;
    ctx->fieldCode = kNoteFieldCode;  // note 10: a made-up name told by its legal form
  }
  SettleLatinWords(t, facts.latinText);
  return kFinishGoesOn;
}

int FinishUndecided(LineContext* ctx, Text& t, const FinishFacts& facts) {
  if (ctx->isCjk && (facts.s >= facts.n || CountCjk(ctx, facts.s) < 3)) return -1;
  if (facts.latinText) JoinSplitWords(t.units, &t.length, ctx->latinLexicon);
  SettleLatinWords(t, facts.latinText);
  return kFinishGoesOn;
}

struct FieldFinish {
  uint32_t fields;
  int (*run)(LineContext* ctx, Text& t, const FinishFacts& facts);
};

// The fields' own repairs; a field of none goes straight to the last check.
constexpr FieldFinish kFieldFinishes[] = {
    {FieldSet({kHintName}), FinishName},
    {FieldSet({kHintLandline, kHintTelephone, kHintFax, kHintMobile, kHintPostCode, kHintQq}), FinishNumber},
    {FieldSet({kHintMail}), FinishMail},
    {FieldSet({kHintWeb}), FinishWeb},
    {FieldSet({kHintTitle}), FinishTitle},
    {FieldSet({kHintCompany, kHintAddress}), FinishCompanyOrAddress},
    {FieldSet({kHintUndecided}), FinishUndecided},
};

// Note 9: a refused Latin title line whose letters spell a title's words.
int FinishUnsureTitle(LineContext* ctx, int s, int n) {
  uint16_t units[kLineTextUnits];
  int k = 0;
  for (int i = std::max(s, 0); i < n && k < kLineTextUnits; ++i) units[k++] = ctx->path.items[i].code;
  Text t{};
  if (!ReadSqueezedLatinTitle(units, k, t.units, &t.length)) return -1;
  WriteResult(ctx, t);
  return 1;
}

}  // namespace

/*
 * FinishFieldText
 * Returns 1 (resultText holds the text), 0 (undecided) or -1 (rejected).
 * Notes:
 *   1. Where the value starts: after an e-mail label, after a web label
 *      standing apart (WebValueStart) or ended by its colon read as a
 *      letter (WebLabelColonEnd), after a solid icon opening an e-mail or
 *      web line (LeadingIconEnd), or after a ':' before a number; on a
 *      number line without such a colon, at a '+' after a label read as
 *      marks and a few digits (PlusSignStart); a labelled number on a text
 *      line is a landline, unless its label is a tax number's ("Tax
 *      code:"): that line keeps its label.
 *   2. Lines of too many uncertain characters (first-pass characters kept
 *      with 200 and 500 do not count, nor the blanks of an e-mail or web
 *      address, which ValueText leaves out) are rejected, or, for a phone
 *      line, left undecided as a note. A Chinese name or title line is not
 *      judged so: the first step typed it by its words (a surname, a title
 *      word such as 经理 or 助理), and a heavy or brush face's characters
 *      read uncertainly (总裁助理 of a Noto Serif Bold title, whose 裁 the
 *      first pass read as 戤) would lose the whole line.
 *   3. Each field then gets its own repairs; FinalLineCheck has the last word.
 *      A telephone kind first gets back the digits of the first reading the
 *      decoders read poorly (RestoreFirstReadingDigits), then has its 0s
 *      and 8s whose ink lies open where that digit's never does read again
 *      (ReadDigitsByOpenSides: the broken or curled thin strokes of a brush
 *      face's 9, 3 and 6). A Chinese address line's digits are read so
 *      too: its house number is printed in the same Chinese face, whose
 *      thin strokes may also break a digit in two; two narrow pieces are
 *      joined first (JoinSplitDigits: "770" read "7470"); a number line's
 *      are not, a Latin card's serif digits being taken for pieces there.
 *   4. An address that is whole before a wide blank (an '@', a '.' and a
 *      character after it) ends there: what follows is another entry set on
 *      the same line (a web address beside the e-mail), so the line keeps the
 *      address instead of being rejected. A blank inside an unfinished
 *      address still rejects the line.
 *   5. An e-mail or web address keeps a hyphen inside a host name: only a '-'
 *      near the end with no '.' after it becomes the last dot, and a '-'
 *      beside '@' or '.' of an e-mail address is dropped.
 *   6. An e-mail host name always holds a full stop and its last part never
 *      has one letter: a host without a stop that ends in com, net, org, edu
 *      or gov (cn may follow) or in cn gets its stops back, and a last part
 *      "c" after one of those generic parts ("com.c") is "cn" cut short.
 *      Nothing else is filled in.
 *   7. Inside an e-mail address a '0' with no digit beside it and a letter
 *      beside it is the letter o, and a host part of two or more digits and
 *      one 'l', 'I', 'o' or 'O' is all digits ("l63" is 163).
 *   8. A Latin web line that note 2 would reject goes on, and stands only when
 *      its finished text spells a host name (SpellsWebAddress): a web line of
 *      small serif or blurred print is unsure of most of its letters, and a
 *      "W:" note read as a web line (ReadNoteAsWeb) was refused whole and
 *      emptied, though its reading was a host a letter or two off, which
 *      the card's e-mail host and company mend later. A text that spells
 *      no host is still refused.
 *   9. A Latin title line that note 2 or its word check refuses stands when
 *      its letters spell a title's words a few letters off
 *      (ReadSqueezedLatinTitle), written as those words: the first step
 *      typed it by a title word, and a title in small or slanted print
 *      misreads a letter in three or four ("Ma/keting Dreclor", "Chaimlan").
 *  10. A Latin company line its word check refuses stands as a note when it
 *      is a name told by its legal form (NamesCompanyByLegalForm:
 *      "RiverTrading K.K."): a card's brand is a made-up word the lists
 *      lack. As a note it is the company only when no company line ends in
 *      a company word (PreferLatinCompany), so a line the first step took
 *      for the company beside it is not kept over it.
 *  11. A Latin e-mail line that note 2 would reject goes on too, and stands
 *      only when its finished text spells one address (SpellsMailAddress: a
 *      user part, one '@', a host ending in a top-level name): an address
 *      of small print is unsure of most of its letters, and emptied it left
 *      nothing for the repairs that read its user part by the holder's name
 *      and its host by the company and the web address.
 */
int FinishFieldText(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  int f = ctx->fieldCode;
  int s = 0;
  if (!FindValueStart(ctx, &f, &s)) return -1;
  ctx->fieldCode = static_cast<uint8_t>(f);
  if (IsPhoneLineField(f)) {
    MarkNumberSeparators(ctx);
    RestoreFirstReadingDigits(ctx, s);
    ReadDigitsByOpenSides(ctx);
  } else if (f == kHintAddress && ctx->isCjk) {
    JoinSplitDigits(ctx, s, nullptr);
    ReadDigitsByOpenSides(ctx);
  }
  const int n = static_cast<int>(ctx->path.count);  // a split digit joined makes the path shorter
  const int judged = JudgeUncertainCharacters(ctx, f, n);
  // a web line unsure of its letters stands only when it spells a host (note 8)
  const bool unsureWeb = judged == -1 && f == kHintWeb && !ctx->isCjk;
  // an e-mail line unsure of its letters stands only when it spells an address (note 11)
  const bool unsureMail = judged == -1 && f == kHintMail && !ctx->isCjk;
  const bool latinTitle = f == kHintTitle && !ctx->isCjk;
  if (judged == -1 && latinTitle) return FinishUnsureTitle(ctx, s, n);  // note 9
  if (judged != kFinishGoesOn && !unsureWeb && !unsureMail) return judged;

  // A Latin company, address, title or other line keeps its stops and
  // commas ("Co., Ltd.", "Bldg., 2-4-7") and its letter-digit runs ("5F").
  const FinishFacts facts{s, n, KeepsLatinPunctuation(ctx->isCjk != 0, f)};
  if (f == kHintWeb && MendWideWwwPrefix(ctx, s, n) == 0) MendCutWwwPrefix(ctx, s, n);
  Text t = ValueText(ctx, f, facts);
  if (n == 0) return 1;
  for (const FieldFinish& finish : kFieldFinishes) {
    if (!InFieldSet(finish.fields, f)) continue;
    const int r = finish.run(ctx, t, facts);
    if (r == 1 && unsureWeb && !SpellsWebAddress(t.units, t.length)) return -1;  // note 8
    if (r == 1 && unsureMail && !SpellsMailAddress(t.units, t.length)) return -1;  // note 11
    if (r == -1 && latinTitle) return FinishUnsureTitle(ctx, s, n);  // note 9
    if (r != kFinishGoesOn) return r;
    break;
  }
  if (FinalLineCheck(ctx) == -1) return -1;
  CollapseAll(t, CollapseHyphens);
  if (unsureWeb && !SpellsWebAddress(t.units, t.length)) return -1;
  if (unsureMail && !SpellsMailAddress(t.units, t.length)) return -1;  // note 11
  WriteResult(ctx, t);
  return 1;
}

}  // namespace engine
