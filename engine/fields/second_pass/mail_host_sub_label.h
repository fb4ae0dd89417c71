// The opening sub-label of an e-mail host read as the word such sub-labels
// mostly are. A company's mail server often stands on a host of its own
// ("wang@mail.acme.com.cn"), and the reading of that short word is as easily
// wrong ("mai1", "mall") as a name's; the cells' readings tell.
//
//   MendMailSubLabel()   the host's first label read again as "mail"
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// On ctx's decoded path of an e-mail line (field code 7, one '@'): where the
// host after the '@' has three labels or more, its first label (letters and
// digits between the '@' and the first full stop) is read as "mail" by the
// cells' own readings (ReadCellsAsSpelling, a thin letter the reading lost
// put back). Returns 1 when the label changed, else 0; 0 for a null context,
// a Chinese line or another field.
int MendMailSubLabel(LineContext* ctx);

}  // namespace engine
