// web_value_start.cpp: where a web line's address starts.
//
//   int   WebValueStart()
//   bool  OpensWithStop(), OpensWithBlankBeforeHost()
//   int   RestoreLostWww(), FirstPassScheme(), RestoreLostScheme()

#include "engine/fields/second_pass/web_value_start.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

// Whether path cells [0, end) are a label word: letters, or a few of them
// read as digits (fewer than the letters), the last cell may be a colon.
bool IsLabelWord(const LineContext* ctx, int end) {
  int letters = 0;
  int digits = 0;
  for (int k = 0; k < end; ++k) {
    const uint16_t c = ctx->path.items[k].code;
    if (c == ':' && k == end - 1 && k > 0) continue;
    if (!IsLatinLetter(c) && !IsDigit(c)) return false;
    ++(IsDigit(c) ? digits : letters);
  }
  return digits < letters;
}

// Whether the path from cell k on opens with "www" or "http", case aside.
bool OpensWithWebPrefix(const LineContext* ctx, int k) {
  const int n = static_cast<int>(ctx->path.count);
  const auto spells = [&](const char* word) {
    for (int j = 0; word[j] != 0; ++j) {
      if (k + j >= n || ToLowerLatin(ctx->path.items[k + j].code) != static_cast<uint16_t>(word[j])) return false;
    }
    return true;
  };
  return spells("www") || spells("http");
}

}  // namespace

/*
 * WebValueStart
 * Notes:
 *   1. A web line's label stands apart from the address as an e-mail
 *      line's does ("W:  https://acme.cn"); read with the line, its blank
 *      is the first wide blank of the path, a few cells in, and the address
 *      after it holds none.
 *   2. A blank further in, or a second one, is no label's: the line keeps
 *      its start, and the blank inside the address rejects it as before.
 *   3. A label word of six to eight letters ("Website", "Homepage"), with a
 *      colon or not and a letter or two of it perhaps read as digits, is a
 *      label too when the address after its blank opens with "www" or a
 *      scheme's "http": no host of a few letters reads so.
 */
int WebValueStart(const LineContext* ctx) {
  if (ctx == nullptr) return 0;
  const int gap = FirstGapAfterStart(ctx, 0);
  if (gap < 1 || gap > kMaxLongWebLabelCells || !NoGapAfterStart(ctx, gap)) return 0;
  if (gap <= kMaxWebLabelCells) return gap;
  return IsLabelWord(ctx, gap) && OpensWithWebPrefix(ctx, gap) ? gap : 0;  // note 3
}

bool OpensWithStop(const uint16_t* text, int n) {
  if (text == nullptr) return false;
  int k = 0;
  while (k < n && text[k] == ' ') ++k;
  return k + 1 < n && text[k] == '.' && (IsLatinLetter(text[k + 1]) || IsDigit(text[k + 1]));
}

bool OpensWithBlankBeforeHost(const uint16_t* text, int n) {
  if (text == nullptr || n < 1 || text[0] != ' ') return false;
  int k = 0;
  while (k < n && text[k] == ' ') ++k;
  if (k >= n || !(IsLatinLetter(text[k]) || IsDigit(text[k]))) return false;
  for (int j = k + 1; j < n; ++j) {
    if (text[j] == '.') return true;
  }
  return false;
}

/*
 * RestoreLostWww
 * Notes:
 *   1. A host never opens with a stop: where the first pass read the web
 *      value as one (".acme.com"), the label before it was ink it did not
 *      read, and the line's second reading, seeing that ink, left a blank
 *      for it (" acme.com"). The three w of the prefix touch and are the
 *      label most often lost so (MendWwwPrefix); a reading that did read a
 *      first label, a scheme or "www" is left as it is.
 *   2. A first-pass text opening with a blank before its host saw ink there
 *      that it read as nothing; the second reading, reading the host from
 *      its first letter, may leave no blank for it. That ink, before a host
 *      with no scheme, is the "www" the two readings lost.
 */
int RestoreLostWww(RecognitionResult* result, int s, bool unreadInk) {
  if (result == nullptr || s < 0 || s >= kResultSlots || result->FieldCode[s] != kHintWeb) return 0;
  const uint16_t* t = result->text[s];
  const int n = SlotTextLength(result, s);
  int k = 0;
  while (k < n && t[k] == ' ') ++k;
  if ((k == 0 && !unreadInk) || k >= n || !IsLatinLetter(t[k])) return 0;
  const bool www = k + 3 <= n && ToLowerLatin(t[k]) == 'w' && ToLowerLatin(t[k + 1]) == 'w' && ToLowerLatin(t[k + 2]) == 'w';
  const bool scheme = k + 4 <= n && ToLowerLatin(t[k]) == 'h' && ToLowerLatin(t[k + 1]) == 't' &&
                      ToLowerLatin(t[k + 2]) == 't' && ToLowerLatin(t[k + 3]) == 'p';
  if (www || scheme) return 0;
  // two labels or more: a stop between letters or digits before any path
  bool stop = false;
  for (int j = k + 1; j + 1 < n && t[j] != '/' && !stop; ++j) {
    stop = t[j] == '.' && (IsLatinLetter(t[j - 1]) || IsDigit(t[j - 1])) && IsLatinLetter(t[j + 1]);
  }
  if (!stop) return 0;
  AddressUnits text = AsciiUnits("www.");
  text.insert(text.end(), t + k, t + n);
  return WriteSlotText(result, s, n, text) ? 1 : 0;
}

namespace {

// Whether t (n units) spells word (lower case) at k, case aside.
bool SpellsAtUnit(const uint16_t* t, int n, int k, const char* word) {
  for (int j = 0; word[j] != 0; ++j) {
    if (k + j >= n || ToLowerLatin(t[k + j]) != static_cast<uint16_t>(word[j])) return false;
  }
  return true;
}

}  // namespace

/*
 * FirstPassScheme
 * Notes:
 *   1. The scheme's letters and marks are read whole or not at all: a text
 *      spelling "http://" anywhere (a label may stand before it) shows it.
 *   2. A text opening with "//" before "www." lost the scheme's letters and
 *      colon, not the marks that say one was printed; "http" is taken, the
 *      s of "https" being no more seen than the rest.
 */
int FirstPassScheme(const uint16_t* text, int n) {
  if (text == nullptr) return 0;
  for (int k = 0; k + 7 <= n; ++k) {
    if (SpellsAtUnit(text, n, k, "https://")) return 2;
    if (SpellsAtUnit(text, n, k, "http://")) return 1;
  }
  int k = 0;
  while (k < n && text[k] == ' ') ++k;
  return SpellsAtUnit(text, n, k, "//www.") ? 1 : 0;
}

/*
 * RestoreLostScheme
 * Notes:
 *   1. The second reading of a web line reads its cells again and may read
 *      the scheme's thin marks and letters as nothing, keeping only the
 *      "www." after them; where the first pass read the scheme the ink was
 *      there, and the host the second reading read is kept with it.
 *   2. A reading that shows any scheme, or does not open with "www.", is
 *      left as it is.
 */
int RestoreLostScheme(RecognitionResult* result, int s, int scheme) {
  if (result == nullptr || s < 0 || s >= kResultSlots || result->FieldCode[s] != kHintWeb || scheme == 0) return 0;
  const uint16_t* t = result->text[s];
  const int n = SlotTextLength(result, s);
  int k = 0;
  while (k < n && t[k] == ' ') ++k;
  if (!SpellsAtUnit(t, n, k, "www.") || k + 4 >= n || !(IsLatinLetter(t[k + 4]) || IsDigit(t[k + 4]))) return 0;
  for (int j = k; j + 3 <= n; ++j) {
    if (SpellsAtUnit(t, n, j, "://")) return 0;
  }
  AddressUnits text = AsciiUnits(scheme == 2 ? "https://" : "http://");
  text.insert(text.end(), t + k, t + n);
  return WriteSlotText(result, s, n, text) ? 1 : 0;
}

}  // namespace engine
