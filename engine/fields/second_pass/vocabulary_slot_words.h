// Pieces shared by the rules that spell a Latin slot's words as the words of
// a small vocabulary (job titles, company names).
//
//   NearestVocabularyWord()   the one nearest word of a vocabulary
//   RebuiltSlot               a slot's text rebuilt unit by unit
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The word of vocabulary (count words, small letters) nearest by edit
// distance to the letters w[0 .. n) read in small letters, alone at its
// distance, or null (also when n is over kEditDistanceMaxLength);
// *distance receives its distance (0: w is that word).
const char* NearestVocabularyWord(const uint16_t* w, int n, const char* const* vocabulary, int count,
                                  int* distance);

// A slot's text rebuilt unit by unit, each unit with the box and scores of
// the unit it stands at.
struct RebuiltSlot {
  uint16_t text[kSlotTextUnits];
  uint8_t info[kSlotTextUnits];
  SlotRect rect[kSlotTextUnits];
  int length = 0;
  // Appends c with the box and scores of the slot's unit from.
  void Push(const RecognitionResult* r, int slot, int from, uint16_t c);
  // Writes the rebuilt text, boxes and scores over the slot's.
  void WriteTo(RecognitionResult* r, int slot) const;
};

}  // namespace engine
