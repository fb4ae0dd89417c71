// A web address typed as such but misread around a host that is the e-mail
// address's, a few letters off: "y/corp.acme-1ogistics.net.cn",
// "www.acmew/ay.net", "www.acme.co.vxk/english/" beside "li@acme.co.uk".
// The e-mail host, read cleanly, says which host the web names; what the web
// shows before and after it says the scheme, the "www" and the page.
//
//   WebReadsCleanly()          a web text that spells a whole web address
//   MendWebAroundMailHost()    a web text that does not is rebuilt around
//                              the e-mail host
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// True when t (lower case, no blanks) spells a web address as one is
// printed: an optional "http://" or "https://", an optional "www.", a host
// name of two labels or more (letters, digits and hyphens, the last a
// top-level name, no label mixing letters with digits) and nothing after it,
// a lone slash or a slash and a common page.
bool WebReadsCleanly(const std::vector<uint16_t>& t);

// In place on the record's first web address (code 8): when its text does
// not read cleanly (WebReadsCleanly), the first e-mail address (code 7, one
// '@') has a host name (or that host less its first label) found in the web
// text within a third of its length in edits, the span as many labels as the
// host or one fewer or more, and what stands before that span reads as a
// scheme (or a scheme's tail up to its slash), a "www" (or a short label
// with a w, v or y before a stop) or a subdomain's label, and what stands
// after it as nothing or a common page, the web becomes that scheme, "www."
// or label, the e-mail host and the page. Returns 1 when the web changed,
// else 0; a null record gives 0.
int MendWebAroundMailHost(RecognitionResult* result);

}  // namespace engine
