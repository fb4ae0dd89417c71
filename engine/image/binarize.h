// Page reduction, Gaussian smoothing and illumination normalisation: the stages
// that turn the card page into the small image the gradient binarisation reads.
#pragma once

#include <cstdint>

#include "engine/image/page_geometry.h"

namespace engine {

// trunc(1024 * ln(i + 1)), i = 0 .. 255.
extern const int32_t LogTable[256];

// Largest kernel GaussianKernel can produce (sigma clamped to 200).
inline constexpr int kMaxGaussianTaps = 1201;

// Reduces the page (geometry's sourceCols x sourceRows) by the factor 4 .. 7 that
// brings its longer side nearest 320, keeping the darkest pixel of every block;
// writes factor, reducedCols and reducedRows.
// REQUIRES: dst holds (sourceRows / f) * (sourceCols / f) bytes, f >= 4.
// Returns 1; -5 when a buffer is missing; -1 for a bad page size.
int MinPoolDownscale(PageGeometry* geometry, const uint8_t* page, uint8_t* dst);

// Sets a frame of width w of the reduced page (geometry's reducedCols x
// reducedRows) to 255; nothing when 2w >= cols or 2w >= rows.
// Returns 1; -5 when a buffer is missing.
int WhitenBorder(uint8_t* image, int w, const PageGeometry* geometry);

// Kernel size for sigma: floor(6 min(sigma, 200)) made odd; below 3 for sigma
// too small (or not a number).
int GaussianKernelSize(double sigma);

// Normalised double weights for sigma into weights (offsets -size/2 .. size/2).
// REQUIRES: weights holds GaussianKernelSize(sigma) entries. Returns the size.
int GaussianKernel(double sigma, double* weights);

// The weights in 10-bit fixed point, trunc(1024 w + 0.5).
// REQUIRES: weights holds GaussianKernelSize(sigma) entries. Returns the size.
int IntGaussianKernel(double sigma, int* weights);

// Filters rows then columns with the fixed-point kernel, reflecting at borders.
// REQUIRES: image holds rows * cols bytes; kernel holds size entries, size odd.
// Returns 1; -5 when a buffer is missing; -1 for a bad size.
int SeparableBlur(uint8_t* image, int rows, int cols, const int* kernel, int size);

// Halves the image (rows / 2 x cols / 2) keeping each block's minimum.
// REQUIRES: dst holds (rows / 2) * (cols / 2) bytes; rows, cols >= 2.
int MinPoolHalf(const uint8_t* src, int rows, int cols, uint8_t* dst);

// Enlarges the rows / 2 x cols / 2 image half to rows x cols by 2 x 2 means.
// REQUIRES: dst holds rows * cols bytes; rows, cols >= 2.
int UpsampleHalf(const uint8_t* half, int rows, int cols, uint8_t* dst);

// Gaussian smoothing in place: directly up to 39 taps, through a half-size
// level with sigma / 2 from 40 taps; nothing below 3 taps.
// Returns 1; -5 when image is missing; -1 for a bad size.
int GaussianBlur(uint8_t* image, int rows, int cols, double sigma);

// Log-domain high-pass: offset + gain * (ln p - ln blurred p), clamped to 0 .. 255.
// Returns 1; -5 when image is missing; -1 for a bad size.
int RetinexHighPass(uint8_t* image, int rows, int cols, double sigma, int gain, int offset);

// Illumination normalisation in place: the mean of the stretched high-pass and
// the image smoothed with sigma / 4.
// Returns 1; -5 when image is missing; -1 for a bad size.
int EnhanceRetinex(uint8_t* image, int rows, int cols, double sigma);

}  // namespace engine
