// The part of a photo the engine's images are made from, so that a card
// lying small in a large photo of any shape keeps its resolution.
//
//   CardRegionInPhoto()         the photo region around the card found in the preview
//   CornersSpanPreview()        whether found corners are only the preview's frame
//   MakeEnginePreviewOfRegion() the 960 x 720 preview of a region
//   MakeEngineGreyImageOfRegion() the 2048 x 1536 grey image of the same region
//
// The engine scales the preview's corners onto its grey image by one factor,
// so both must show the same 4:3 region. Where a region runs past the photo,
// the photo's border pixels are repeated (no dark bars for the corner search).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/process_state.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace kit {

// Share of the region's width the card is given when it is cut out: about
// what a card takes in a photo framed for it.
inline constexpr double kCardShareOfRegion = 0.72;
// A 4:3 photo whose card already spans this share of its width is used whole.
inline constexpr double kWholePhotoCardShare = 0.55;

// The region (photo pixels, upright image) to hand the engine, given the
// corners the corner search found in the photo's MakeEnginePreview (rows
// mirrored). The region is 4:3, centred on the card, the card spanning about
// kCardShareOfRegion of it, shifted to lie inside the photo where it fits.
// *whole := true when the photo should be used whole instead: a 4:3 photo
// whose card already spans kWholePhotoCardShare of its width. With no
// corners (nullptr), the whole photo widened to 4:3 about its centre,
// *whole := whether it is 4:3 already.
// REQUIRES: photo has a positive size and orientation Up (its bitmap is
// what the preview shows).
platform::Rect CardRegionInPhoto(const platform::Image& photo, const engine::cardCornerPoints* corners, bool* whole);

// Whether corners found on a 960 x 720 preview are its own frame (within a
// pixel): the corner search's answer when it sees no card edge inside.
bool CornersSpanPreview(const engine::cardCornerPoints& corners);

// The region scaled onto 960 x 720 (area-averaged when shrinking, bilinear
// when enlarging), blue, green, red bytes, every row mirrored (as
// MakeEnginePreview). Empty for an empty region.
std::vector<uint8_t> MakeEnginePreviewOfRegion(const platform::Image& photo, const platform::Rect& region);

// The same region scaled onto 2048 x 1536 grey pixels, every row mirrored
// (as MakeEngineGreyImage). Empty for an empty region.
std::vector<uint8_t> MakeEngineGreyImageOfRegion(const platform::Image& photo, const platform::Rect& region);

}  // namespace kit
