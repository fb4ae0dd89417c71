// latin_address_note_reading.cpp: a refused Latin address line read as a note.
//
//   int   ReadLatinAddressAsNote()

#include "engine/fields/second_pass/latin_address_note_reading.h"

#include <memory>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_address_lines.h"

namespace engine {

/*
 * ReadLatinAddressAsNote
 * Notes:
 *   1. The address reading keeps a line only when the word lists know some
 *      of its words; a note's reading asks none. The first step typed the
 *      line an address by its post code, country or place words, so a note
 *      reading holding a number among words is that address; a line that
 *      reads as a number alone, an e-mail or a word or two without a digit
 *      (a title the first step took for an address) stays refused.
 *   2. The note reading is made on a copy: a refused one leaves the line as
 *      it came.
 */
int ReadLatinAddressAsNote(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                           AddressLineReader reader) {
  if (line == nullptr || text == nullptr || length == nullptr || reader == nullptr) return 0;
  if (line->FieldCode != kHintAddress) return 0;
  int firstPass = 0;
  while (firstPass < kLineTextUnits && line->text[firstPass] != 0) ++firstPass;
  if (AnyCjkOrAbove(line->text, firstPass)) return 0;
  auto note = std::make_unique<FieldLine>(*line);
  note->FieldCode = kNoteFieldCode;
  int n = 0;
  if (reader(note.get(), text, &n, models) != 1 || !ReadsAsAddressLine(text, n)) return 0;
  *line = *note;
  line->FieldCode = kHintAddress;
  *length = n;
  return 1;
}

}  // namespace engine
