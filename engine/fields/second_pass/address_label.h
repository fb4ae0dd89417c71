// The label left in front of a Chinese address ("地址:", "地 址", "Add:") or a
// Latin one ("Add: 12 Harbour Road"), dropped.
//
//   DropChineseAddressLabels()   the label of every Chinese address slot
//   ChineseAddressLabelEnd()     where such a label ends in a text
//   DropLatinAddressLabels()     the label of every Latin address slot
//   LatinAddressLabelEnd()       where such a label ends in a text
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The number of units of text that a label in front of a Chinese address
// takes, separators after it included; 0 when the text starts with none.
// A label is 地址 (also with a blank between, or one of its two characters
// misread: "蛐址", "地扯"), or "Add", "Addr", "Address" in any case, followed
// by a colon, a blank or a slash; 地址 needs no separator. The address must
// go on with a Chinese character.
int ChineseAddressLabelEnd(const uint16_t* text, int length);

// In place on every address slot (code 11): the label ChineseAddressLabelEnd
// finds is removed with its separators (scores and boxes move with the
// text). A null record is ignored.
void DropChineseAddressLabels(RecognitionResult* result);

// As ChineseAddressLabelEnd for a Latin address: "Add", "Addr" or "Address"
// in any case, then blanks, colons and stops holding a colon or a stop, and
// the address going on with a Latin letter or a digit ("Add: 12 Harbour
// Road", not "Addington Road" nor "Add 12"). "Add" and one more letter
// other than r, its colon read as that letter, is the label before blanks
// and a digit ("Addz 7-24 Sample").
int LatinAddressLabelEnd(const uint16_t* text, int length);

// In place on every address slot (code 11): the label LatinAddressLabelEnd
// finds is removed with its separators. A null record is ignored.
void DropLatinAddressLabels(RecognitionResult* result);

}  // namespace engine
