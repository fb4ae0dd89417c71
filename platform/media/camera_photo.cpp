/*
 * Turns one photo file into what a camera would give: JPEG bytes for a still, or a BGRA frame of a
 * chosen size for video. FindCameraPhoto settles the path, and the two picture functions work from
 * that path alone. Nothing is kept between calls, and a file that cannot be read or decoded gives
 * an empty result.
 */
#include "platform/media/camera_photo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/foundation/app_home.h"
#include "platform/foundation/image_codec.h"

namespace platform {
namespace {

bool IsPhotoFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

}  // namespace

std::filesystem::path CameraPhotoDirectory() { return HomeDirectory() / "Camera"; }

std::vector<std::filesystem::path> PhotoFilesNewestFirst(const std::filesystem::path& folder) {
  struct Found {
    std::filesystem::file_time_type time;
    std::filesystem::path path;
  };
  std::vector<Found> found;
  std::error_code ec;
  // With ec passed in, a folder that is missing or cannot be opened gives an empty range, and so
  // an empty list.
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    if (!item.is_regular_file(ec) || !IsPhotoFile(item.path())) continue;
    const auto time = item.last_write_time(ec);
    if (!ec) found.push_back(Found{time, item.path()});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.time != b.time ? a.time > b.time : a.path.filename() > b.path.filename();
  });
  std::vector<std::filesystem::path> out;
  for (Found& f : found) out.push_back(std::move(f.path));
  return out;
}

std::optional<std::filesystem::path> FindCameraPhoto() {
  std::error_code ec;
  if (const char* setting = std::getenv("CARD_CAMERA_PHOTO"); setting && *setting) {
    // A setting that names no regular file is passed over, and the folder is searched instead.
    if (std::filesystem::is_regular_file(setting, ec)) return std::filesystem::path(setting);
  }
  const auto photos = PhotoFilesNewestFirst(CameraPhotoDirectory());
  if (photos.empty()) return std::nullopt;
  return photos.front();
}

std::vector<uint8_t> CameraPhotoJpeg(const std::filesystem::path& photo) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(photo, &bytes)) return {};
  // The bytes decide here, not the name: a PNG named .jpg is still converted.
  const ImageFormat format = SniffImageFormat(bytes.data(), bytes.size());
  if (format == ImageFormat::kJpeg) return bytes;
  if (format != ImageFormat::kPng) return {};
  const ImageRef image = DecodeImage(bytes);
  return image ? EncodeJpeg(image.get(), 0.9) : std::vector<uint8_t>();
}

PixelBuffer CameraPhotoFrame(const std::filesystem::path& photo, int width, int height) {
  const ImageRef image = ReadImageFile(photo);
  if (!image || width <= 0 || height <= 0) return {};
  const PixelBuffer src = image->pixelsAs(PixelFormat::kRGBA8);
  PixelBuffer out = PixelBuffer::Make(width, height, PixelFormat::kBGRA8);
  // Fill: the photo is scaled so that it covers the frame; its middle is kept.
  const double scale = std::max(static_cast<double>(width) / src.width, static_cast<double>(height) / src.height);
  // x0 and y0 are the top left corner of the kept part, in photo pixels. A 1000 x 1000 photo for a
  // 640 x 480 frame has scale 0.64, so x0 is 0 and y0 is (1000 - 750) / 2 = 125: rows 125 to 874
  // are used.
  const double x0 = (src.width - width / scale) / 2;
  const double y0 = (src.height - height / scale) / 2;
  for (int y = 0; y < height; ++y) {
    const int sy = std::clamp(static_cast<int>(y0 + (y + 0.5) / scale), 0, src.height - 1);
    const uint8_t* srcRow = src.row(sy);
    uint8_t* dst = out.row(y);
    for (int x = 0; x < width; ++x) {
      const int sx = std::clamp(static_cast<int>(x0 + (x + 0.5) / scale), 0, src.width - 1);
      const uint8_t* p = srcRow + 4 * sx;
      dst[4 * x + 0] = p[2];
      dst[4 * x + 1] = p[1];
      dst[4 * x + 2] = p[0];
      dst[4 * x + 3] = p[3];
    }
  }
  return out;
}

}  // namespace platform
