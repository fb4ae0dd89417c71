// An address line's stray '@'.
//
//   bool AtLeadsNoHost()
//   int  ReadStrayAtAgain()

#include "engine/fields/second_pass/address_stray_at.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_cell_readings.h"

namespace engine {

namespace {

bool IsAsciiDigit(uint16_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(uint16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The readings a stray '@' is read among again.
constexpr int kStrayAtReadings = 6;

}  // namespace

/*
 * LetterAtBeforePostCode
 * Notes:
 *   1. The '@' stands inside a word, a letter before it and a letter or
 *      digit after it: one letter of a place's name read as '@'.
 *   2. A blank after it: no e-mail address holds one, so the units after
 *      it are words, not a host.
 *   3. A post code closes the place: five digits or more in a row, or
 *      three digits, a hyphen and four ("Oda 663-3268").
 */
bool LetterAtBeforePostCode(const uint16_t* text, int length, int at) {
  if (at < 1 || at + 1 >= length || !IsAsciiLetter(text[at - 1])) return false;  // note 1
  if (!IsAsciiLetter(text[at + 1]) && !IsAsciiDigit(text[at + 1])) return false;
  bool blank = false;
  for (int i = at + 1; i < length; ++i) blank = blank || text[i] == ' ';
  if (!blank) return false;  // note 2
  int run = 0, head = -1;
  for (int i = at + 1; i < length; ++i) {
    if (IsAsciiDigit(text[i])) {
      ++run;
      if (run >= 5 || (run == 4 && head == 3)) return true;  // note 3
      continue;
    }
    head = text[i] == '-' ? run : -1;
    run = 0;
  }
  return false;
}

/*
 * AtLeadsNoHost
 * Notes:
 *   1. A host is letters and digits in parts joined by stops, the last part
 *      letters ("mail.acme.co.jp", "163.com"): a line whose '@' is followed
 *      by a stop or a comma, or by no stop before a letter, is no e-mail.
 *   2. Four digits in a row after the '@' are a post code or a house
 *      number ("Springfield, MA 87182" read "5@ftgtfd.MA87132"); a host's
 *      digits come three at most ("163.com", "mail12").
 */
bool AtLeadsNoHost(const uint16_t* text, int length, int at) {
  int next = at + 1;
  while (next < length && text[next] == ' ') ++next;
  if (next >= length || text[next] == '.' || text[next] == ',') return true;
  int digitRun = 0;
  bool stopBeforeLetter = false;
  for (int i = next; i < length; ++i) {
    const uint16_t c = text[i];
    digitRun = IsAsciiDigit(c) ? digitRun + 1 : 0;
    if (digitRun >= 4) return true;
    int after = i + 1;  // a blank may stand after the stop
    while (after < length && text[after] == ' ') ++after;
    if (c == '.' && after < length && IsAsciiLetter(text[after])) stopBeforeLetter = true;
  }
  return !stopBeforeLetter;
}

/*
 * ReadStrayAtAgain
 * Notes:
 *   1. A Latin line the first step typed otherwise (its '@' already read
 *      then) is an address too when its '@' stands for a letter before a post
 *      code and no host follows it (LetterAtBeforePostCode): a place's name
 *      and its code read with one letter as '@' ("Hill-ku, Oda
 *      663-3268" read "Hillk@u, Oda ..."); it is typed an address.
 */
int ReadStrayAtAgain(LineContext* ctx) {
  if (ctx->isCjk) return -1;
  const int n = static_cast<int>(ctx->path.count);
  uint16_t text[kLineTextUnits];
  int at = -1;
  for (int i = 0; i < n && i < kLineTextUnits; ++i) {
    text[i] = ctx->path.items[i].code;
    if (text[i] == '@' && at < 0) at = i;
  }
  if (at < 0 || n > kLineTextUnits || !AtLeadsNoHost(text, n, at)) return -1;
  if (ctx->firstStepCode != kHintAddress) {
    if (!LetterAtBeforePostCode(text, n, at)) return -1;
    ctx->fieldCode = kHintAddress;  // note 1
  }
  S_Character& cell = ctx->path.items[at];
  CellReadings readings;
  ReadColumns(ctx, cell.startColumn, cell.endColumn, kStrayAtReadings, &readings);
  cell.code = ' ';
  for (int k = 0; k < readings.count; ++k) {
    if (readings.codes[k] != '@') {
      cell.code = readings.codes[k];
      break;
    }
  }
  return at;
}

}  // namespace engine
