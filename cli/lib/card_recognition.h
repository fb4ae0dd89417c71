// The card recognition cardscan runs: the capture flow's conversions, the
// corner search and the engine's calling order, headless.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/foundation/image.h"

namespace cardscan {

struct CardFields {
  bool recognised = false;
  // FieldCode -> texts (UTF-8) in the engine's slot order; family and given
  // name slots (codes 1, 2) and empty texts are left out as the kit does.
  std::map<int, std::vector<std::string>> fields;
  bool upsideDown = false;  // the engine's text orientation was 180
  bool cornersFound = false;
  int slotCount = 0;        // what the recognise call returned
  std::string error;        // why nothing was recognised
};

// Makes the 960 x 720 preview and the 2048 x 1536 grey image of photo, looks
// for the card's corners, then initialises the engine, recognises, reads
// every slot and releases the engine. The engine's diagnostic lines go to
// standard error when verbose, else nowhere.
CardFields RecognizeCardPhoto(const platform::Image& photo, bool verbose);

// UTF-16 units (up to a zero or count) as UTF-8; lone surrogates become U+FFFD.
std::string Utf16ToUtf8(const uint16_t* units, int count);

}  // namespace cardscan
