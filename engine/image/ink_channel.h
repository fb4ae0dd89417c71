// The colour channel that parts dark print from the paper of a coloured card.
//
//   ChooseInkChannel()  the luma, or the one channel in which a saturated
//                       card's paper stands far brighter above its print
//   InkGreyOf()         a pixel's grey on such a card: luma and channel mixed
//
// Photos become grey by their luma. On a card of deep, saturated colour (a
// red or blue stock) the luma of the paper is low, so black print on it keeps
// a third or less of the contrast it has on white; the channel of the paper's
// own colour keeps the paper bright and the print dark.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// A window of an interleaved colour image: pixels[y * stride + x * bytesPerPixel
// + c] is channel c (0 red, 1 green, 2 blue) of pixel (x, y).
struct ColourWindow {
  const uint8_t* pixels = nullptr;
  size_t stride = 0;      // bytes per row
  int bytesPerPixel = 3;  // 3 or 4 (the fourth byte is not read)
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the window sampled, [x0, x1) x [y0, y1)
};

// Picks the projection of the window's colours that best parts ink from paper.
// Arguments: w, the window (in practice the middle of the region a card was
// found in, which the card covers).
// Returns -1 for the luma (the ordinary grey), else the channel 0, 1 or 2 to
// use as grey.
// Notes:
//  1. The window is sampled on a grid of at most 96 x 72 points; the paper is
//     the mean colour of the samples at or above the median luma (cards carry
//     far less ink than paper).
//  2. A paper whose channels span less than 64 levels (white, cream, pale
//     grey or tinted stock) keeps the luma: there the luma parts ink from
//     paper as well as any channel, and nothing changes for such cards.
//  3. Else each projection's spread is the paper's level less the mean of its
//     darkest 4 % of samples (the print); a channel is taken only when its
//     spread is at least 1.6 times the luma's, so a card whose print is of
//     the paper's own hue (dark red on pink) or that shows no print in the
//     window stays on the luma.
int ChooseInkChannel(const ColourWindow& w);

// The grey of one pixel of such a card: the mean of its luma and of the
// chosen channel (0 red, 1 green, 2 blue), rounded.
// Notes:
//  1. The channel alone doubles or triples the contrast of dark print, but
//     print in the paper's own hue (a red name on a red card) all but
//     vanishes in it; half the luma keeps such print as visible as the luma
//     alone shows it, while dark print keeps most of the channel's gain.
inline uint8_t InkGreyOf(const uint8_t* rgb, int channel) {
  const int luma = (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
  return static_cast<uint8_t>((luma + rgb[channel] + 1) / 2);
}

}  // namespace engine
