// Conversions between the platform's images and the plain pixel buffers the
// engine reads, as the recognition run makes them.
//
//   imageByScalingProportionallyToSize()   aspect fit into a canvas
//   convertToRGBData()                     32-bit bitmap to packed 3-byte pixels
//   revertRGBLineRowDataArr()              mirror every row of packed pixels
//   convertFromRGBData()                   packed 3-byte pixels to an image
//   MakeEnginePreview()                    the 960 x 720 preview for the corner search
//   MakeEngineGreyImage()                  the 2048 x 1536 grey image for recognition
//   InkChannelOfRegion()                   the luma, or the channel a coloured card is read in
#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace kit {

inline constexpr int kEnginePreviewCols = 960;
inline constexpr int kEnginePreviewRows = 720;
inline constexpr int kEngineGreyCols = 2048;
inline constexpr int kEngineGreyRows = 1536;

// The image drawn upright (its tag applied) into a canvas of size pixels,
// scaled by min(fx, fy) and centred along the axis with room left; the
// margins stay transparent. nullptr for a null image, a non-positive size or
// a canvas the platform cannot make ("could not scale image" in the log).
platform::ImageRef imageByScalingProportionallyToSize(const platform::Image* image, const platform::Size& size);

// The first three bytes of every pixel of the image's 32-bit bitmap (blue,
// green, red for the drawing contexts' bitmaps), rows from the top, no
// padding; *length := 3 x pixels. Empty (length 0) for a null image.
std::vector<uint8_t> convertToRGBData(const platform::Image* image, int* length);

// Reverses the pixel order of every row of a packed 3-byte image in place;
// each pixel keeps its three bytes in order. Mirroring twice restores it.
// REQUIRES: data holds height x width x 3 bytes. Non-positive sizes do nothing.
void revertRGBLineRowDataArr(uint8_t* data, int height, int width);

// An RGB image of width x height from packed 3-byte pixels read as red,
// green, blue. nullptr for a missing buffer, a non-positive size or too few bytes.
platform::ImageRef convertFromRGBData(const std::vector<uint8_t>& data, int width, int height);

// The corner search's input: the photo aspect-fitted into 960 x 720,
// converted to blue, green, red bytes and every row mirrored (2,073,600
// bytes). Empty for a null image or a canvas that cannot be made.
std::vector<uint8_t> MakeEnginePreview(const platform::Image* photo);

// The recognition's input: the photo's bitmap (tag not applied) stretched
// onto 2048 x 1536 grey pixels, a portrait bitmap first turned a quarter turn
// counterclockwise, every row mirrored (3,145,728 bytes). Empty for a null
// image or a context that cannot be made.
std::vector<uint8_t> MakeEngineGreyImage(const platform::Image* photo);

// The projection a grey image of the photo's region takes: -1 the luma (the
// ordinary grey), 0, 1 or 2 the red, green or blue channel alone, chosen by
// engine::ChooseInkChannel on the middle half of the region (of the photo's
// bitmap, where the card lies) for a card of deep, saturated colour, whose
// print the luma leaves with a third or less of its contrast on white.
// -1 for a bitmap that is not RGB8 or RGBA8 or an empty window.
int InkChannelOfRegion(const platform::Image& photo, const platform::Rect& region);

}  // namespace kit
