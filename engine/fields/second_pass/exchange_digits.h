// A misread digit of a telephone or fax exchange, read again against the
// card's other fixed-line number on that exchange.
//
//   CardNumbersOf()              the card's other fixed-line numbers, for a line
//   ReadExchangeDigitsByCard()   one exchange digit apart from a card number: the glyph chooses
#pragma once

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

struct CardWords;

// Fills words' numbers from the record: the digits (a leading '+' kept) of
// every telephone and fax slot (codes 3, 4 and 5) but slot, whose text is
// digits, '+' and number marks alone, nine to kMaxCardNumberDigits digits;
// at most kMaxCardNumbers. A null record leaves none.
// REQUIRES: words not null.
void CardNumbersOf(const RecognitionResult* result, int slot, CardWords* words);

// Re-reads one digit of a telephone or fax line (codes 3, 4, 5) whose path
// holds digits and number marks alone: when one of the card's other numbers
// (ctx->cardWords) has as many digits, a '+' when the line has one, and
// differs from the line's digits in exactly one place before the last four,
// the line's digit there becomes the other number's when its glyph's
// distance to that digit is within a quarter over its distance to its own
// reading, as measure (null: MeasureCodeDistances) tells. Returns the digits
// changed, 0 for other lines, without card numbers or without a classifier,
// -1 for a null context.
// Notes:
//   1. A card prints its telephone and fax on one exchange: they differ only
//      in their last four digits (TypeSameExchangeLandlineAsFax). A small
//      print's digit misread in one of them (an 8 read as 3, a 9 as 4, a 6
//      as 0) leaves the two one digit apart there.
//   2. Which of the two was misread the glyphs tell: each line weighs its
//      own cell against the other number's digit. A misread cell fits the
//      printed digit nearly as well as its reading (6 read as 0: 679 to
//      750); a well-read cell fits the other's digit far worse (302 to
//      1,090) and keeps its own.
//   3. Numbers of two offices differ in more than one place of their
//      leading digits, or in their count; they stay as read.
//   4. The country code after a '+' is no part of the exchange: a card
//      may give numbers of two countries, and a code read one digit off
//      ("+82" for "+81") is the card-code rules' (lost_plus_by_card); a
//      place inside it changes nothing.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadExchangeDigitsByCard(LineContext* ctx, CodeDistanceFn measure);

}  // namespace engine
