// mail_co_run_in.cpp: an e-mail host's "co" and country code read as one
// label.
//
//   int MendMailCoRunIn()

#include "engine/fields/second_pass/mail_co_run_in.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/host_stops.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

// The units "co" is misread as in small print.
bool IsRoundUnit(uint16_t c) { return c == 'c' || c == 'e' || c == 'o' || c == 'a' || c == '0'; }

}  // namespace

/*
 * MendMailCoRunIn
 *   result   the result record
 * Notes:
 *   1. No top-level name is "co" and a code run together, and none of three
 *      or four units ends in a code of those countries after such units; the
 *      label was the second level and the code, its stop lost.
 *   2. A j read as a '1' or an 'i' before the p: "jp" is the only code of
 *      the list that a digit or i may stand in.
 */
int MendMailCoRunIn(RecognitionResult* result) {
  int mail = -1, at = -1, n = 0;
  if (!FindTrimmedMailAddress(result, &mail, &at, &n)) return 0;
  const uint16_t* t = result->text[mail];
  int stop = n - 1;
  while (stop > at && t[stop] != '.') --stop;
  const int len = n - stop - 1;
  if (stop <= at + 1 || len < 3 || len > 4) return 0;
  uint16_t code[2] = {ToLowerLatin(t[n - 2]), ToLowerLatin(t[n - 1])};
  if ((code[0] == '1' || code[0] == 'i') && code[1] == 'p') code[0] = 'j';  // note 2
  if (!IsCoOnlyCountry(code, 2)) return 0;
  for (int k = stop + 1; k < n - 2; ++k) {
    if (!IsRoundUnit(ToLowerLatin(t[k]))) return 0;
  }
  AddressUnits mended(t, t + stop + 1);
  for (const uint16_t c : {uint16_t{'c'}, uint16_t{'o'}, uint16_t{'.'}, code[0], code[1]}) mended.push_back(c);
  return WriteSlotText(result, mail, SlotTextLength(result, mail), mended) ? 1 : 0;
}

}  // namespace engine
