// The first label of an e-mail host read a few letters off a label made of
// the company's Latin name. A company's mailbox host is mostly its name: a
// word of it or a run of its words, joined or hyphened ("xixisoftware",
// "orbitnorth", "blue-energy"). The company line is printed larger and read
// better than the address; letters the host lost, gained or misread in ways
// no look-alike table foresees ("xixisofnvate", "orbimofth") are told by it.
//
//   CompanyHostLabels()       the labels a Latin company line's words make
//   MendMailHostNearCompany() a host's first label a few edits off one takes it
#pragma once

#include <string>
#include <vector>

#include "engine/fields/classify/recognition_result.h"
#include "engine/recognition/lexicon.h"

namespace engine {

// A host label made of the company's words, with those words.
struct CompanyHostLabel {
  std::string label;
  std::vector<std::string> words;
  bool initials = false;  // the words' first letters
};

// The labels the words (runs of two letters or more, lower case) of the
// record's first company slot (code 10) make: one word, or a run of two or
// three in the company's order, joined with nothing or hyphens, or the
// initials of such a run; each once.
// Empty for a null record or no company slot.
std::vector<CompanyHostLabel> CompanyHostLabels(const RecognitionResult* result);

// In place on the record's first e-mail address (code 7, one '@'): its
// host's first label, when it is none of the CompanyHostLabels and stands
// one to three edits (a unit read in, lost or read as another) off exactly
// one of them, the edits at most a third of that label's letters, takes
// it, when it is initials or each of its words is spelt in the host as read
// or is a word of latinWords (null: none is). Where plain edits settle no
// label, the same bounds on edits weighed by small print's look-alikes
// (GlyphEditCost) may. A label that is one initials label but for one
// digit where an initial letter stands ("7p" of "zp") takes it first.
// Returns 1 when the address changed, else 0; a null record gives 0.
int MendMailHostNearCompany(RecognitionResult* result, const Lexicon* latinWords);

}  // namespace engine
