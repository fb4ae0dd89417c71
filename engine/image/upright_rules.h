// Thin upright rules between the columns of a text block.
//
// A card may print a thin vertical rule between two columns of text; layout
// can leave it inside one block with the column beside it. No row of that
// block is then free of ink, so the block cannot be cut into its lines. The
// rule is found by its shape (a long, thin, straight run of ink standing
// clear of the text) and made paper before the lines are looked for. When
// layout cut the column into a block a line, the rule's pieces stand at the
// lines' ends (read as 'l', 'I' or 't'); they are known by lining up.
#pragma once

#include <cstdint>

#include "engine/image/layout_records.h"

namespace engine {

// The rule's size limits, in pixels of the full-resolution block image.
inline constexpr int kUprightRuleMinLength = 100;  // a large character's stroke is shorter
inline constexpr int kUprightRuleMaxWidth = 8;      // wider is a bar or a band, not a rule
inline constexpr int kUprightRuleSlenderness = 16;  // length at least this many widths

// Makes paper (255) of every thin upright rule of a binary image (0 ink) of
// `rows` rows of `cols` bytes. Returns the number of rules erased; 0 for a
// null image or a non-positive size.
int EraseUprightRules(uint8_t* pixels, int cols, int rows);

// Makes paper of the pieces of one rule that layout cut with the lines beside
// it: a thin stick at the start or end of a block, as tall as the block and
// clear of its text, standing in line with such a stick of another block.
// blocks: count block pointers (null entries and blocks without pixels are
// passed over), boxes in one frame. Returns the number of sticks erased.
int EraseRuleStubs(TextBlock* const* blocks, int count);

}  // namespace engine
