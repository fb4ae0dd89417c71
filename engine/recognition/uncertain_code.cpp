// The test of a weak Latin reading.
//
//   int  IsUncertainCode()
//   int  IsUncertainCell()

#include "engine/recognition/uncertain_code.h"

namespace engine {

/*
 * IsUncertainCode
 *   confidence   the reading's confidence, 0 .. 100
 *   code         the reading's best code
 * Returns 1 for a doubtful reading, else 0.
 * Notes:
 *   1. Chinese and other non-Latin readings (256 and above) are never sent
 *      back: their splitting rules are the Chinese repairs, not these.
 *   2. Below 26 every Latin reading is doubtful, as is an empty one.
 *   3. M, N, W, m, w and # are the shapes two touching letters most often
 *      imitate, so they must read clearly (55 or more) to stand.
 */
int IsUncertainCode(unsigned confidence, uint16_t code) {
  if (code >= 256) return 0;
  if (code == 0 || confidence < 26) return 1;
  switch (code) {
    case 'M':
    case 'N':
    case 'W':
    case 'm':
    case 'w':
    case '#':
      return confidence < 55 ? 1 : 0;
    default:
      return 0;
  }
}

/*
 * IsUncertainCell
 *   cell   a character cell
 * Returns IsUncertainCode on the cell's confidence and first code; 1 for a
 * null cell (nothing read).
 */
int IsUncertainCell(const CharCell* cell) {
  if (cell == nullptr) return 1;
  return IsUncertainCode(cell->confidence, cell->code[0]);
}

}  // namespace engine
