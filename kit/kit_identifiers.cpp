// Digests, identifiers and colours.
#include "kit/kit_identifiers.h"

#include "platform/foundation/sha1.h"
#include "platform/foundation/uuid.h"

namespace kit::globalFunction {

std::optional<std::string> getSha1(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return platform::Sha1Hex(text);
}

std::string getUUID() { return platform::NewLowerUuidString(); }

platform::Color colorWithHex(uint32_t rgba) {
  // Red is the top byte and alpha the lowest: 0xFF800040 gives red 1, green 128/255, blue 0 and
  // alpha 64/255.
  return platform::Color{((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0, ((rgba >> 8) & 0xFF) / 255.0,
                         (rgba & 0xFF) / 255.0};
}

platform::Color colorWithHexRed(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  // The casts come before the shifts because a uint8_t is promoted to int, where a red of 0x80 or
  // more shifted by 24 would reach the sign bit.
  return colorWithHex(static_cast<uint32_t>(red) << 24 | static_cast<uint32_t>(green) << 16 |
                      static_cast<uint32_t>(blue) << 8 | alpha);
}

}  // namespace kit::globalFunction
