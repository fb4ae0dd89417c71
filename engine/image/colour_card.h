// Colour card enhancement: the straightened, contrast-stretched picture of the
// card the kit shows, with a light card's background whitened.
//
// Within these operations a 3-byte pixel's colour is read as red = byte 2,
// green = byte 1, blue = byte 0, except the input of EnhanceCardImage, whose
// byte 0 is read as red; its output hands the bytes back exchanged.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/process_state.h"

namespace engine {

// 1 / (exp((i - 255) * 0.125) + 1) for i = 0 .. 510.
extern const std::array<float, 511> SigmoidTable;

// Replaces the start of image (rows x cols x 3) by the card warped from corners
// to trunc(cols * 0.6) rows x cols pixels, contrast-stretched and, for a light
// card on a plain background, whitened around the print.
// REQUIRES: image holds rows x cols x 3 bytes.
// Returns 1; -5 for a missing image or corners; -1 (image unchanged) when the
// output would not fit (trunc(cols * 0.6) > rows), its height or cols is odd or
// below 16, or the corners give no usable warp.
int EnhanceCardImage(uint8_t* image, int rows, int cols, const cardCornerPoints* corners);

// Per pixel: value = channel maximum, saturation = max(1, d * 256 / value)
// (0 for black), hue in degrees x 256 (0 .. 92,159; 15,360 for greys).
// REQUIRES: hue and saturation hold rows x cols ints, value rows x cols bytes.
// Returns 1; -5 for a missing buffer; -1 for a bad size.
int RgbToHsv(const uint8_t* image, int rows, int cols, int* hue, int* saturation,
             uint8_t* value);

// The inverse; hue and saturation -1 with value 255 give white.
// REQUIRES: as RgbToHsv; image holds rows x cols x 3 bytes.
// Returns 1; -5 for a missing buffer; -1 for a bad size.
int HsvToRgb(uint8_t* image, int rows, int cols, const int* hue, const int* saturation,
             const uint8_t* value);

// Soft threshold in place at 80 % of the 201 x 201 local mean.
// REQUIRES: image holds rows x cols bytes. Returns 1; -5 missing; -1 bad size.
int SigmoidContrast(uint8_t* image, int rows, int cols);

// 2 x 2 box mean in place; dark interior pixels are deepened by 5 %.
// REQUIRES: plane holds rows x cols bytes. Returns 1; -5 missing; -1 bad size.
int SmoothDarkPixels(uint8_t* plane, int rows, int cols);

}  // namespace engine
