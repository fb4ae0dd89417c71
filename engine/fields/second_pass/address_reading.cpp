// address_reading.cpp: whether the second reading spells an address.
//
//   bool  PathReadsAsAddress()

#include "engine/fields/second_pass/address_reading.h"

#include <vector>

#include "engine/fields/classify/field_rules.h"

namespace engine {

/*
 * PathReadsAsAddress
 *   ctx   the line and its decoded path
 * Notes:
 *   1. The place words are the first step's (province, city, district,
 *      road, number, floor, room, building): a reading that holds them is an
 *      address even when the classifier was unsure of most of its glyphs, as
 *      it is of every glyph of a Kai or Song face.
 */
bool PathReadsAsAddress(const LineContext* ctx) {
  if (ctx == nullptr || ctx->path.count == 0) return false;
  std::vector<uint16_t> text;
  text.reserve(ctx->path.count);
  for (uint64_t i = 0; i < ctx->path.count; ++i) text.push_back(ctx->path.items[i].code);
  return ReadsAsPlace(text.data(), 0, static_cast<int>(text.size())) == 1;
}

}  // namespace engine
