// Whole-image operations on the engine's 8-bit images, fixed-point trigonometry,
// an integer square root, a line plotter and two small matrix helpers.
//
// Grey images are row-major without padding; pixel (x, y) is byte y * cols + x.
// Binary images hold 0 (ink, edge) and 255 (paper). Argument order differs
// between operations on purpose: read each declaration.
//
// Operations that return int give 1 on success, -5 for a missing buffer and -1
// for a size that cannot describe an image. None of them keeps state.
#pragma once

#include <cstdint>

namespace engine {

// trunc(65536 * cos(i * 0.5 degree)), i = 0 .. 180.
extern const int32_t CosineTable[181];

// Quarter turn to the left in place; afterwards the image has cols rows and rows
// columns and out(i, j) = in(j, cols - 1 - i).
// REQUIRES: image holds rows * cols bytes.
int RotateImage90(uint8_t* image, int rows, int cols);

// Sorts values[first .. last] (both inclusive) ascending in place.
void SortBytes(uint8_t* values, int first, int last);

// 3 x 3 median of rows 2 .. rows - 3 and columns 2 .. cols - 3, read from a copy.
// REQUIRES: image holds rows * cols bytes.
int MedianFilter3x3(uint8_t* image, int cols, int rows);

// Fills lone 255 pixels among ink and clears lone non-255 pixels of a binary image.
// REQUIRES: image holds rows * cols bytes.
int RemoveSpeckles(uint8_t* image, int cols, int rows);

// Histogram stretch: the lowFraction darkest pixels become 0, the highFraction
// brightest 255, the levels between are spread linearly.
// REQUIRES: image holds rows * cols bytes.
int StretchContrast(uint8_t* image, int rows, int cols, double lowFraction, double highFraction);

// The two levels of StretchContrast: the level at which the lowFraction
// darkest pixels end (lo) and the one at which the highFraction brightest
// begin (hi). REQUIRES: image holds rows * cols bytes.
int StretchLevels(const uint8_t* image, int rows, int cols, double lowFraction, double highFraction, int* lo,
                  int* hi);

// Maps lo and below to 0, hi and above to 255 and the levels between linearly.
// REQUIRES: image holds rows * cols bytes.
int StretchBetween(uint8_t* image, int rows, int cols, int lo, int hi);

// The level map of StretchBetween: map[p] for every level p.
// REQUIRES: map holds 256 bytes.
void StretchMap(int lo, int hi, uint8_t* map);

// Colour (3 bytes per pixel, weights 117, 601, 306 / 1024) to grey, in place;
// the grey image takes the first rows * cols bytes.
// REQUIRES: image holds rows * cols * 3 bytes.
int ConvertBgrToGray(uint8_t* image, int rows, int cols);

// Fills the rows x cols image dst by repeating the pixels of a rows/2 x cols/2 src.
// REQUIRES: dst holds rows * cols bytes; src holds the half-size image.
// Returns -1 for odd rows or cols (no rows/2 x cols/2 source covers them).
int Upsample2x(const uint8_t* src, int rows, int cols, uint8_t* dst);

// Fills the rows x cols image dst with every second pixel of every second row of
// a 2 rows x 2 cols src.
// REQUIRES: dst holds rows * cols bytes; src holds 4 * rows * cols bytes.
int Downsample2x(const uint8_t* src, int rows, int cols, uint8_t* dst);

// Binarises in place against the mean of a 101 x 101 window (minus 5).
// REQUIRES: image holds rows * cols bytes.
int AdaptiveThreshold(uint8_t* image, int rows, int cols);

// Integer square root by Newton iteration; may exceed the floor by one.
uint16_t IntSqrt(uint32_t value);

// Sine and cosine of an angle in half degrees, in 16.16 fixed point; 0 for
// angles beyond +-360.
int32_t FixedSin(int angle);
int32_t FixedCos(int angle);

// Writes value into the 4-connected line (x0, y0) .. (x1, y1), both ends included.
// REQUIRES: every point of the line lies inside the image of row stride cols.
void DrawLine(uint8_t value, uint8_t* image, int cols, int x0, int y0, int x1, int y1);

// Inverts the n x n matrix (n row pointers) in place by Gauss-Jordan elimination
// with full pivoting. Returns 1, 0 when a pivot vanished (the content is then not
// an inverse), -5 for a missing matrix, -1 for n outside 1 .. 10.
int InvertMatrix(double** matrix, int n);

// Returns a new rowsA x colsB matrix A x B (rows allocated separately; release it
// with FreeMatrix), or nullptr for a missing operand or a non-positive size.
double** MultiplyMatrix(double** a, int rowsA, int colsA, double** b, int colsB);

// Releases a matrix returned by MultiplyMatrix. Accepts nullptr.
void FreeMatrix(double** matrix, int rows);

}  // namespace engine
