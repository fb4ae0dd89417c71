// How cardscan frames a photo for the engine: which image (the photo, or the
// photo turned a quarter turn), which part of it, and its 960 x 720 preview,
// chosen by searching for the card's corners as a phone user would aim.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/process_state.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace cardscan {

// What the corner search found on a preview: nothing, only the preview's own
// frame (its answer when no card edge shows inside: a card filling the
// frame), or a card.
enum class Corners { kNone, kFrame, kCard };

// The engine's inputs as framed: the image they come from, the preview the
// search saw last and the region the grey image must show.
struct CardFraming {
  platform::ImageRef source;     // the photo, or the photo turned a quarter turn
  bool whole = true;             // the whole source (MakeEngineGreyImage), else region
  platform::Rect region;         // with whole false: the part of source to use
  std::vector<uint8_t> preview;  // the preview searched last (a caller may take it)
  bool converted = false;        // false: the photo could not be converted
  Corners found = Corners::kNone;
  // The corner search's answer on `preview` and its corners; searchedLast:
  // that search was the engine's latest, so the engine still holds its
  // corners for the warp.
  int searchResult = 0;
  engine::cardCornerPoints corners{};
  bool searchedLast = false;
  // The preview shows a bare surface (PreviewBlockSpread): nothing to read.
  bool blank = false;
  // The card was found on the whole photo's preview but lost in the cut-out
  // around it and in the photo widened to 4:3: that first preview is kept,
  // and taken only when no other framing finds a card.
  bool lostInCut = false;
};

// Searches for the card in photo (orientation Up for the turns and cut-outs
// to apply): the photo as it is, turned a quarter turn (a card lying across
// the frame, or printed upright), then both again with the margins of a
// photo that is not 4:3 filled from its border, then the largest 4:3 part of
// such a photo about its centre, then the eight parts two thirds of the
// frame's size reaching its corners and the middles of its sides (a card
// lying off the middle; taken only with every corner inside the part), then
// the same part about the centre and eight parts of the photo turned a
// quarter turn (a card standing upright, small in the frame); a card small
// in the photo is cut out around it so it keeps its resolution (when that
// cut-out and the whole widened photo lose it, the preview it was found on
// is kept as a card found along the frame is, see lostInCut).
// A card found with a side along the preview's frame (a card running past
// it, or the frame or a stretch of table closed by the side of a card
// standing across the frame) is taken only when no later framing finds a
// card lying inside. With no card anywhere, the
// photo as it is; a photo whose first preview is blank is not searched
// further (blank set). REQUIRES: photo not null.
CardFraming FrameCardPhoto(const platform::ImageRef& photo);

// The 2048 x 1536 grey image of a framing; empty when the photo could not
// be converted or the conversion fails.
std::vector<uint8_t> MakeFramedGreyImage(const CardFraming& framing);

}  // namespace cardscan
