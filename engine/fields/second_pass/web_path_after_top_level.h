// A web address whose path's '/' was read as a letter run into the host's
// top-level name: "acme.com.cnzlndex.html" for "acme.com.cn/index.html".
//
//   IsPageExtension()             a page's extension ("html", "php")
//   MendPathSlashAfterTopLevel()  the letter after the name read as '/', the
//                                 page word's look-alike letters mended
#pragma once

#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

// True when label (lower case) is the extension of a page a web path ends in.
bool IsPageExtension(const AddressUnits& label);

// A web text (lower case) with no '/' after its scheme whose last labels
// are a run and a page extension ("cnzlndex.html"), or whose last label
// alone is such a run ("comlabout"), a label before it: the run opens with a
// top-level name (a common one, or a country's code after another label),
// then a unit a slash is read as, then a common page or path word read with
// look-alike letters ("lndex" for "index"; words of two or three letters
// only as printed). The unit becomes '/' and the word is spelt as printed.
// Returns true when t changed.
// REQUIRES: t not null.
bool MendPathSlashAfterTopLevel(AddressUnits* t);

}  // namespace engine
