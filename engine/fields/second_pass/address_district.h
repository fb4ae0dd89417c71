// The 区 of a Chinese address's district read as its look-alike 医, put back.
//
//   ReadDistrictMark()   医 in a district's place in every address slot
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) holding no 区: a 医 one to four
// Chinese characters after the last 市 before it, with a road word (路 道 街
// 巷) among the five units after it and neither 院, 药 nor 疗 right after it,
// is the district's 区 ("余杭医学院路" 余杭区学院路). A null record is ignored.
void ReadDistrictMark(RecognitionResult* result);

}  // namespace engine
