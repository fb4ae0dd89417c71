// The levels stretch of a 32-bit bitmap's three colour channels: each
// channel's darkest and brightest half percent are cut and the rest spread
// over 0..255, with special cases for dark and bright channels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// Stretches channels 0, 1 and 2 (the three low bytes of each little-endian
// 32-bit pixel) of n pixels in place. Nothing for null or n <= 0.
void adjustChannel(uint32_t* pixels, int n);

// Stretches n one-byte values in place (see image_levels.cpp); a channel
// whose values are all equal is left as it is.
void singleChanneldata(uint8_t* values, int n);

// Byte 0, 1 or 2 of a pixel; 255 for any other index.
uint8_t getByte(uint32_t pixel, int index);
// Sets byte 0, 1 or 2 of a pixel; other indexes change nothing.
void setByte(uint32_t* pixel, int index, uint8_t value);

}  // namespace kit
