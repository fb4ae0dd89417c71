// card_recognition_framing.cpp: the photo's framing for the engine.
//
//   CardFraming FrameCardPhoto()      the searches in order, the first card found
//   std::vector<uint8_t> MakeFramedGreyImage()  the grey image of a framing
//   (file-local) FrameImage(), FrameCut(), FrameCentreCut(), FrameOffCentreParts(), AlongFrame()

#include "cli/lib/card_recognition_framing.h"

#include <algorithm>

#include "cli/lib/blank_preview.h"
#include "cli/lib/photo_input.h"
#include "engine/image/card_corners.h"
#include "kit/card_region.h"
#include "kit/image_conversions.h"

namespace cardscan {

namespace {

// Share of the frame's (the largest 4:3 part's) width and height each
// off-centre part takes.
constexpr double kOffCentrePart = 2.0 / 3.0;
// Preview pixels a corner found in an off-centre part must lie in from the
// part's edge.
constexpr float kCutCornerMargin = 4.0f;
// Preview pixels from the border within which a found side lies along it.
constexpr float kFrameSideMargin = 3.0f;

Corners FindCorners(const std::vector<uint8_t>& preview, engine::cardCornerPoints* corners, int* result) {
  int rows = kit::kEnginePreviewRows;
  int cols = kit::kEnginePreviewCols;
  *result = engine::DetectCardCorners(preview.data(), &rows, &cols, corners);
  if (*result != 1) return Corners::kNone;
  return kit::CornersSpanPreview(*corners) ? Corners::kFrame : Corners::kCard;
}

// Whether a side of the found quadrilateral lies along the preview's border
// (both its ends within kFrameSideMargin of the same edge): the corner
// search's card running past the frame, which on a photo of a card standing
// across the frame may be the frame, or a stretch of table, closed by one of
// the card's sides.
bool AlongFrame(const engine::cardCornerPoints& corners) {
  const float* v = corners.v;
  const float right = kit::kEnginePreviewCols - kFrameSideMargin;
  const float bottom = kit::kEnginePreviewRows - kFrameSideMargin;
  int sides = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const float xa = v[2 * i], ya = v[2 * i + 1], xb = v[2 * j], yb = v[2 * j + 1];
    const bool along = (xa <= kFrameSideMargin && xb <= kFrameSideMargin) || (xa >= right && xb >= right) ||
                       (ya <= kFrameSideMargin && yb <= kFrameSideMargin) || (ya >= bottom && yb >= bottom);
    sides += along ? 1 : 0;
  }
  return sides >= 1;
}

// Whether every corner lies kCutCornerMargin or more inside the preview.
bool CornersInsidePreview(const engine::cardCornerPoints& corners) {
  for (int i = 0; i < 4; ++i) {
    const float x = corners.v[2 * i];
    const float y = corners.v[2 * i + 1];
    if (!(x >= kCutCornerMargin && x <= kit::kEnginePreviewCols - kCutCornerMargin && y >= kCutCornerMargin &&
          y <= kit::kEnginePreviewRows - kCutCornerMargin)) {
      return false;
    }
  }
  return true;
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
    std::vector<uint8_t> searched = std::move(framing.preview);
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
    if (framing.found != Corners::kCard && !widened) {
      // Lost in both: the preview it was found on, searched again so the
      // engine holds its corners. That preview shows the photo as `full`
      // does (the same fit about the centre), only its bars are dark.
      framing.preview = std::move(searched);
      framing.found = FindCorners(framing.preview, &corners, &framing.searchResult);
      framing.lostInCut = framing.found == Corners::kCard;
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

// A card found within `cut` (photo pixels, 4:3, inside the photo or run past
// it, where the photo's border is repeated), cut out around as in the whole
// photo. cornersInside: a card is taken only with every corner inside the
// cut's preview, kCutCornerMargin preview pixels in from its edge (a corner
// on the edge may be the cut's own edge, not the card's). Empty preview when
// the photo is not upright.
CardFraming FrameCut(const platform::ImageRef& image, const platform::Rect& cut, bool cornersInside) {
  const platform::Image& photo = *image;
  CardFraming framing;
  framing.source = image;
  if (photo.orientation() != platform::ImageOrientation::kUp) return framing;
  framing.preview = kit::MakeEnginePreviewOfRegion(photo, cut);
  if (framing.preview.empty()) return framing;
  engine::cardCornerPoints& corners = framing.corners;
  framing.found = FindCorners(framing.preview, &corners, &framing.searchResult);
  if (framing.found != Corners::kCard) return framing;
  if (cornersInside && !CornersInsidePreview(corners)) {
    framing.found = Corners::kNone;
    return framing;
  }
  framing.whole = false;
  framing.region = cut;
  // The corners as the whole photo's preview (aspect-fitted, rows mirrored)
  // shows them, for the cut-out around the card.
  const double w = photo.pixelWidth();
  const double h = photo.pixelHeight();
  const double cutScale = kit::kEnginePreviewCols / cut.size.width;
  const double fit = std::min(kit::kEnginePreviewCols / w, kit::kEnginePreviewRows / h);
  const double x0 = (kit::kEnginePreviewCols - w * fit) / 2;
  const double y0 = (kit::kEnginePreviewRows - h * fit) / 2;
  engine::cardCornerPoints inPhoto = corners;
  for (int i = 0; i < 4; ++i) {
    const double x = cut.origin.x + (kit::kEnginePreviewCols - corners.v[2 * i]) / cutScale;
    const double y = cut.origin.y + corners.v[2 * i + 1] / cutScale;
    inPhoto.v[2 * i] = static_cast<float>(kit::kEnginePreviewCols - x0 - x * fit);
    inPhoto.v[2 * i + 1] = static_cast<float>(y0 + y * fit);
  }
  bool whole = true;
  const platform::Rect region = kit::CardRegionInPhoto(photo, &inPhoto, &whole);
  if (whole) return framing;
  std::vector<uint8_t> preview = kit::MakeEnginePreviewOfRegion(photo, region);
  const engine::cardCornerPoints inCut = corners;
  const int inCutResult = framing.searchResult;
  if (!preview.empty() && FindCorners(preview, &corners, &framing.searchResult) == Corners::kCard) {
    framing.preview = std::move(preview);
    framing.region = region;
    return framing;
  }
  // Not found again in the cut-out: the cut, where it was found.
  corners = inCut;
  framing.searchResult = inCutResult;
  return framing;
}

// The largest 4:3 part of a photo that is not 4:3, about its centre: cut
// rather than widened, it shows a card lying small in a square or tall photo
// larger, with neither bars nor repeated border beside it, whose long straight
// edges outvote the card's own sides in the corner search. A card found there
// is cut out around as in the whole photo; empty preview when the photo is 4:3.
CardFraming FrameCentreCut(const platform::ImageRef& image) {
  const platform::Image& photo = *image;
  const double w = photo.pixelWidth();
  const double h = photo.pixelHeight();
  const double cutW = std::min(w, h * 4 / 3);
  const double cutH = cutW * 3 / 4;
  if (!(cutH < h - 1 || cutW < w - 1)) {
    CardFraming none;
    none.source = image;
    return none;
  }
  return FrameCut(image, platform::Rect{{(w - cutW) / 2, (h - cutH) / 2}, {cutW, cutH}}, false);
}

// The eight 4:3 parts of a photo reaching its corners and the middles of its
// sides, each kOffCentrePart of the largest 4:3 part's size: a card lying off
// the middle of the frame fills one of them about as a card aimed at fills a
// preview. A card is taken only with every corner inside the part (FrameCut);
// the first part (sides' middles, then corners) holding one wins.
CardFraming FrameOffCentreParts(const platform::ImageRef& image) {
  const platform::Image& photo = *image;
  const double w = photo.pixelWidth();
  const double h = photo.pixelHeight();
  const double partW = std::min(w, h * 4 / 3) * kOffCentrePart;
  const double partH = partW * 3 / 4;
  // Each part's place along an axis: 0 at the start, 1/2 centred, 1 at the end.
  constexpr double kPlaces[8][2] = {{0, 0.5}, {1, 0.5}, {0.5, 0}, {0.5, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
  CardFraming last;
  last.source = image;
  for (const auto& place : kPlaces) {
    const platform::Rect part{{(w - partW) * place[0], (h - partH) * place[1]}, {partW, partH}};
    last = FrameCut(image, part, true);
    if (last.found == Corners::kCard) return last;
  }
  return last;
}
}  // namespace

CardFraming FrameCardPhoto(const platform::ImageRef& photo) {
  CardFraming first = FrameImage(photo, false);
  if (first.found == Corners::kCard && !AlongFrame(first.corners) && !first.lostInCut) return first;
  if (first.found != Corners::kCard &&
      PreviewBlockSpread(first.preview, kit::kEnginePreviewCols, kit::kEnginePreviewRows) <= kBlankPreviewSpread) {
    // A bare surface: no other framing or the recognition could find more.
    first.blank = true;
    return first;
  }
  if (photo->orientation() != platform::ImageOrientation::kUp) return first;
  // A card found along the frame, or lost in its cut-out, is kept in
  // reserve while the other framings look for one lying inside it (see the
  // header).
  CardFraming reserve;
  const auto take = [&reserve](const CardFraming& framing) {
    if (framing.found != Corners::kCard) return false;
    if (!AlongFrame(framing.corners) && !framing.lostInCut) return true;
    if (reserve.found != Corners::kCard) reserve = framing;
    return false;
  };
  take(first);
  const platform::ImageRef turned = QuarterTurnClockwise(*photo);
  for (bool widened : {false, true}) {
    if (widened) {
      CardFraming framing = FrameImage(photo, true);
      if (take(framing)) return framing;
    }
    CardFraming framing = FrameImage(turned, widened);
    if (take(framing)) return framing;
  }
  CardFraming cut = FrameCentreCut(photo);
  cut.converted = cut.searchedLast = !cut.preview.empty();
  if (take(cut)) return cut;
  CardFraming part = FrameOffCentreParts(photo);
  part.converted = part.searchedLast = !part.preview.empty();
  if (take(part)) return part;
  // The same cuts of the photo turned a quarter turn: a card standing
  // upright small in the frame is a card only when turned, and too small to
  // be found on the whole turned photo.
  for (bool parts : {false, true}) {
    CardFraming cutTurned = parts ? FrameOffCentreParts(turned) : FrameCentreCut(turned);
    cutTurned.converted = cutTurned.searchedLast = !cutTurned.preview.empty();
    if (take(cutTurned)) return cutTurned;
  }
  if (reserve.found == Corners::kCard) {
    // The engine has searched other previews since: the run searches the
    // reserve's preview again, with the same answer.
    reserve.searchedLast = false;
    return reserve;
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
