// Tests of the fixtures' JPEG and PNG files and of the plane projections.

#include "tests/support/image_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/support/homography.h"

namespace testsupport {
namespace {

// The process id keeps test processes running at the same time from overwriting each other's
// files.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("card_fixture_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

// A smooth ramp, so that JPEG loses little. The largest value used in these tests, for 64 x 48 x
// 3, is 63 * 2 + 47 + 2 * 30 = 233, so no sample wraps past 255.
std::vector<uint8_t> Gradient(int cols, int rows, int channels) {
  std::vector<uint8_t> v(static_cast<size_t>(cols) * rows * channels);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      for (int c = 0; c < channels; ++c) {
        v[(static_cast<size_t>(y) * cols + x) * channels + c] = static_cast<uint8_t>(x * 2 + y + c * 30);
      }
    }
  }
  return v;
}

TEST(ImageFiles, PngRoundTripIsExact) {
  struct Case {
    int channels;
  };
  for (const Case& c : {Case{1}, Case{3}}) {
    SCOPED_TRACE(c.channels);
    std::vector<uint8_t> pixels = Gradient(37, 21, c.channels);
    std::string path = TempPath("round.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, pixels.data(), 37, 21, c.channels, &error)) << error;
    std::vector<uint8_t> rgb;
    int cols = 0, rows = 0;
    ASSERT_TRUE(ReadImage(path, &rgb, &cols, &rows, &error)) << error;
    // Removed before the checks below, so that a failing one leaves no file behind.
    std::remove(path.c_str());
    ASSERT_EQ(37, cols);
    ASSERT_EQ(21, rows);
    for (size_t i = 0; i < static_cast<size_t>(37 * 21); ++i) {
      // ReadImage gives three channels even for a grey file, so there the one written sample is
      // expected in R, G and B alike.
      for (int k = 0; k < 3; ++k) ASSERT_EQ(pixels[i * c.channels + (c.channels == 3 ? k : 0)], rgb[i * 3 + k]);
    }
  }
}

TEST(ImageFiles, JpegFileDecodesToTheSamePixelsAsItsBytes) {
  std::vector<uint8_t> pixels = Gradient(64, 48, 3), bytes, decoded, fromFile;
  int cols = 0, rows = 0;
  ASSERT_TRUE(EncodeJpeg(pixels.data(), 64, 48, 3, 90, &bytes));
  ASSERT_TRUE(DecodeJpeg(bytes.data(), bytes.size(), &decoded, &cols, &rows));
  EXPECT_EQ(64, cols);
  EXPECT_EQ(48, rows);
  double diff = 0;
  for (size_t i = 0; i < pixels.size(); ++i) diff += std::abs(pixels[i] - decoded[i]);
  // JPEG is lossy, so the pixels are held to a mean error below 4 levels per sample instead of
  // equality.
  EXPECT_LT(diff / pixels.size(), 4.0);
  std::string path = TempPath("round.jpg");
  ASSERT_TRUE(WriteFileBytes(path, bytes));
  ASSERT_TRUE(ReadImage(path, &fromFile, &cols, &rows));
  std::remove(path.c_str());
  // Exact equality is right here: both results come from the same bytes through the same decoder.
  EXPECT_EQ(decoded, fromFile);
}

TEST(ImageFiles, BadInputIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The first two match no signature and fail at the end of ReadImage. The truncated files do
  // carry a full signature, so they get as far as libjpeg and libpng and test the error paths
  // there.
  const Case kCases[] = {
      {"empty file", {}},
      {"not an image", {'h', 'e', 'l', 'l', 'o'}},
      {"truncated JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}},
      {"truncated PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string path = TempPath("bad.img");
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    std::vector<uint8_t> rgb;
    int cols = 0, rows = 0;
    std::string error;
    EXPECT_FALSE(ReadImage(path, &rgb, &cols, &rows, &error));
    EXPECT_FALSE(error.empty());
    std::remove(path.c_str());
  }
  std::string error;
  std::vector<uint8_t> rgb;
  int cols = 0, rows = 0;
  // The message has to name the path, so that a missing fixture can be found from the test output.
  EXPECT_FALSE(ReadImage("/nonexistent/photo.jpg", &rgb, &cols, &rows, &error));
  EXPECT_NE(std::string::npos, error.find("/nonexistent/photo.jpg"));
  uint8_t pixel[3] = {1, 2, 3};
  std::vector<uint8_t> out;
  // A zero width, then a channel count that is neither 1 nor 3: both are refused before the
  // library is called. The PNG below is valid and fails only because its directory does not exist.
  EXPECT_FALSE(EncodeJpeg(pixel, 0, 1, 3, 90, &out, &error));
  EXPECT_FALSE(EncodeJpeg(pixel, 1, 1, 2, 90, &out, &error));
  EXPECT_FALSE(WritePng("/nonexistent/dir/x.png", pixel, 1, 1, 3, &error));
}

// Maps the corner pixels of a 1600 x 960 picture onto a skewed quadrilateral and back.
TEST(Homography, MapsTheFourPointsAndInvertsExactly) {
  const double from[8] = {0, 0, 1599, 0, 1599, 959, 0, 959};
  const double to[8] = {543.5, 615.9, 1932.8, 582.2, 1976.7, 1418.8, 549.0, 1464.1};
  Homography h;
  ASSERT_TRUE(HomographyFromQuads(from, to, &h));
  Homography back = h.Inverse();
  for (int i = 0; i < 4; ++i) {
    double u, v, x, y;
    h.Apply(from[2 * i], from[2 * i + 1], &u, &v);
    EXPECT_NEAR(to[2 * i], u, 1e-9);
    EXPECT_NEAR(to[2 * i + 1], v, 1e-9);
    // The inverse is given the computed u and v rather than the values in `to`, so this checks the
    // round trip itself.
    back.Apply(u, v, &x, &y);
    EXPECT_NEAR(from[2 * i], x, 1e-9);
    EXPECT_NEAR(from[2 * i + 1], y, 1e-9);
  }
  // Four points on the line y = x: the elimination meets a vanishing pivot and must report it.
  const double collinear[8] = {0, 0, 1, 1, 2, 2, 3, 3};
  EXPECT_FALSE(HomographyFromQuads(from, collinear, &h));
}

}  // namespace
}  // namespace testsupport
