// Process-wide values shared by the corner search, the warp and the driver.
//
// They serve one recognition at a time and take no locks: the kit starts the
// recognition thread only after the corner search has returned.
#pragma once

namespace engine {

// Four corners of a card in a preview: top-left, top-right, bottom-right,
// bottom-left, each x then y, in the row-mirrored preview's pixels.
struct cardCornerPoints {
  float v[8];
};

// The last corners found (all zero after a reset or a failed search).
extern cardCornerPoints StoredCardQuad;
// Row count of the preview StoredCardQuad belongs to (1 after a reset).
extern int PreviewRows;
// Percentage of the running recognition; written, never read.
extern int RecognitionProgress;
// Text orientation in degrees (0, 90, 180, 270) the latest recognition settled.
extern int TextOrientation;

// Clears the stored quadrilateral: zero corners, PreviewRows 1.
void ResetStoredCardQuad();

}  // namespace engine
