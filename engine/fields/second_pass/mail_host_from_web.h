// The e-mail address's host mended from the web address: a company's e-mail
// host and its web host are mostly one name, and where the two readings of it
// differ by a letter the web line (read with its "www", scheme and top-level
// domain as anchors) is the better one more often than not.
//
//   MendMailHostFromWeb()  the e-mail's last labels taken from the web host
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@') and first
// web address (code 8): the web host (no scheme, path or "www.") of two labels
// or more is set beside the same number of labels at the end of the e-mail
// host. When they differ by one or two edits in all, at most one per label,
// each differing label at least four letters long (a top-level domain of the
// common ones may differ in a letter of the same length), the e-mail's labels
// are replaced by the web's. Returns 1 when the address changed, else 0; a
// null record gives 0.
int MendMailHostFromWeb(RecognitionResult* result);

}  // namespace engine
