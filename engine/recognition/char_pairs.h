// Promotion of a cell's candidate by the character pairs of the character model.
//
//   PromoteByPrevCharPair()   decides cell i by the character before it
//   PromoteByNextCharPair()   decides cell i by the character after it
//   PromoteCellByPair()       the shared rule on one cell's fields
//
// The two entry points take the cell array of the first pass (CharCell: code[4],
// confidence, count, box) and hand one cell's fields and its neighbour's best
// code and confidence to PromoteCellByPair.
#pragma once

#include <cstdint>

#include "engine/core/work_buffer.h"
#include "engine/recognition/char_model.h"

namespace engine {

enum class PairSide {
  kPrevious,  // the neighbour stands before the cell: its followers
  kNext,      // the neighbour stands after the cell: its predecessors
};

// One cell decided by its neighbour's pairs.
//   neighbourCode, neighbourConfidence   the neighbour's best code and confidence
//   codes, count                         the cell's candidates (count capped at 4)
//   confidence                           the cell's confidence, raised to 25 on success
//   classList, listLength                receive class indices to reclassify with
// Returns 1 when a candidate pairs with the neighbour (it moves to the first
// place), or when no candidate pairs and the cell is weak (24 or less): then
// *listLength class indices of the neighbour's partners are written for the
// caller to reclassify among. Returns 0 otherwise (*listLength 0, cell untouched).
// REQUIRES: classList holds kPairClassListCapacity entries.
int PromoteCellByPair(CharModel* model, PairSide side, uint16_t neighbourCode, int neighbourConfidence,
                      uint16_t* codes, uint16_t* confidence, int count, uint16_t* classList,
                      int* listLength);

// Cell i of cells decided by cell i - 1. Returns 0 for i outside 1 .. 799.
// REQUIRES: classList holds kPairClassListCapacity entries.
template <typename Cell>
int PromoteByPrevCharPair(CharModel* model, int i, Cell* cells, uint16_t* classList, int* listLength) {
  if (listLength != nullptr) *listLength = 0;
  if (cells == nullptr || i <= 0 || i >= kMaxCharCells) return 0;
  Cell& cell = cells[i];
  return PromoteCellByPair(model, PairSide::kPrevious, cells[i - 1].code[0], cells[i - 1].confidence,
                           cell.code, &cell.confidence, cell.count, classList, listLength);
}

// Cell i of cells decided by cell i + 1. Returns 0 for i outside 0 .. 798.
// REQUIRES: classList holds kPairClassListCapacity entries.
template <typename Cell>
int PromoteByNextCharPair(CharModel* model, int i, Cell* cells, uint16_t* classList, int* listLength) {
  if (listLength != nullptr) *listLength = 0;
  if (cells == nullptr || i < 0 || i + 1 >= kMaxCharCells) return 0;
  Cell& cell = cells[i];
  return PromoteCellByPair(model, PairSide::kNext, cells[i + 1].code[0], cells[i + 1].confidence,
                           cell.code, &cell.confidence, cell.count, classList, listLength);
}

}  // namespace engine
