// Graph-based colour segmentation of small colour images into at most 50
// regions, each painted in one grey level.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Segments a 3-byte image of width x height (bytes 0, 1, 2 read as r, g, b)
// after a Gaussian smoothing with sigma; k sets the merge threshold, minSize
// the smallest region kept. Returns a new buffer of 4 * width * height bytes
// whose first 3 * width * height bytes hold every pixel as three equal bytes:
// region n of count gets n * 255 / count, regions numbered by their root pixel.
// Returns nullptr for a missing source, sizes outside 1 .. 4,000,000 pixels,
// minSize below 1, or k or sigma that is not a finite number.
// REQUIRES: source holds 3 * width * height bytes.
std::unique_ptr<uint8_t[]> SegmentImageGraph(const uint8_t* source, int width, int height,
                                              float k, int minSize, float sigma);

}  // namespace engine
