// card_recognition_framing.cpp: the photo's framing for the engine.

#include "cli/lib/card_recognition_framing.h"

#include "cli/lib/blank_preview.h"
#include "cli/lib/photo_input.h"
#include "engine/image/card_corners.h"
#include "kit/card_region.h"
#include "kit/image_conversions.h"

namespace cardscan {

namespace {

Corners FindCorners(const std::vector<uint8_t>& preview, engine::cardCornerPoints* corners, int* result) {
  int rows = kit::kEnginePreviewRows;
  int cols = kit::kEnginePreviewCols;
  *result = engine::DetectCardCorners(preview.data(), &rows, &cols, corners);
  if (*result != 1) return Corners::kNone;
  return kit::CornersSpanPreview(*corners) ? Corners::kFrame : Corners::kCard;
}

// widened: a photo not 4:3 is widened to 4:3 with its border repeated, which
// the preview shows as the aspect fit does, without its dark bars. A card
// small in the photo, or a photo not 4:3, is then cut out around the card, so
// that it keeps its resolution and the preview's corners fall where the grey
// image has the card.
CardFraming FrameImageOnce(const platform::ImageRef& image, bool widened) {
  const platform::Image& photo = *image;
  CardFraming framing;
  framing.source = image;
  const bool upright = photo.orientation() == platform::ImageOrientation::kUp && photo.pixelWidth() > 0;
  bool whole = true;
  const platform::Rect full = upright ? kit::CardRegionInPhoto(photo, nullptr, &whole) : platform::Rect{};
  framing.preview =
      whole || !widened ? kit::MakeEnginePreview(&photo) : kit::MakeEnginePreviewOfRegion(photo, full);
  if (framing.preview.empty()) return framing;
  engine::cardCornerPoints& corners = framing.corners;
  framing.found = FindCorners(framing.preview, &corners, &framing.searchResult);
  if (!upright) return framing;
  const bool card = framing.found == Corners::kCard;
  platform::Rect region = kit::CardRegionInPhoto(photo, card ? &corners : nullptr, &whole);
  if (whole) return framing;
  if (card) {
    framing.preview = kit::MakeEnginePreviewOfRegion(photo, region);
    framing.found = framing.preview.empty() ? Corners::kNone
                                            : FindCorners(framing.preview, &corners, &framing.searchResult);
    if (framing.found != Corners::kCard) {
      // Not found again in the cut-out: the whole photo, where it was found.
      region = full;
      framing.preview = kit::MakeEnginePreviewOfRegion(photo, region);
      framing.found = framing.preview.empty() ? Corners::kNone
                                            : FindCorners(framing.preview, &corners, &framing.searchResult);
    }
  } else if (widened) {
    region = full;
  }
  framing.whole = false;
  framing.region = region;
  return framing;
}

CardFraming FrameImage(const platform::ImageRef& image, bool widened) {
  CardFraming framing = FrameImageOnce(image, widened);
  framing.converted = !framing.preview.empty();
  // Every preview kept was the one searched last (an empty one is no input).
  framing.searchedLast = framing.converted;
  return framing;
}

}  // namespace

CardFraming FrameCardPhoto(const platform::ImageRef& photo) {
  CardFraming first = FrameImage(photo, false);
  if (first.found == Corners::kCard) return first;
  if (PreviewBlockSpread(first.preview, kit::kEnginePreviewCols, kit::kEnginePreviewRows) <= kBlankPreviewSpread) {
    // A bare surface: no other framing or the recognition could find more.
    first.blank = true;
    return first;
  }
  if (photo->orientation() != platform::ImageOrientation::kUp) return first;
  const platform::ImageRef turned = QuarterTurnClockwise(*photo);
  for (bool widened : {false, true}) {
    if (widened) {
      CardFraming framing = FrameImage(photo, true);
      if (framing.found == Corners::kCard) return framing;
    }
    CardFraming framing = FrameImage(turned, widened);
    if (framing.found == Corners::kCard) return framing;
  }
  // No card edges anywhere: the photo as it is, as the search saw it; the
  // engine has searched other previews since.
  first.searchedLast = false;
  return first;
}

std::vector<uint8_t> MakeFramedGreyImage(const CardFraming& framing) {
  if (!framing.converted || framing.source == nullptr) return {};
  return framing.whole ? kit::MakeEngineGreyImage(framing.source.get())
                       : kit::MakeEngineGreyImageOfRegion(*framing.source, framing.region);
}

}  // namespace cardscan
