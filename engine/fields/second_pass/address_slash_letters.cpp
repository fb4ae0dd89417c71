// address_slash_letters.cpp: a small letter of a Latin address word read as
// a slash.
//
//   bool  StandsAsSmallLetter()
//   void  ReadLowSlashesInAddressWordsAsR()

#include "engine/fields/second_pass/address_slash_letters.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

// Whether box m, set between the boxes a and b of two small letters, stands
// as a small letter does: on their base line (the page's rows count upward)
// and no taller than the shorter of them and a tenth.
bool StandsAsSmallLetter(const SlotRect& a, const SlotRect& m, const SlotRect& b) {
  const int shorter = a.h < b.h ? a.h : b.h;
  const int base = a.y < b.y ? a.y : b.y;
  if (m.h <= 0 || shorter <= 0) return false;
  return 10 * m.h <= 11 * shorter && 10 * (base - m.y) <= m.h;
}

}  // namespace

/*
 * ReadLowSlashesInAddressWordsAsR
 *   result   the result record
 * Notes:
 *   1. A slash is set from below the base line to the capitals' height; no
 *      address word holds one between its letters. A cell read as '/' that
 *      stands on the base line no taller than the small letters beside it is
 *      a small letter whose stem and arm slant alike in small print: the
 *      narrow 'r' ("Fai/view" is "Fairview").
 *   2. The rule runs before the rules that leave a slot holding '/' (a web
 *      value read into the address) alone.
 */
void ReadLowSlashesInAddressWordsAsR(RecognitionResult* result) {
  ForEachAddressSlotWithoutChinese(result, [](RecognitionResult* r, int i) {
    const uint16_t* t = r->text[i];
    const int n = SlotTextLength(r, i);
    bool web = false;  // an e-mail or web value read into the address keeps its slashes
    for (int k = 0; k < n && !web; ++k) {
      web = t[k] == '@' || (k + 2 < n && ((t[k] == 'w' && t[k + 1] == 'w' && t[k + 2] == 'w') ||
                                          (t[k] == ':' && t[k + 1] == '/' && t[k + 2] == '/')));
    }
    for (int k = 1; k + 1 < n && !web; ++k) {
      if (t[k] != '/' || !IsLowerLatin(t[k - 1]) || !IsLowerLatin(t[k + 1])) continue;
      const SlotRect* box = r->charRect[i];
      if (StandsAsSmallLetter(box[k - 1], box[k], box[k + 1])) r->text[i][k] = 'r';
    }
  });
}

}  // namespace engine
