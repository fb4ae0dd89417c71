// End-to-end evaluation of cardscan on rendered card photos: every field of
// a card's truth compared exactly with what cardscan hands out, tallied per
// field, for the card as a whole, and per Chinese and Latin face.
//
// Comparison rules (the engine's texts are the system's own forms):
//  - full-width forms (U+FF01..U+FF5E, U+3000) are folded to ASCII, since
//    the card prints "（" where the engine's texts carry "(";
//  - a mobile is compared without spaces, since the engine hands numbers
//    out as one run by design; a telephone or fax number by its digits and
//    '+' alone, since the engine also writes an area code's brackets as a
//    hyphen or leaves them out by design;
//  - a field is right when its truth text is among the texts of its code
//    (the English name: among the name's texts);
//  - on the English cards, as the real photos are measured: a mobile too is
//    compared by its digits and '+', e-mail and web addresses without
//    regard to case, and an address printed over several lines is also
//    right as the code's first texts joined with ", " (a comma ending a
//    text not doubled).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/card_renderer.h"

namespace cardeval {

// The truth items a card may carry, in report order.
enum EvalField {
  kEvalName, kEvalEnglishName, kEvalLandline, kEvalMobile, kEvalFax, kEvalEmail, kEvalWeb, kEvalTitle,
  kEvalCompany, kEvalAddress, kEvalPostCode, kEvalFieldCount
};

// Short column name of a field ("name", "e-mail", ...).
const char* EvalFieldName(int field);

struct CardOutcome {
  uint32_t seed = 0;
  std::string cjkFace, latinFace;  // FaceLabel of the card's faces
  int status = 0;                  // cardscan's exit status
  bool present[kEvalFieldCount] = {};
  bool right[kEvalFieldCount] = {};
  std::vector<std::string> misses;  // one line per missed field: want and got
  // Characters of each field's truth, and how many of them the nearest text
  // given gets right (the truth's length less the edit distance, at least
  // 0): a measure that moves by the character, where exact matches move by
  // the field.
  int charsPresent[kEvalFieldCount] = {};
  int charsRight[kEvalFieldCount] = {};
  // Name, mobile, e-mail and company all right (those the card carries).
  bool CoreRight() const;
  // Every field the card carries right.
  bool AllRight() const;
};

// Writes the card's JPEG under `workDir`, runs cardscan on it in this
// process and compares. With `outputDir`, cardscan's standard output is also
// kept there as card-<seed>.json (to compare runs byte for byte).
// REQUIRES: card.photoJpeg is not empty.
CardOutcome EvaluateCard(const testsupport::RenderedCard& card, const std::string& workDir,
                         const std::string& outputDir = "");

// Counts over a set of cards.
struct Tally {
  int cards = 0, recognised = 0, coreRight = 0, allRight = 0;
  int fieldsPresent = 0, fieldsRight = 0;
  int present[kEvalFieldCount] = {};
  int right[kEvalFieldCount] = {};
  int charsPresent[kEvalFieldCount] = {};
  int charsRight[kEvalFieldCount] = {};
  void Add(const CardOutcome& outcome);
  double Share(int field) const;       // percent of cards carrying the field that have it right
  double FieldShare() const;           // percent of all truth fields right
  double CoreShare() const;            // percent of cards with the four core fields right
};

// Tallies of a run: over all cards, and per Chinese and per Latin face.
struct EvalReport {
  Tally overall;
  std::map<std::string, Tally> byCjkFace, byLatinFace;
  void Add(const CardOutcome& outcome);
  // A Markdown table: one row for all cards, then one per face (the
  // English cards, which have no Chinese face, one per Latin face); then a
  // table of the characters right, all fields and per field, over all cards.
  std::string Table() const;
};

// 100 a / b with one decimal ("75.0"), or "-" when b is 0.
std::string PercentText(int a, int b);

// Outcomes as one text line each and back (for handing them between processes).
std::string OutcomeLine(const CardOutcome& outcome);
bool ParseOutcomeLine(const std::string& line, CardOutcome* outcome);

}  // namespace cardeval
