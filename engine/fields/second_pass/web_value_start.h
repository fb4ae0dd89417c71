// Where a web line's address starts: after a short label standing apart
// ("W:", "Web:", a label in Chinese read as a few marks), whose blank would
// otherwise count as a blank inside the address and reject the line.
//
//   WebValueStart()   the path index of the address's first cell
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The most cells a label before a web address holds ("Web:", "URL:").
inline constexpr int kMaxWebLabelCells = 5;

// The index of the first path cell of the web address on ctx's decoded
// path: the cell after the first wide blank (FirstGapAfterStart from 0) when
// one to kMaxWebLabelCells cells stand before it and no further wide blank
// follows, else 0. A null context gives 0.
int WebValueStart(const LineContext* ctx);

}  // namespace engine
