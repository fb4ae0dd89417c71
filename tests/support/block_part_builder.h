// Hand-built block parts for the field classification tests: lines of words
// with boxes, FieldCode hints, Chinese flags and character sizes, assembled
// into the context's lines, words, pieces, block text and line table as the
// first pass leaves them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/recognizer_storage.h"

namespace testsupport {

// One word (a TextWord) of a line. Its text is split at spaces into pieces.
struct WordSpec {
  std::u16string text;
  int x0 = 0;
  int y0 = 0;
  int x1 = 100;
  int y1 = 40;
  int hint = 13;       // FieldCode hint; 13 undecided
  int cjk = -1;        // -1: Chinese when any unit is U+4E00 or above
  int size = -1;       // character size; -1: the box height
  uint8_t score = 90;  // confidence byte of every unit
};

class BlockPartBuilder {
 public:
  BlockPartBuilder();

  // Starts a new line; the words added next belong to it.
  BlockPartBuilder& Line();
  // Adds a word to the current line (a line is started when there is none).
  BlockPartBuilder& Word(const WordSpec& word);
  BlockPartBuilder& Word(const std::u16string& text, int x0, int y0, int x1, int y1, int hint = 13);
  // The text region (default 0, 1600, 0, 960) and the card's Chinese flag.
  BlockPartBuilder& Region(int x0, int y0, int x1, int y1);
  BlockPartBuilder& MostlyChinese(bool on);

  // Assembles everything into the context (result cleared, count 0) and
  // returns it. The keyword tables are not filled here.
  engine::RecognizerContext* Build();

  engine::RecognizerContext* context() { return context_.get(); }
  engine::RecognitionResult* result() { return result_.get(); }
  // The word index of the n-th added word (in reading order).
  engine::TextWord* word(int n) { return &words_[n]; }

 private:
  std::unique_ptr<engine::RecognizerStorage> context_;
  std::unique_ptr<engine::RecognitionResult> result_;
  std::vector<std::vector<WordSpec>> lines_;
  std::vector<engine::TextLine> lineRecords_;
  std::vector<engine::TextWord> words_;
  std::vector<engine::WordPiece> pieces_;
  engine::TextBox region_{0, 1600, 0, 960};
  bool mostlyChinese_ = false;
};

// Slot i's text of a result as a string.
std::u16string SlotText(const engine::RecognitionResult* r, int i);

// UTF-8 form of a UTF-16 string (for test messages).
std::string Utf8(const std::u16string& s);

// One slot of a hand-filled result: its text, code and box (the page's rows
// count upward: a line above has the larger y).
struct BoxedSlot {
  std::u16string text;
  int code;
  engine::SlotRect rect;
};

// Writes text into slot `slot` of r as field `code`, its units 10 columns
// apart (the slot's count and box are left as they are).
void PutSlot(engine::RecognitionResult* r, int slot, const std::u16string& text, int code);

// Clears r and fills one slot per line after slots 0 .. 2 (the name's, left
// empty), each unit 9 wide and 10 apart from the box's left, as high as it.
void FillBoxedSlots(engine::RecognitionResult* r, const std::vector<BoxedSlot>& lines);

// The texts of r's non-empty slots of field code, in slot order, joined by
// " | " (UTF-8).
std::string TextsOfCode(const engine::RecognitionResult* r, int code);

// Adds a slot after r's last one holding text as field code, its box 400
// wide and height high at column 100, row 100 times its index (one slot
// above another as they are added: rows count upward). Returns its index.
int AddStackedSlot(engine::RecognitionResult* r, const std::u16string& text, int code, int height);

// Runs a slot rule on a result whose slot 3 of four holds `text` as field `code`
// (the other slots empty) and returns slot 3's text afterwards, in UTF-8.
std::string ApplyToFourthSlot(void (*rule)(engine::RecognitionResult*), const std::u16string& text, int code);

// Runs a slot rule on a result filled by FillBoxedSlots with one slot (slot
// 3) holding `text` as field `code` in box slotBox, unit `unit`'s box then
// set to `box` (its column kept), and returns slot 3's text afterwards, in
// UTF-8.
std::string ApplyWithUnitBox(void (*rule)(engine::RecognitionResult*), const std::u16string& text, int code,
                             engine::SlotRect slotBox, int unit, engine::SlotRect box);

}  // namespace testsupport
