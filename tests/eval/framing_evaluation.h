// How cardscan frames rendered card photos for the engine: whether the
// corner search finds the card, how far its corners lie from the card's, and
// the resolution the card keeps on the way (its width in the photo, on the
// engine's 2048 x 1536 grey image, and on the 1600 x 960 page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/card_renderer.h"

namespace cardeval {

struct FramingOutcome {
  uint32_t seed = 0;
  int frameCols = 0, frameRows = 0;  // the photo's size
  int found = 0;          // the framing's answer: 0 no card, 1 only the preview's frame, 2 a card
  bool turned = false;    // found on the photo turned a quarter turn
  bool standing = false;  // found with its sides from the top corners longer than its top and bottom:
                          // the warp squeezes such a card onto the landscape page
  double areaShare = 0;   // the card's share of the photo's area
  double cornerError = -1;  // with a card found: the largest distance of a found corner from the
                            // nearest true one, in card widths; else -1
  double photoWidth = 0;  // the card's long side in photo pixels
  double greyWidth = 0;   // the same on the grey image the engine reads (0 when not found)
};

// Writes the card's JPEG under workDir, frames it as cardscan does and
// compares with the card's own corners. With pageDir, the page the engine's
// warp makes from the framing is written there as page-<seed>.png, upright,
// and the framing's preview as preview-<seed>.png, the found corners marked
// red and the card's own green.
// REQUIRES: card.photoJpeg is not empty.
FramingOutcome EvaluateFraming(const testsupport::RenderedCard& card, const std::string& workDir,
                               const std::string& pageDir = "");

// The same for a photo file: photoCorners (TL, TR, BR, BL of the card's
// face, x and y each, in the file's pixels) or nullptr when they are not
// known (no corner error then; the found card's long side stands for the
// card's width); seed names the page.
FramingOutcome EvaluateFramingOfFile(const std::string& path, const double* photoCorners, uint32_t seed,
                                     const std::string& pageDir = "");

// Counts and shares of a run, as a Markdown table: cards, found as cards,
// only the frame, none; corners within 1% and 3% of the card's width; the
// card's width on the grey image and the page's enlargement over it at the
// 10th percentile and the median.
std::string FramingTable(const std::vector<FramingOutcome>& outcomes);

// One line for a card (for --misses): seed, frame, share, answer, error, widths.
std::string FramingSummary(const FramingOutcome& outcome);

// Outcomes as one text line each and back (for handing them between processes).
std::string FramingLine(const FramingOutcome& outcome);
bool ParseFramingLine(const std::string& line, FramingOutcome* outcome);

}  // namespace cardeval
