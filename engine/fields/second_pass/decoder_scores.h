// Scores and small helpers of the segmentation decoders.
//
//   DecoderNode           one hypothesis of a segment ending at a cut
//   InsertBest()          merges new nodes into a sorted beam
//   RemoveDuplicateCodes() drops repeated candidate codes
//   AllColumnsBlank()     no ink in a column range
//   ConfirmedCodeAt()     a confirmed path character over exactly a segment
//   WordShapeScore(), WordTailScore(), TransitionScore()
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

struct DecoderNode {
  int score;                 // higher is better
  DecoderNode* predecessor;  // node at the previous cut, or null
  int depth;                 // characters on the path up to this node
  uint16_t code;
  int startColumn;
  int endColumn;
  uint8_t blank;             // 1 for a blank-gap segment
  int distance;              // the candidate's classifier distance
  int lexicon;               // 1 when confirmed by the word-tail rule
};

// Merges newCount nodes into the beam (descending score, at most capacity);
// a node whose score equals a held one goes after it.
// REQUIRES: beam holds capacity nodes; *beamCount <= capacity.
void InsertBest(DecoderNode* beam, int* beamCount, const DecoderNode* newNodes, int newCount, int capacity);

// For each candidate in turn, the first later candidate with its code goes.
void RemoveDuplicateCodes(CandidateList* candidates);

// true when columnInk[from .. to] are all 0 (or to < from).
// REQUIRES: the range lies inside columnInk.
bool AllColumnsBlank(const int* columnInk, int from, int to);

// The code of the path character spanning exactly [start, end] when its status
// is at least 1 (a ',' becomes '.' in the path), else 0.
uint16_t ConfirmedCodeAt(LineContext* ctx, int start, int end);

// Shape score of the last two codes of word.
int WordShapeScore(const TinyString& word, int fieldCode);
// Length of a confirmed word tail (5 for an address number rule), else 0.
// Either list may be null.
int WordTailScore(const TinyString& word, const Lexicon* latinLexicon, const Lexicon* chineseLexicon, bool isCjk);
// Score of code current after code previous.
int TransitionScore(uint16_t previous, uint16_t current, int fieldCode, bool narrowPrevious);

// The address-number rule shared with the word marking: 2 or more units whose
// last two are a letter or digit and a building word (or the reverse).
bool IsAddressNumberPair(uint16_t a, uint16_t b);

}  // namespace engine
