// The area code of a Chinese landline agreed with the city of the card's
// address.
//
//   AgreeAreaCodesWithAddressCity()  a telephone or fax whose area code is one digit off the
//                                    address city's takes the city's code
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place: when the address slots (code 11) name exactly one city of a
// table of Chinese cities and their area codes ("苏州市": 512), every
// telephone or fax slot (codes 3, 4, 5) of digits with blanks, '-', '.'
// or brackets between them, in domestic form ("0" then the code) or
// international form ("+86" then the code), with seven or eight digits
// after the code, whose code is the city's but for exactly one digit, gets
// that digit written as the city's ("0532-66517613" on a card of 苏州市
// becomes "0512-66517613"). Returns the slots changed (0 for a null
// record). The country code's 6 misread as a digit of its shape, the city's
// code after it read right, is written back the same way ("+8857131209056"
// on a card of 杭州市 becomes "+8657131209056").
// Notes:
//   1. A card prints the landlines of its office, in the city of its
//      address; a code one digit off the city's is a misread digit (an
//      area code is short and set tight to its bracket), even where the
//      misread code is another city's ("0557" for "0551").
//   2. The city is read with its "市": a place name without it may stand
//      inside a road's name ("苏州路" in another city).
//   3. Two digits off, or a code of another length, is left alone: another
//      city's office, or a reading that lost a digit.
//   4. The "86" of a Chinese number in bold serif print loses its 6 to 0 or 8
//      ("+80", "+88"); a number of another country shares the city's code
//      seldom, and only a 6's look-alikes (0, 5, 8, 9) are taken, so that
//      "+81", "+82" and "+84" stay their countries.
int AgreeAreaCodesWithAddressCity(RecognitionResult* result);

}  // namespace engine
