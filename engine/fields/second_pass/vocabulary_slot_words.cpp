// vocabulary_slot_words.cpp: the nearest vocabulary word; a slot rebuilt.
//
//   const char*  NearestVocabularyWord()
//   void         RebuiltSlot::Push(), RebuiltSlot::WriteTo()

#include "engine/fields/second_pass/vocabulary_slot_words.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

/*
 * NearestVocabularyWord
 * See the header.
 */
const char* NearestVocabularyWord(const uint16_t* w, int n, const char* const* vocabulary, int count,
                                  int* distance) {
  // The limit keeps the copy below inside bytes, whose one extra element stays zero after the
  // longest word allowed.
  if (n > kEditDistanceMaxLength) return nullptr;
  uint8_t bytes[kEditDistanceMaxLength + 1] = {};
  for (int k = 0; k < n; ++k) bytes[k] = static_cast<uint8_t>(ToLowerLatin(w[k]));
  const char* best = nullptr;
  int bestDistance = 99;
  bool alone = false;
  for (int i = 0; i < count; ++i) {
    const char* word = vocabulary[i];
    EditDistanceResult r{};
    EditDistance(bytes, n, reinterpret_cast<const uint8_t*>(word), static_cast<int>(std::strlen(word)), &r);
    // An exact match ends the search at once, so a tie among words farther off cannot reject it.
    if (r.distance == 0) {
      *distance = 0;
      return word;
    }
    if (r.distance < bestDistance) {
      bestDistance = r.distance;
      best = word;
      // A strictly nearer word clears any earlier tie: distances 2, 2, 1 give the third word,
      // while 2, 1, 1 give null.
      alone = true;
    } else if (r.distance == bestDistance) {
      alone = false;
    }
  }
  // On null, *distance is left unwritten, so the caller must test the result first.
  if (best == nullptr || !alone) return nullptr;
  *distance = bestDistance;
  return best;
}

/*
 * RebuiltSlot::Push
 * See the header.
 */
void RebuiltSlot::Push(const RecognitionResult* r, int slot, int from, uint16_t c) {
  // Units past the limit are dropped silently.
  if (length >= kSlotTextMax) return;
  text[length] = c;
  info[length] = r->charInfo[slot][from];
  // from indexes the source slot, not this buffer, so one unit's box can serve several pushed
  // units.
  rect[length] = r->charRect[slot][from];
  ++length;
}

/*
 * RebuiltSlot::WriteTo
 * See the header.
 */
void RebuiltSlot::WriteTo(RecognitionResult* r, int slot) const {
  for (int k = 0; k < length; ++k) {
    r->text[slot][k] = text[k];
    r->charInfo[slot][k] = info[k];
    r->charRect[slot][k] = rect[k];
  }
  // Zeroes the old text's tail when the rebuilt text is shorter; scores and boxes there keep their
  // former values.
  for (int k = length; k < kSlotTextUnits; ++k) r->text[slot][k] = 0;
}

}  // namespace engine
