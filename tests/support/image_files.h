// JPEG and PNG files for the test fixtures (libjpeg-turbo and libpng).
//
// Pixels are 8-bit, row-major without padding; `channels` is 1 (grey) or 3
// (R, G, B). Every function returns false with a message in *error (when
// error is not null) on bad input or a failed file operation; none throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// REQUIRES: pixels holds cols * rows * channels bytes; quality 1..100.
bool EncodeJpeg(const uint8_t* pixels, int cols, int rows, int channels, int quality,
                std::vector<uint8_t>* out, std::string* error = nullptr);
// Decodes a JPEG held in memory to R, G, B bytes.
bool DecodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>* rgb, int* cols, int* rows,
                std::string* error = nullptr);

bool WriteJpeg(const std::string& path, const uint8_t* pixels, int cols, int rows, int channels, int quality,
               std::string* error = nullptr);
bool WritePng(const std::string& path, const uint8_t* pixels, int cols, int rows, int channels,
              std::string* error = nullptr);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error = nullptr);

// Reads a JPEG or PNG file (told apart by its signature) as R, G, B bytes.
bool ReadImage(const std::string& path, std::vector<uint8_t>* rgb, int* cols, int* rows,
               std::string* error = nullptr);

}  // namespace testsupport
