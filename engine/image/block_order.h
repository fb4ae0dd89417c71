// Reading order, clean-up and output of the layout's blocks.
//
// After the cut passes the list holds rectangles in no useful order; they are
// sorted from the bottom of the page upward (the stored page shows the card
// upside down, so that is the card's top first) and left to right within a row,
// cleaned of marks, pictures and lone characters, and written as TextBlocks.
#pragma once

#include <cstdint>

#include "engine/image/layout_records.h"

namespace engine {

struct RecognizerContext;

// Reading-order comparison of two entries: -1 when a comes first, else 1 (never
// 0; not a consistent order for every set of boxes).
int CompareBlocks(const LayoutBlock* a, const LayoutBlock* b);

// Sorts count entries with CompareBlocks by insertion: stays inside the array
// whatever the comparator answers, and keeps entries it cannot tell apart in
// their order.
// REQUIRES: list holds count entries.
void SortLayoutBlocks(LayoutBlock* list, int count);

// Largest of the horizontal and vertical gaps between two boxes (0 when they
// overlap both ways).
int BoxGap(const LayoutBlock& a, const LayoutBlock& b);

// Whether entry a is a stray mark, a picture or a lone character (1: drop it);
// lets it absorb later entries that continue its row or column.
// REQUIRES: the list is sorted; the region and page size are set.
int ReviewBlock(LayoutWorkspace* ws, int a);

// Kills a thin rule lying just above (after, in list order) the dropped entry.
// REQUIRES: list and valid hold count entries.
void DropThinBlockAbove(LayoutBlock* list, int* valid, int dropped, int count);

// Reviews every entry in order, trims the grey corners of kept blocks and drops
// blocks too small or covering most of the page.
// REQUIRES: ws->page is the binary page.
void CleanBlocks(LayoutWorkspace* ws);

// Writes the alive entries of ctx->layout as TextBlocks (with a skew per large
// block) and sets ctx->blockCount; replaces the workspace region by the union of
// the blocks. Returns 1, or -1 when no entry is alive or a 50th block would be
// written.
// REQUIRES: ctx->blocks point at TextBlock records.
int EmitTextBlocks(const uint8_t* page, int W, int H, RecognizerContext* ctx);

}  // namespace engine
