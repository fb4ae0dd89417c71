// card_recognition.cpp: the headless recognition run of cardscan.

#include "cli/lib/card_recognition.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "cli/lib/photo_input.h"
#include "engine/core/process_state.h"
#include "engine/fields/engine_api.h"
#include "engine/image/card_corners.h"
#include "kit/card_region.h"
#include "kit/image_conversions.h"

namespace cardscan {

namespace {

// Sends what the engine writes to standard output elsewhere while it lives,
// so that standard output carries only cardscan's JSON.
class EngineOutputRedirect {
 public:
  explicit EngineOutputRedirect(bool verbose) {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int target = verbose ? dup(STDERR_FILENO) : open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && target >= 0) dup2(target, STDOUT_FILENO);
    if (target >= 0) close(target);
  }
  ~EngineOutputRedirect() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
  }
  EngineOutputRedirect(const EngineOutputRedirect&) = delete;
  EngineOutputRedirect& operator=(const EngineOutputRedirect&) = delete;

 private:
  int saved_ = -1;
};

void AppendUtf8(std::string* out, uint32_t c) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// What the corner search found on a preview: nothing, only the preview's own
// frame (its answer when no card edge shows inside: a card filling the
// frame), or a card. The engine keeps the corners for the warp.
enum class Corners { kNone, kFrame, kCard };

Corners FindCorners(const std::vector<uint8_t>& preview, engine::cardCornerPoints* corners) {
  int rows = kit::kEnginePreviewRows;
  int cols = kit::kEnginePreviewCols;
  if (engine::DetectCardCorners(preview.data(), &rows, &cols, corners) != 1) return Corners::kNone;
  return kit::CornersSpanPreview(*corners) ? Corners::kFrame : Corners::kCard;
}

// The engine's grey image of a photo and what its corner search found.
struct EngineImages {
  std::vector<uint8_t> grey;
  Corners found = Corners::kNone;
};

// widened: a photo not 4:3 is widened to 4:3 with its border repeated, which
// the preview shows as the aspect fit does, without its dark bars. A card
// small in the photo, or a photo not 4:3, is then cut out around the card, so
// that it keeps its resolution and the preview's corners fall where the grey
// image has the card.
EngineImages PrepareEngineImages(const platform::Image& photo, bool widened) {
  EngineImages images;
  const bool upright = photo.orientation() == platform::ImageOrientation::kUp && photo.pixelWidth() > 0;
  bool whole = true;
  const platform::Rect full = upright ? kit::CardRegionInPhoto(photo, nullptr, &whole) : platform::Rect{};
  std::vector<uint8_t> preview =
      whole || !widened ? kit::MakeEnginePreview(&photo) : kit::MakeEnginePreviewOfRegion(photo, full);
  if (preview.empty()) return images;
  engine::cardCornerPoints corners{};
  images.found = FindCorners(preview, &corners);
  if (upright) {
    const bool card = images.found == Corners::kCard;
    platform::Rect region = kit::CardRegionInPhoto(photo, card ? &corners : nullptr, &whole);
    if (!whole) {
      if (card) {
        preview = kit::MakeEnginePreviewOfRegion(photo, region);
        images.found = preview.empty() ? Corners::kNone : FindCorners(preview, &corners);
        if (images.found != Corners::kCard) {
          // Not found again in the cut-out: the whole photo, where it was found.
          region = full;
          preview = kit::MakeEnginePreviewOfRegion(photo, region);
          images.found = preview.empty() ? Corners::kNone : FindCorners(preview, &corners);
        }
      } else if (widened) {
        region = full;
      }
      if (!preview.empty()) images.grey = kit::MakeEngineGreyImageOfRegion(photo, region);
      return images;
    }
  }
  images.grey = kit::MakeEngineGreyImage(&photo);
  return images;
}

}  // namespace

std::string Utf16ToUtf8(const uint16_t* units, int count) {
  std::string out;
  if (units == nullptr) return out;
  for (int i = 0; i < count && units[i] != 0; ++i) {
    const uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      AppendUtf8(&out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(&out, 0xFFFD);
    } else {
      AppendUtf8(&out, u);
    }
  }
  return out;
}

CardFields RecognizeCardPhoto(const platform::Image& photo, bool verbose) {
  CardFields result;
  EngineOutputRedirect redirect(verbose);
  // The corner search in turn on the photo as it is, turned a quarter turn
  // (a card lying across the frame, or printed upright: the engine turns a
  // page whose text runs upward), then both again with the margins of a photo
  // that is not 4:3 filled from its border rather than left dark.
  platform::ImageRef turned =
      photo.orientation() == platform::ImageOrientation::kUp ? QuarterTurnClockwise(photo) : nullptr;
  EngineImages images;
  for (bool widened : {false, true}) {
    images = PrepareEngineImages(photo, widened);
    if (images.found == Corners::kCard || turned == nullptr) break;
    images = PrepareEngineImages(*turned, widened);
    if (images.found == Corners::kCard) break;
  }
  // No card edges anywhere: the photo as it is, as the search saw it.
  if (images.found != Corners::kCard) images = PrepareEngineImages(photo, false);
  std::vector<uint8_t>& grey = images.grey;
  result.cornersFound = images.found != Corners::kNone;
  if (grey.empty()) {
    result.error = "the photo could not be converted for the engine";
    return result;
  }
  if (engine::EngineInit() != 1) {
    result.error = "the recognition engine could not be initialised";
    return result;
  }
  const int n = engine::EngineRecognize(grey.data(), kit::kEngineGreyRows, kit::kEngineGreyCols);
  result.slotCount = n;
  result.upsideDown = engine::EngineGetTextOrientation() == 180;
  if (n < 1) {
    engine::EngineRelease();
    result.error = result.cornersFound ? "no card text could be recognised"
                                       : "no card found in the photo and no card text could be recognised";
    return result;
  }
  for (int i = 0; i < n; ++i) {
    engine::EngineGetFieldText(i);
    const int code = engine::EngineGetFieldType(i);
    if (code == 1 || code == 2 || code < 0) continue;
    const std::string text = Utf16ToUtf8(engine::recognizedFieldText, ENGINE_FIELD_TEXT_UNITS);
    if (text.empty()) continue;
    result.fields[code].push_back(text);
  }
  engine::EngineRelease();
  result.recognised = true;
  return result;
}

}  // namespace cardscan
