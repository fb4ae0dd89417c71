// The card recognition cardscan runs: the kit's capture flow, headless.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/recognize_dict.h"
#include "kit/utf16_text.h"
#include "platform/foundation/image.h"

namespace cardscan {

struct CardFields {
  bool recognised = false;
  // FieldCode -> texts (UTF-8) in the engine's slot order, read from the
  // result dictionary's lists (codes 0 and 3 to 17, empty texts left out).
  std::map<int, std::vector<std::string>> fields;
  bool upsideDown = false;  // the engine's text orientation was 180
  bool cornersFound = false;
  int slotCount = 0;        // what the recognise call returned
  std::string error;        // why nothing was recognised
  kit::recognizeDictRef dict;  // the dictionary the result screen was handed
};

// Runs the kit's flow on photo (an upright landscape image, as LoadCardPhoto
// gives): CreateRotateImage, the framing and its preview with the corner
// search, the grey image, the engine on the run's worker thread, the
// enhancement when asked for, and the hand-off to a result screen on a navigation stack,
// on the main loop with a virtual clock (the caller's clock is restored).
// The engine's diagnostic lines and the debug log go to standard error when
// verbose, else nowhere. The enhanced card is made only when
// `enhancedCard` (for a caller that shows or stores the card image; the
// fields do not depend on it), else the dictionary's card image is the
// photo. A photo of a bare surface (the framing's blank preview) ends at
// once with the run's answer for it: no text, and whether the preview's
// corner search answered. REQUIRES: called on the main loop's thread, photo
// not null.
CardFields RecognizeCardPhoto(const platform::ImageRef& photo, bool verbose, bool enhancedCard = false);

// The kit's UTF-16 to UTF-8 conversion, the one the result dictionary uses.
using kit::Utf16ToUtf8;

}  // namespace cardscan
