// web_value_start.cpp: where a web line's address starts.
//
//   int  WebValueStart()

#include "engine/fields/second_pass/web_value_start.h"

#include "engine/fields/second_pass/field_text_finish.h"

namespace engine {

/*
 * WebValueStart
 * Notes:
 *   1. A web line's label stands apart from the address as an e-mail
 *      line's does ("W:  https://acme.cn"); read with the line, its blank
 *      is the first wide blank of the path, a few cells in, and the address
 *      after it holds none.
 *   2. A blank further in, or a second one, is no label's: the line keeps
 *      its start, and the blank inside the address rejects it as before.
 */
int WebValueStart(const LineContext* ctx) {
  if (ctx == nullptr) return 0;
  const int gap = FirstGapAfterStart(ctx, 0);
  if (gap < 1 || gap > kMaxWebLabelCells) return 0;
  return NoGapAfterStart(ctx, gap) ? gap : 0;
}

}  // namespace engine
