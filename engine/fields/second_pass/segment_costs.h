// Segment checks and candidate costs of the second-pass decoders: where a
// segment's ink sits against the line, how wide and tall it is, whether it is
// a small mark, and which characters the line's field allows. Every cost is
// added to a classifier distance (smaller is better).
//
//   CharClassOf()               class 0..6 of a code
//   CheckSegmentAgainstLine()   measures a segment; finds small marks
//   CharPositionCost()          position cost of a candidate (Latin decoders)
//   CharSizeCost()              size score of a candidate (Latin decoders)
//   SegmentGapPenalty()         blank columns inside a segment (CJK decoder)
//   IsCutGlyphPiece()           pieces cut off glyphs, no glyph (CJK decoder)
//   FieldRescore()              field rules on candidates
//   ShapeRatioRescore()         ink width / height rules on candidates
//   PairPenalty()               two narrow characters side by side
//   StemShapeRescore()          crossbar, height and dot checks of thin stems
//   DottedStemRescore()         a dotted thin stem read as a round letter
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Distance given to a small mark that the segment check decides.
inline constexpr int kSmallMarkDistance = 100;

// 5 CJK, 3 letter, 4 digit, 1 , - . ; _ and their full-width forms, 2 # & ( ) * +
// / @ [ ] and full-width ! % ? @, 0 quotes, 6 everything else.
int CharClassOf(uint16_t code);

// Measures segment [a, e] into the candidate list's box. Returns 1 when it is a
// small mark (the list then holds only the mark), -3 when it touches its
// neighbours, -2 when its ink sits off the line, else -1.
int CheckSegmentAgainstLine(LineContext* ctx, int a, int e);

// Adds the position cost of candidate k to its distance.
// REQUIRES: the candidate box was measured; 0 <= k < candidates.count.
void CharPositionCost(LineContext* ctx, int k);

// Size score of candidate k (0 or negative; higher is better).
int CharSizeCost(const LineContext* ctx, int k);

// Penalty for blank columns inside the measured candidate box.
int SegmentGapPenalty(const LineContext* ctx);

// True when the ink of segment [a, e] runs on across one of its ends and is
// either a narrow piece with no ink across the middle fifth of the glyphs'
// height around it (the foot serif or flag of a 1, or both), two parts with
// a blank column between (the ends of two glyphs), or a narrow piece of two
// parts running on, one to the left and one to the right (the ends of two
// glyphs that overlap): pieces cut off glyphs, no glyph of their own.
bool IsCutGlyphPiece(const LineContext* ctx, int a, int e);

// Field rules on count candidates; may turn a candidate into a space.
void FieldRescore(int fieldCode, uint16_t* codes, int count, int32_t* distances);

// Rules on the ink width / ink height ratio of the segment.
void ShapeRatioRescore(uint16_t* codes, int32_t* distances, int count, float ratio);

// -50 when both codes are narrow (f and the pairs l-i, i-l excepted), else 0.
int PairPenalty(uint16_t previous, uint16_t current);

// When close candidates of segment [a, e] are a bare stem (l i I) and a stem
// with a crossbar (f t), l and i, or 1 and l/I, adds 400 to the readings the
// cell's ink contradicts (crossbar; stem height over the small letters and a
// dot; a flag at the stem's head).
// Returns 1 when distances changed, 0 when it did not apply, -1 bad arguments.
// REQUIRES: codes/distances hold count sorted candidates.
int StemShapeRescore(const LineContext* ctx, int a, int e, uint16_t* codes, int32_t* distances, int count);

// A round small letter (s, a, o ...), t or f read first, with an i or j within 400,
// loses 400 (as every round reading does) when the segment a..e is one thin
// stem under a separate dot.
// Returns 1 when distances changed, 0 when it did not apply, -1 bad arguments.
// REQUIRES: codes/distances hold count sorted candidates.
int DottedStemRescore(const LineContext* ctx, int a, int e, uint16_t* codes, int32_t* distances, int count);

}  // namespace engine
