// A developer's dump of an image's bitmap.
//
// Notes:
//  1. The layout flags are those of the bitmap's pixel format: RGBA as the
//     drawing contexts make it (alpha last, premultiplied, 0x1), BGRA
//     (alpha first, premultiplied, 32-bit little-endian, 0x2002), RGB and
//     grey without alpha (0x0).
#include "kit/image_dump.h"

#include <cstdio>
#include <string>

#include "platform/foundation/debug_log.h"

namespace kit::globalFunction {

namespace {

uint32_t BitmapInfo(platform::PixelFormat format) {
  switch (format) {
    case platform::PixelFormat::kRGBA8: return 0x1;
    case platform::PixelFormat::kBGRA8: return 0x2002;
    default: return 0x0;
  }
}

const char* YesNo(bool value) { return value ? "YES" : "NO"; }

}  // namespace

void imageDump(const platform::Image* image) {
  if (image == nullptr) return;
  const platform::PixelBuffer& bitmap = image->bitmap();
  const int bytes = platform::BytesPerPixel(bitmap.format);
  const uint32_t info = BitmapInfo(bitmap.format);
  const char* space = bitmap.format == platform::PixelFormat::kGrey8 ? "DeviceGray" : "DeviceRGB";
  platform::DebugLogf(
      "\nCGImageGetHeight: %d\nCGImageGetWidth:  %d\nCGImageGetColorSpace: %s\nCGImageGetBitsPerPixel:     %d\n"
      "CGImageGetBitsPerComponent: %d\nCGImageGetBytesPerRow:      %d\nCGImageGetBitmapInfo: 0x%.8X\n"
      "  kCGBitmapAlphaInfoMask     = %s\n  kCGBitmapFloatComponents   = %s\n  kCGBitmapByteOrderMask     = %s\n"
      "  kCGBitmapByteOrderDefault  = %s\n  kCGBitmapByteOrder16Little = %s\n  kCGBitmapByteOrder32Little = %s\n"
      "  kCGBitmapByteOrder16Big    = %s\n  kCGBitmapByteOrder32Big    = %s\n",
      bitmap.height, bitmap.width, space, bytes * 8, 8, static_cast<int>(bitmap.bytesPerRow), info,
      YesNo(info & 0x1F), YesNo(info & 0x100), YesNo(info & 0x7000), YesNo(false), YesNo(info & 0x1000),
      YesNo(info & 0x2000), YesNo(info & 0x3000), YesNo(info & 0x4000));
  std::string out = "Pixel Data:\n";
  char hex[4];
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* row = bitmap.row(y);
    for (int x = 0; x < bitmap.width; ++x) {
      if (x > 0) out += ", ";
      out += '(';
      for (int k = 0; k < bytes; ++k) {
        if (k > 0) out += ',';
        std::snprintf(hex, sizeof hex, "%.2X", row[x * bytes + k]);
        out += hex;
      }
      out += ')';
    }
    out += '\n';
  }
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace kit::globalFunction
