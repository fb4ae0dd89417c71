// A stop read inside a Latin word of a company, title or name ("Cora.l",
// "TRA.DING"), taken out.
//
//   DropStopsInsideWords()   "Vene Foo.ds Corporation" reads "Vene Foods Corporation"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company, title or name slot (codes 10, 9, 0) without
// Chinese, '@' or '/': a '.' between two runs of letters, the run before it
// two letters or more, goes when both runs are small letters (the run before
// may open with a capital: "Cora.l") or both capitals of two letters or more
// ("TRA.DING"). A stop before a capital ("Co.Ltd"), a single letter ("K.K.",
// "A.Sample"), a digit or beside a company word ("CO.LTD") stays, and so do
// runs of letters joined by more than one stop (a host name). A null record
// is ignored.
void DropStopsInsideWords(RecognitionResult* result);

}  // namespace engine
