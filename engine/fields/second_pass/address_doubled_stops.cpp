// address_doubled_stops.cpp: a Latin address word's stop read twice.
//
//   void  DropDoubledStopsInAddresses()

#include "engine/fields/second_pass/address_doubled_stops.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

void DropInSlot(RecognitionResult* r, int i) {
  for (int k = 1; k + 1 < SlotTextLength(r, i); ++k) {
    const uint16_t* t = r->text[i];
    if (!IsLatinLetter(t[k - 1]) || t[k] != '.' || t[k + 1] != '.') continue;
    // Before a blank the second stop is the comma's head; before a comma, a stop cut twice.
    if (k + 2 < SlotTextLength(r, i) && t[k + 2] == ' ') {
      r->text[i][k + 1] = ',';
    } else {
      RemoveSlotUnits(r, i, k + 1, 1);
    }
  }
}

}  // namespace

/*
 * DropDoubledStopsInAddresses
 *   result   the result record
 * Notes:
 *   1. An abbreviated address word closes with one stop ("Ave.", "Bldg.",
 *      "Fl."), and a comma may follow it. Small print cuts the stop, or the
 *      head of the comma after it, into a cell of its own that reads as a
 *      second stop; no address sets two stops after a word. Before a comma the
 *      second stop goes; before a blank it is the comma itself, its tail
 *      lost ("Fl.. Sample Tower" reads "Fl., Sample Tower").
 */
void DropDoubledStopsInAddresses(RecognitionResult* result) { ForEachAddressSlotWithoutChinese(result, DropInSlot); }

}  // namespace engine
