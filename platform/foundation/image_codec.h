// JPEG and PNG decoding and encoding.
//
// Decoding reads the header first and refuses, before any pixel is decoded,
// an image whose sides or pixel count pass the limits. JPEG images carry
// their EXIF orientation into the image's orientation tag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/image.h"

namespace platform {

struct ImageLimits {
  int maxSide = 30000;                 // pixels on either side
  uint64_t maxPixels = 60ull * 1000 * 1000;  // width x height
};

enum class ImageFormat { kUnknown, kJpeg, kPng };

// The format named by the data's first bytes.
ImageFormat SniffImageFormat(const uint8_t* data, size_t size);

// Reads only the header: sets *width and *height and returns true, or
// returns false (with *error) for data that is no JPEG or PNG.
bool ReadImageHeader(const uint8_t* data, size_t size, int* width, int* height, std::string* error = nullptr);

// Decodes JPEG or PNG data into a grey, RGB or RGBA image of scale 1.
// Returns nullptr for empty, unknown, corrupt or too large data, with a
// short reason in *error when given ("image too large: 100000 x 100000").
ImageRef DecodeImage(const uint8_t* data, size_t size, std::string* error = nullptr, const ImageLimits& limits = {});
ImageRef DecodeImage(const std::vector<uint8_t>& data, std::string* error = nullptr, const ImageLimits& limits = {});

// Reads and decodes an image file.
ImageRef ReadImageFile(const std::filesystem::path& path, std::string* error = nullptr,
                       const ImageLimits& limits = {});

// Encodes the image's pixels (not turned by its tag) as JPEG at `quality`
// in 0..1; a tag other than Up is written as the EXIF orientation. Alpha is
// dropped. Empty for a null image or a failure.
std::vector<uint8_t> EncodeJpeg(const Image* image, double quality);

// How hard a PNG encoder works: the smallest file, or the quickest one (no
// row filters, the fastest compression level) for images made often and
// kept briefly. Both decode to the same pixels.
enum class PngEffort { kSmallest, kQuickest };

// Encodes the image's pixels as PNG (grey, RGB or RGBA kept). Empty for a
// null image or a failure.
std::vector<uint8_t> EncodePng(const Image* image, PngEffort effort = PngEffort::kSmallest);

// Reads a whole file; false when it cannot be read or is larger than maxBytes.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>* out, size_t maxBytes = 256u << 20);

// Writes a whole file atomically (temporary name, then rename).
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace platform
