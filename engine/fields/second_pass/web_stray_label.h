// A short label read between a web address's "www." and its name: the
// extra strokes of a blurred "www" read as letters of a label of their own.
//
//   DropStrayLabelAfterWww()  "www.vt.acme.net" is "www.acme.net"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first web address (code 8): when its host (after
// any scheme, up to its path) opens with "www." and a label of one to three
// letters, among them a w or a v, which at least two labels follow, the
// first of them no second-level word (co, com, ne, net, or, org, ac, edu,
// go, gov), that label and its stop are dropped. Returns 1 when the web
// changed, else 0; a null record gives 0.
int DropStrayLabelAfterWww(RecognitionResult* result);

}  // namespace engine
