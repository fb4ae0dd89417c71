// mail_note_reading.cpp: a note read once more as an e-mail line.
//
//   bool  MayHoldMailHost(), SpellsMailAddress()
//   int   ReadNoteAsMail()

#include "engine/fields/second_pass/mail_note_reading.h"

#include <memory>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

// Longest top-level name looked for at a note's end.
constexpr int kMaxTopLevelLetters = 4;

// What a Chinese unit of the note's first reading becomes in the e-mail
// reading's copy: a Latin cell of no confidence (ReadNoteAsMail note 4).
constexpr uint16_t kLatinPlaceholder = 'x';

// The first reading's Chinese units of line become unread Latin cells.
void ReadChineseUnitsAsLatin(FieldLine* line) {
  for (int k = 0; k < kLineTextUnits && line->text[k] != 0; ++k) {
    if (line->text[k] < kFirstCjk) continue;
    line->text[k] = kLatinPlaceholder;
    line->scores[k] = 0;
  }
}

}  // namespace

bool MayHoldMailHost(const uint16_t* text, int n) {
  if (text == nullptr) return false;
  while (n > 0 && text[n - 1] == ' ') --n;
  int k = n;
  while (k > 0 && IsLatinLetter(text[k - 1])) --k;
  const int letters = n - k;
  if (letters < 2 || letters > kMaxTopLevelLetters) return false;
  while (k > 0 && text[k - 1] == ' ') --k;
  if (k == 0 || text[k - 1] != '.') return false;
  int before = 0;
  for (int i = 0; i < k - 1; ++i) before += IsLatinOrDigit(text[i]) ? 1 : 0;
  return before >= 5;
}

bool SpellsMailAddress(const uint16_t* text, int n) {
  if (text == nullptr || n <= 0) return false;
  int at = -1;
  for (int k = 0; k < n; ++k) {
    if (text[k] != '@') continue;
    if (at >= 0) return false;
    at = k;
  }
  if (at < 1 || !IsLatinOrDigit(text[0])) return false;
  for (int k = 0; k < at; ++k) {
    if (!IsLatinOrDigit(text[k]) && !IsAddressMark(text[k])) return false;
  }
  const int labels = CountHostLabels(text, at + 1, n, nullptr);
  return labels >= 2 && labels <= 6;
}

/*
 * ReadNoteAsMail
 * Notes:
 *   1. The reading is made on a copy: a reading that is no e-mail address
 *      leaves the note as its own reading made it.
 *   2. The note's own reading comes first and this one only where it ended
 *      as a note: read first as an e-mail line, notes lost the hyphens a
 *      note's rules keep.
 *   3. Host names are the same in any case; the host is written in lower
 *      case, as the clean-up writes an e-mail address.
 *   4. The copy's Chinese units are read as unread Latin cells: an e-mail
 *      line behind a Chinese label whose letters the first step read as
 *      Chinese characters ("邮箱" and the address as one run of them) is
 *      otherwise read again in the Chinese mode, and the address never
 *      comes out; read among the Latin letters, the label reads as marks
 *      the e-mail line's start finds (EmailStart).
 */
int ReadNoteAsMail(FieldLine* line, uint16_t* text, int* length, const ModelArena* models, MailLineReader reader) {
  if (line == nullptr || text == nullptr || length == nullptr || reader == nullptr) return 0;
  auto mail = std::make_unique<FieldLine>(*line);
  mail->FieldCode = kHintMail;
  ReadChineseUnitsAsLatin(mail.get());
  auto reading = std::make_unique<uint16_t[]>(kLineTextUnits);
  int n = 0;
  if (reader(mail.get(), reading.get(), &n, models) != 1 || mail->FieldCode != kHintMail) return 0;
  while (n > 0 && reading[n - 1] == ' ') --n;
  int start = 0;
  while (start < n && reading[start] == ' ') ++start;
  if (!SpellsMailAddress(reading.get() + start, n - start)) return 0;
  bool host = false;
  for (int k = 0; k < n; ++k) {
    host = host || reading[k] == '@';
    text[k] = host ? ToLowerLatin(reading[k]) : reading[k];
  }
  *length = n;
  *line = *mail;
  return 1;
}

}  // namespace engine
