/*
 * Checks JPEG and PNG coding by encoding generated gradients and decoding them again, and by
 * feeding the decoder damaged or oversized data. JPEG is compared within a tolerance because it is
 * lossy, PNG byte for byte. Hand-built PNG chunks make it possible to claim any size without
 * holding pixels. Failures are expected as a null image plus an error text, not as an exception.
 */
#include "platform/foundation/image_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

ImageRef Gradient(int w, int h, PixelFormat format) {
  PixelBuffer b = PixelBuffer::Make(w, h, format);
  const int bpp = BytesPerPixel(format);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.row(y) + x * bpp;
      // Channels differ by 10, so swapped channels would show. The largest test size, 64 x 48 in
      // RGB, peaks at 126 + 47 + 20 = 193 and does not wrap; larger images would.
      for (int i = 0; i < bpp; ++i) p[i] = static_cast<uint8_t>(x * 2 + y + i * 10);
      // Four-channel images are made opaque, so alpha cannot affect the colours compared.
      if (bpp == 4) p[3] = 255;
    }
  }
  return Image::Make(std::move(b));
}

// Appends one PNG chunk: length, four-letter type, data, checksum. type must point to at least
// four characters.
void AppendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  uint32_t n = static_cast<uint32_t>(data.size());
  // PNG numbers are stored high byte first: 100000 is written as 00 01 86 A0.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(n >> s));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  // The checksum covers the type and the data but not the length, which is why those two are
  // gathered in body first.
  uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(crc >> s));
}

// A PNG whose header claims w x h and which carries no pixel data at all.
std::vector<uint8_t> PngHeaderOnly(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {w, h}) {
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<uint8_t>(v >> s));
  }
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  AppendChunk(png, "IHDR", ihdr);
  AppendChunk(png, "IEND", {});
  return png;
}

TEST(ImageCodecTest, JpegRoundTripKeepsSizeAndColoursClosely) {
  ImageRef src = Gradient(64, 48, PixelFormat::kRGB8);
  std::vector<uint8_t> jpeg = EncodeJpeg(src.get(), 0.95);
  ASSERT_FALSE(jpeg.empty());
  EXPECT_EQ(SniffImageFormat(jpeg.data(), jpeg.size()), ImageFormat::kJpeg);
  ImageRef back = DecodeImage(jpeg);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->pixelWidth(), 64);
  ASSERT_EQ(back->pixelHeight(), 48);
  EXPECT_EQ(back->orientation(), ImageOrientation::kUp);
  // Both sides are converted to one format so that the same index means the same channel of the
  // same pixel.
  PixelBuffer a = src->pixelsAs(PixelFormat::kRGB8), b = back->pixelsAs(PixelFormat::kRGB8);
  long total = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) total += std::abs(a.pixels[i] - b.pixels[i]);
  // The mean difference per channel value must stay below 6 out of 255.
  EXPECT_LT(static_cast<double>(total) / a.pixels.size(), 6.0);
}

TEST(ImageCodecTest, JpegCarriesTheOrientationTag) {
  ImageRef src = Gradient(16, 8, PixelFormat::kGrey8)->withScale(1, ImageOrientation::kRight);
  ImageRef back = DecodeImage(EncodeJpeg(src.get(), 0.5));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->orientation(), ImageOrientation::kRight);
  EXPECT_EQ(back->bitmap().format, PixelFormat::kGrey8);
  // The stored bitmap is still 16 x 8; the sideways tag swaps the sides of the reported size.
  EXPECT_EQ(back->size(), (Size{8, 16}));
}

TEST(ImageCodecTest, PngRoundTripIsExact) {
  // Effort may change the file's length, but the pixels that come back must be identical.
  for (PngEffort effort : {PngEffort::kSmallest, PngEffort::kQuickest}) {
    for (PixelFormat f : {PixelFormat::kGrey8, PixelFormat::kRGB8, PixelFormat::kRGBA8}) {
      ImageRef src = Gradient(33, 17, f);
      ImageRef back = DecodeImage(EncodePng(src.get(), effort));
      ASSERT_TRUE(back);
      EXPECT_EQ(back->bitmap().format, f);
      EXPECT_EQ(back->bitmap().pixels, src->bitmap().pixels);
    }
  }
}

TEST(ImageCodecTest, OversizedPngIsRefusedFromItsHeader) {
  // At four bytes a pixel this claims 40 GB, so the decoder has to refuse before it allocates.
  // Reading the header alone still succeeds.
  std::vector<uint8_t> png = PngHeaderOnly(100000, 100000);
  int w = 0, h = 0;
  ASSERT_TRUE(ReadImageHeader(png.data(), png.size(), &w, &h));
  EXPECT_EQ(w, 100000);
  std::string error;
  EXPECT_EQ(DecodeImage(png, &error), nullptr);
  EXPECT_EQ(error, "image too large: 100000 x 100000");
}

TEST(ImageCodecTest, BadDataGivesAClearError) {
  struct Case {
    std::vector<uint8_t> data;
    const char* error_start;
  };
  std::vector<uint8_t> truncated_png = EncodePng(Gradient(20, 20, PixelFormat::kRGB8).get());
  // Half the file keeps the signature, so it is recognised as PNG and fails later, in decoding.
  truncated_png.resize(truncated_png.size() / 2);
  // A JPEG start marker and an APP0 marker, cut off inside the segment's two-byte length.
  std::vector<uint8_t> truncated_jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
  const Case kCases[] = {
      {{}, "no image data"},
      {{'G', 'I', 'F', '8', '9', 'a'}, "not a JPEG or PNG image"},
      {truncated_png, "corrupt PNG"},
      {truncated_jpeg, "corrupt JPEG"},
      {PngHeaderOnly(10, 10), "corrupt PNG"},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_EQ(DecodeImage(c.data, &error), nullptr);
    // rfind with position 0 can match only at the start, so this compares the prefix and leaves
    // the rest of the message free.
    EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << error;
  }
}

TEST(ImageCodecTest, PointSizeFollowsScaleAndSidewaysTags) {
  ImageRef img = Gradient(40, 20, PixelFormat::kRGBA8);
  EXPECT_EQ(img->size(), (Size{40, 20}));
  EXPECT_EQ(img->withScale(2, ImageOrientation::kUp)->size(), (Size{20, 10}));
  // 40 x 20 pixels at scale 2 are 20 x 10 points, and the sideways tag turns them into 10 x 20.
  EXPECT_EQ(img->withScale(2, ImageOrientation::kLeft)->size(), (Size{10, 20}));
}

}  // namespace
}  // namespace platform
