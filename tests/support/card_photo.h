// The photograph of a synthetic card: pose on the table, table surface,
// lighting, shadow, and the camera's blur, noise and JPEG compression.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/card_layout.h"
#include "tests/support/card_random.h"
#include "tests/support/homography.h"

namespace testsupport {

struct PoseRequest {
  double tiltDegrees = 0;   // 0 = drawn from the seed
  double perspective = 0;   // out-of-plane turn in degrees; 0 = drawn from the seed
  bool touchFrameEdge = false;
  bool upsideDown = false;
  bool wide = false;        // the varied cards' wider spread of sizes in the frame
};

struct CardPose {
  Homography cardToPhoto;   // card pixel -> photo pixel
  double photoCorners[8];   // images of the card corners (0,0), (1599,0), (1599,959), (0,959)
  double scale;             // photo pixels per card pixel, roughly
};

// A pose of the card as a camera above the table sees it: turned in the
// plane, tipped out of it, placed inside the frame (or over one of its edges).
CardPose ChooseCardPose(const PoseRequest& request, CardRandom& rng);

struct Lighting {
  double base = 1, gradientX = 0, gradientY = 0, vignette = 0;
  double tint[3] = {1, 1, 1};
  // The photo position the gradients and the vignette are centred on, and
  // the distance that counts as 1 in them (the 2048 x 1536 photo's).
  double centreX = 1024, centreY = 768, reach = 1024;
  // Light falling on photo position (x, y), before the channel tint.
  double At(double x, double y) const;
};

struct TableScene {
  int background = 0;  // 0 dark, 1 light
  int kind = 0;        // surface pattern
  int base[3] = {40, 40, 40};
  Lighting light;
  double shadowDx = 8, shadowDy = 10, shadowStrength = 0.3, shadowWidth = 18;
  uint64_t textureSeed = 0;
  // Depth of the table's coarse (64-pixel) and fine (8-pixel) texture, as
  // shares of its brightness.
  double coarseTexture = 0.06, fineTexture = 0.025;
};

// A pose of a card as a phone camera frames it in a cols x rows photo: the
// card covering `areaShare` of the frame (less when it must shrink to fit),
// turned in the plane by turnDegrees, tipped out of it by up to
// maxPerspective degrees, a little off the frame's centre, and kept
// 3 percent of the frame's shorter side inside it.
// REQUIRES: cols, rows > 0; 0 < areaShare < 1.
CardPose ChooseFramedCardPose(int cols, int rows, double areaShare, double turnDegrees, double maxPerspective,
                              CardRandom& rng);

// The grey tables of the English cards' photos: grey of a cool or warm
// tint, now and then darker, whiter or wood, faintly textured, under the
// dim, even light of an office (the paper 150 to 235 in the photo), the
// light centred on the frame.
TableScene ChooseGreyTableScene(int cols, int rows, CardRandom& rng);

// REQUIRES: background is -1 (drawn), 0 or 1. `wide` draws lighting from the
// varied cards' wider spread (dimmer, steeper gradients, stronger tints).
TableScene ChooseTableScene(int background, CardRandom& rng, bool wide = false);

// The lit value of one channel value v at photo position (x, y).
inline uint8_t LitValue(int v, double light, double tint) {
  double out = v * light * tint + 0.5;
  return static_cast<uint8_t>(out <= 0 ? 0 : out >= 255 ? 255 : static_cast<int>(out));
}

// The sharp photo (R, G, B, kPhotoCols x kPhotoRows defined by the caller's
// sizes): the card face under the pose on the table, lit.
std::vector<uint8_t> ComposePhoto(const CardFace& face, const CardPose& pose, const TableScene& scene, int cols,
                                  int rows);

// The camera's blur (Gaussian, of blurSigma, over blurRadius pixels each
// side), sensor noise of noiseSigma grey levels, and JPEG quality.
struct CameraSettings {
  double blurSigma = 1, noiseSigma = 2;
  int blurRadius = 3;
  int quality = 90;
  uint64_t noiseSeed = 0;
};

// The degradation of `camera` on rgb: *jpeg receives the compressed file
// and *rgb its decoded pixels.
void DegradePhotoWith(std::vector<uint8_t>* rgb, int cols, int rows, const CameraSettings& camera,
                      std::vector<uint8_t>* jpeg);

// Blur, sensor noise and JPEG compression, drawn from rng; *jpeg receives the
// compressed file and *rgb its decoded pixels. `wide` draws them from the
// varied cards' wider spread.
void DegradePhoto(std::vector<uint8_t>* rgb, int cols, int rows, CardRandom& rng, std::vector<uint8_t>* jpeg,
                  bool wide = false);

}  // namespace testsupport
