// broken_mail_values.cpp: e-mail values that cannot be e-mail addresses.
//
//   bool  BreaksMailSyntaxBadly()
//   void  GiveBrokenMailToAddress()
//   bool  HasSoundHost()

#include "engine/fields/second_pass/broken_mail_values.h"

#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_lines.h"

namespace engine {

namespace {

// Whether host h[0 .. n) holds an inner stop, no part empty, and closes with
// a part of two letters or more ("acme.com"; not "acme", ".acme" nor "acme.c").
bool HasSoundHost(const uint16_t* h, int n) {
  int stops = 0, part = 0, closingLetters = 0;
  for (int k = 0; k < n; ++k) {
    if (h[k] == '.') {
      if (part == 0) return false;
      ++stops;
      part = 0;
      closingLetters = 0;
      continue;
    }
    ++part;
    closingLetters = IsLatinLetter(h[k]) ? closingLetters + 1 : -n;
  }
  return stops > 0 && part > 0 && closingLetters >= 2;
}

}  // namespace

/*
 * BreaksMailSyntaxBadly
 * Notes:
 *   1. One break is a misreading the e-mail rules mend (a stray dot beside
 *      the '@', a host whose stop was lost); two are a line of another kind
 *      that a blot or a comma read as '@' made an e-mail line.
 */
bool BreaksMailSyntaxBadly(const uint16_t* t, int n) {
  if (t == nullptr) return false;
  int from = 0;
  while (from < n && t[from] == ' ') ++from;
  while (n > from && t[n - 1] == ' ') --n;
  if (n <= from) return false;
  bool atBesideStop = false, comma = false;
  int blanks = 0, host = from;
  for (int k = from; k < n; ++k) {
    if (t[k] == '@') {
      atBesideStop = atBesideStop || (k + 1 < n && t[k + 1] == '.') || (k > from && t[k - 1] == '.');
      host = k + 1;
    }
    comma = comma || t[k] == ',';
    blanks += t[k] == ' ' ? 1 : 0;
  }
  while (host < n && t[host] == '.') ++host;  // a stop beside the '@' is counted once
  const int breaks = (atBesideStop ? 1 : 0) + (comma ? 1 : 0) + (blanks >= 2 ? 1 : 0) +
                     (HasSoundHost(t + host, n - host) ? 0 : 1);
  return breaks >= 2;
}

/*
 * GiveBrokenMailToAddress
 * Notes:
 *   1. The '@' of an address line is a misread mark; as a blank it leaves
 *      the line's words and numbers for the address tests, and the stop
 *      beside it, which no address sets against a blank, goes.
 *   2. A line that is no address line either is kept as a note: an e-mail
 *      value must be an address.
 *   3. Only beside another e-mail value: a card's lone e-mail line read
 *      badly is still its e-mail line, and what of it was read right counts.
 */
void GiveBrokenMailToAddress(RecognitionResult* result) {
  if (result == nullptr) return;
  const int used = result->count < kResultSlots ? result->count : kResultSlots;
  int mails = 0;
  for (int s = 0; s < used; ++s) mails += result->FieldCode[s] == kHintMail && result->text[s][0] != 0 ? 1 : 0;
  if (mails < 2) return;  // note 3
  for (int s = 0; s < used; ++s) {
    if (result->FieldCode[s] != kHintMail || result->text[s][0] == 0) continue;
    const int n = SlotTextLength(result, s);
    if (!BreaksMailSyntaxBadly(result->text[s], n)) continue;
    std::vector<uint16_t> blanked(result->text[s], result->text[s] + n);
    for (uint16_t& c : blanked) c = c == '@' ? ' ' : c;
    result->FieldCode[s] = kNoteFieldCode;
    if (!ReadsAsAddressLine(blanked.data(), n)) continue;  // note 2
    for (int k = SlotTextLength(result, s) - 1; k >= 0; --k) {  // note 1
      if (result->text[s][k] != '@') continue;
      result->text[s][k] = ' ';
      if (result->text[s][k + 1] == '.') RemoveSlotUnits(result, s, k + 1, 1);
      if (k > 0 && result->text[s][k - 1] == '.') RemoveSlotUnits(result, s, k - 1, 1);
    }
  }
}

}  // namespace engine
