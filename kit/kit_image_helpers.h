// The kit's image helpers: drawing an image fitted into a rectangle of a
// bitmap context, a low-quality JPEG round trip, a landscape thumbnail,
// field images made from the run screen's PNG data and a composite of two,
// and the standard sizes of avatars and card images.
//
// Class operations of `globalFunction` (a namespace here).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image.h"

namespace kit::globalFunction {

// Draws the image's bitmap into `rect` (top-left origin) of the context,
// scaled to fit by the smaller of the two ratios, centred horizontally, its
// top at the rectangle's top. Nothing for a null context or image.
void DrawImageInCtx(platform::BitmapContext* context, const platform::Rect& rect, const platform::Image* image);

// The image encoded as JPEG at quality 0.1 and decoded again; nullptr for
// nullptr.
platform::ImageRef convert2JPG(const platform::Image* image);

// A 320 x 240 landscape thumbnail of an image tagged Up that is taller than
// wide (a portrait bitmap turned a quarter turn); otherwise the image itself.
platform::ImageRef convert2LandscapeMode(const platform::ImageRef& image);

// The field image decoded from PNG or JPEG data, at scale 1, tagged
// RightMirrored when narrower than high, else DownMirrored (its rows are
// stored mirrored). nullptr for empty data or data that is no image.
platform::ImageRef convertDate2Image(const std::vector<uint8_t>& data);

// Two field images side by side on white, upright, each vertically centred,
// 30 pixels apart: (wA + wB + 30) x max(hA, hB). nullptr unless both decode.
platform::ImageRef convertDate2ImageAndData(const std::vector<uint8_t>& dataA, const std::vector<uint8_t>& dataB);

// 110 x 110 and 640 x 384 redraws (the latter optionally turning a portrait
// picture on its side).
platform::ImageRef resize2StandardSocialAvatar(const platform::Image* image);
platform::ImageRef resizeImage(const platform::Image* image, bool needRotate);

}  // namespace kit::globalFunction
