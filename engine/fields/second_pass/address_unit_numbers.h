// Digits of a Chinese address number read as letters ("83f号", "f9f7室"),
// and a building letter read as a digit ("8座"), put back.
//
//   ReadDigitsBeforeNumberUnits()   look-alike letters in a number before 号, 楼, 室 ...
//   ReadBuildingLettersBeforeSeat() a building letter before 座 read as a digit
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address (code 11) and note (code 13) slot holding Chinese:
// a run of digits and digit look-alike letters (f l I | i t j ! as 1, O o as
// 0, S s as 5) that holds a digit, stands
// right before a number unit (号 楼 室 层 栋 幢 弄) and has no letter before it,
// is read as digits ("46f号" 461号, "19楼f9f7室" 19楼1917室). A building letter
// before 座 and a run without a digit stay. A null record is ignored.
void ReadDigitsBeforeNumberUnits(RecognitionResult* result);

// In place on every address (code 11) and note (code 13) slot: a lone 8 or
// 0 between a Chinese character and 座 is the building letter B or D
// ("大厦8座" 大厦B座). A null record is ignored.
void ReadBuildingLettersBeforeSeat(RecognitionResult* result);

}  // namespace engine
