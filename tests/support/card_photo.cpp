// The photograph of a synthetic card.
//
//   Pose:        ChooseCardPose (plane turned and tipped, projected by a
//                pinhole camera, placed in the frame), ChooseFramedCardPose
//                (the same in a phone's frame of any size).
//   Scene:       ChooseTableScene, ChooseGreyTableScene, Lighting::At.
//   Composition: ComposePhoto (inverse mapping per photo pixel, bilinear card
//                samples, soft card edge, table texture, shadow, light).
//   Camera:      DegradePhoto, DegradePhotoWith (Gaussian blur, noise, JPEG
//                round trip).

#include "tests/support/card_photo.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tests/support/image_files.h"

namespace testsupport {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Only ChooseCardPose relies on this default; ChooseFramedCardPose passes a focal length of its
// own. A corner tipped 240 pixels away from the camera is drawn at 2400 / 2640 = 0.91 of its size.
constexpr double kFocal = 2400;  // camera focal length in photo pixels

// Writes the four corners as x, y pairs in the order top left, top right, bottom right, bottom
// left. The callers' card arrays use the same order, and HomographyFromQuads pairs the two by
// index, so they must change together. Angles are in radians.
void ProjectCard(double scale, double tilt, double pitch, double yaw, double cx, double cy, double out[8],
                 double focal = kFocal) {
  const double corners[8] = {0, 0, kCardCols - 1, 0, kCardCols - 1, kCardRows - 1, 0, kCardRows - 1};
  double ct = std::cos(tilt), st = std::sin(tilt);
  double cp = std::cos(pitch), sp = std::sin(pitch);
  double cyw = std::cos(yaw), syw = std::sin(yaw);
  for (int i = 0; i < 4; ++i) {
    // Measured from the card's middle, so that the turns leave the middle at depth 0 and it lands
    // exactly on (cx, cy).
    double x = (corners[2 * i] - (kCardCols - 1) / 2.0) * scale;
    double y = (corners[2 * i + 1] - (kCardRows - 1) / 2.0) * scale;
    // In-plane turn.
    double x1 = ct * x - st * y, y1 = st * x + ct * y, z1 = 0;
    // Tip about the horizontal axis, then about the vertical one.
    double y2 = cp * y1 - sp * z1, z2 = sp * y1 + cp * z1;
    double x3 = cyw * x1 + syw * z2, z3 = -syw * x1 + cyw * z2;
    // Positive z3 lies farther away and shrinks. The division needs z3 above -focal, or the corner
    // would pass through the camera.
    double w = focal / (focal + z3);
    out[2 * i] = cx + x3 * w;
    out[2 * i + 1] = cy + y2 * w;
  }
}

void Bounds(const double q[8], double* minX, double* maxX, double* minY, double* maxY) {
  *minX = *maxX = q[0];
  *minY = *maxY = q[1];
  for (int i = 1; i < 4; ++i) {
    *minX = std::min(*minX, q[2 * i]);
    *maxX = std::max(*maxX, q[2 * i]);
    *minY = std::min(*minY, q[2 * i + 1]);
    *maxY = std::max(*maxY, q[2 * i + 1]);
  }
}

// Smooth value noise from a coarse random grid, in -1 .. 1.
class ValueNoise {
 public:
  // The two extra grid points cover the partial last cell and its right or lower neighbour, so At
  // needs no bounds check. With 2050 columns and 64-pixel cells there are 34 points; x = 2049
  // falls in cell 32 and reads points 32 and 33.
  ValueNoise(uint64_t seed, int cell, int cols, int rows) : cell_(cell), gridCols_(cols / cell + 2) {
    int gridRows = rows / cell + 2;
    CardRandom rng(seed);
    grid_.resize(static_cast<size_t>(gridCols_) * gridRows);
    for (double& v : grid_) v = rng.Uniform(-1, 1);
  }
  // REQUIRES: 0 <= x < cols and 0 <= y < rows as given to the constructor. The result is a
  // weighted mean of the four surrounding grid points, so it cannot leave their range.
  double At(int x, int y) const {
    int gx = x / cell_, gy = y / cell_;
    double fx = static_cast<double>(x % cell_) / cell_, fy = static_cast<double>(y % cell_) / cell_;
    const double* g = &grid_[static_cast<size_t>(gy) * gridCols_ + gx];
    double top = g[0] + (g[1] - g[0]) * fx;
    double bottom = g[gridCols_] + (g[gridCols_ + 1] - g[gridCols_]) * fx;
    return top + (bottom - top) * fy;
  }

 private:
  int cell_, gridCols_;
  std::vector<double> grid_;
};

}  // namespace

// A tilt or perspective given in the request takes no draw, which shifts all later draws of the
// same seed. The other flags do not: one width share is drawn whichever branch applies, and side
// and overhang are drawn even when unused.
CardPose ChooseCardPose(const PoseRequest& request, CardRandom& rng) {
  double tiltDeg = request.tiltDegrees != 0 ? request.tiltDegrees : rng.Uniform(-6, 6);
  double persDeg = request.perspective != 0 ? request.perspective : rng.Uniform(0, 10);
  double phi = rng.Uniform(0, 2 * kPi);
  double widthShare = request.touchFrameEdge ? rng.Uniform(0.80, 0.95)
                      : request.wide       ? rng.Uniform(0.52, 0.85)
                                           : rng.Uniform(0.58, 0.80);
  int side = rng.Int(0, 3);
  double overhang = rng.Uniform(0, 30);
  double shareX = rng.Unit(), shareY = rng.Unit();

  double tilt = (tiltDeg + (request.upsideDown ? 180.0 : 0.0)) * kPi / 180;
  // The angle phi splits one out-of-plane turn between the two axes, so the tip can point in any
  // direction at about the same strength.
  double pitch = persDeg * std::sin(phi) * kPi / 180, yaw = persDeg * std::cos(phi) * kPi / 180;
  double scale = widthShare * 2048 / kCardCols;
  const double margin = 40;
  CardPose pose;
  double q[8];
  // Shrinks the card by 4 percent at a time until its bounding box fits inside the margins.
  // Ignoring perspective, a card turned 90 degrees at a share of 0.8 is 1637 pixels high; three
  // steps bring it to 1449, within the 1455 available. After 40 steps the pose is taken as it is.
  for (int attempt = 0;; ++attempt) {
    ProjectCard(scale, tilt, pitch, yaw, 1024, 768, q);
    double minX, maxX, minY, maxY;
    Bounds(q, &minX, &maxX, &minY, &maxY);
    // Shifts that keep the card inside the frame with a margin.
    double loX = margin - minX, hiX = 2047 - margin - maxX;
    double loY = margin - minY, hiY = 1535 - margin - maxY;
    if ((loX > hiX || loY > hiY) && attempt < 40) {
      scale *= 0.96;
      continue;
    }
    double dx = loX + (hiX - loX) * shareX, dy = loY + (hiY - loY) * shareY;
    if (request.touchFrameEdge) {
      // Replaces the shift on one axis only; the other axis keeps its place inside the margins.
      // With side 0 and an overhang of 12, the leftmost corner ends at x = -12.
      switch (side) {
        case 0: dx = -minX - overhang; break;
        case 1: dx = 2047 + overhang - maxX; break;
        case 2: dy = -minY - overhang; break;
        default: dy = 1535 + overhang - maxY; break;
      }
    }
    // Moves the projected corners instead of projecting again, so the outline keeps the shape
    // whose bounds were just measured.
    for (int i = 0; i < 4; ++i) {
      q[2 * i] += dx;
      q[2 * i + 1] += dy;
    }
    break;
  }
  const double card[8] = {0, 0, kCardCols - 1, 0, kCardCols - 1, kCardRows - 1, 0, kCardRows - 1};
  // Fitted after the shift, so that cardToPhoto and photoCorners describe the same placement.
  if (!HomographyFromQuads(card, q, &pose.cardToPhoto)) throw std::runtime_error("degenerate card pose");
  std::copy(q, q + 8, pose.photoCorners);
  // The scale before perspective. ComposePhoto uses it to turn distances in card pixels into photo
  // pixels.
  pose.scale = scale;
  return pose;
}

CardPose ChooseFramedCardPose(int cols, int rows, double areaShare, double turnDegrees, double maxPerspective,
                              CardRandom& rng) {
  const double persDeg = rng.Uniform(0, maxPerspective);
  const double phi = rng.Uniform(0, 2 * kPi);
  const double shareX = rng.Uniform(-0.5, 0.5), shareY = rng.Uniform(-0.5, 0.5);
  const double tilt = turnDegrees * kPi / 180;
  const double pitch = persDeg * std::sin(phi) * kPi / 180, yaw = persDeg * std::cos(phi) * kPi / 180;
  // The focal length of a phone's main camera: about the frame's diagonal.
  const double focal = std::sqrt(static_cast<double>(cols) * cols + static_cast<double>(rows) * rows);
  // Solves scale² x card area = areaShare x frame area, before perspective. A quarter of a 1600 x
  // 1200 frame is 480000 pixels; over 1536000 card pixels that gives a scale of 0.56.
  double scale = std::sqrt(areaShare * cols * rows / (static_cast<double>(kCardCols) * kCardRows));
  const double margin = 0.03 * std::min(cols, rows);
  double q[8];
  for (int attempt = 0;; ++attempt) {
    ProjectCard(scale, tilt, pitch, yaw, cols / 2.0, rows / 2.0, q, focal);
    double minX, maxX, minY, maxY;
    Bounds(q, &minX, &maxX, &minY, &maxY);
    const double loX = margin - minX, hiX = cols - 1 - margin - maxX;
    const double loY = margin - minY, hiY = rows - 1 - margin - maxY;
    if ((loX > hiX || loY > hiY) && attempt < 60) {
      scale *= 0.96;
      continue;
    }
    // Off the centre by up to half the room on each axis.
    const double dx = (loX + hiX) / 2 + (hiX - loX) / 2 * shareX, dy = (loY + hiY) / 2 + (hiY - loY) / 2 * shareY;
    for (int i = 0; i < 4; ++i) {
      q[2 * i] += dx;
      q[2 * i + 1] += dy;
    }
    break;
  }
  CardPose pose;
  const double card[8] = {0, 0, kCardCols - 1, 0, kCardCols - 1, kCardRows - 1, 0, kCardRows - 1};
  if (!HomographyFromQuads(card, q, &pose.cardToPhoto)) throw std::runtime_error("degenerate card pose");
  std::copy(q, q + 8, pose.photoCorners);
  pose.scale = scale;
  return pose;
}

TableScene ChooseGreyTableScene(int cols, int rows, CardRandom& rng) {
  TableScene s;
  // Ten equal chances: seven for the tinted greys, and one each for darker grey, white and wood.
  const int kind = rng.Int(0, 9);
  // Table colours before the light: greys of a cool, green or warm tint, a
  // darker grey, a white desk, and wood.
  const int greys[][3] = {{170, 176, 178}, {165, 172, 162}, {176, 174, 170}, {160, 168, 180}, {178, 172, 160}};
  // ComposePhoto draws grain only for background 0 with kind 0 or 3, so these two values must be
  // set together.
  s.background = kind == 9 ? 0 : 1;
  s.kind = kind == 9 ? 0 : 1;  // wood on the dark table, plain on the light one
  if (kind <= 6) {
    const int grey = rng.Int(0, 4);
    std::copy(greys[grey], greys[grey] + 3, s.base);
  } else if (kind == 7) {
    const int grey = rng.Int(80, 115);
    s.base[0] = s.base[1] = grey;
    s.base[2] = grey + 6;
  } else if (kind == 8) {
    const int grey = rng.Int(205, 230);
    s.base[0] = s.base[1] = s.base[2] = grey;
  } else {
    s.base[0] = 150;
    s.base[1] = 108;
    s.base[2] = 72;
  }
  for (int& c : s.base) c = std::clamp(c + rng.Int(-6, 6), 0, 255);
  s.coarseTexture = rng.Uniform(0.003, 0.012);
  s.fineTexture = rng.Uniform(0.003, 0.01);
  s.light.base = rng.Uniform(0.55, 0.9);
  s.light.gradientX = rng.Uniform(-0.12, 0.12);
  s.light.gradientY = rng.Uniform(-0.12, 0.12);
  s.light.vignette = rng.Uniform(0, 0.22);
  for (double& t : s.light.tint) t = rng.Uniform(0.975, 1.025);
  s.light.centreX = cols * rng.Uniform(0.4, 0.6);
  s.light.centreY = rows * rng.Uniform(0.4, 0.6);
  // Half the longer side counts as 1, so gradients and vignette look alike at any frame size.
  s.light.reach = std::max(cols, rows) / 2.0;
  // Shadow sizes are stated for a 1536-pixel shorter side and grow with the frame; a 3120-pixel
  // square frame roughly doubles them.
  const double f = std::min(cols, rows) / 1536.0;
  s.shadowDx = rng.Uniform(2, 10) * f;
  s.shadowDy = rng.Uniform(2, 10) * f;
  s.shadowStrength = rng.Uniform(0.08, 0.3);
  s.shadowWidth = rng.Uniform(8, 22) * f;
  s.textureSeed = rng.Next();
  return s;
}

// The result is not clamped; callers clamp the product. With the default centre and reach, base 1,
// no gradients and a vignette of 0.18, the corner (2048, 1536) has nx = 1 and ny = 0.75 and gets 1
// - 0.18 * 1.5625 = 0.72.
double Lighting::At(double x, double y) const {
  double nx = (x - centreX) / reach, ny = (y - centreY) / reach;
  return base * (1 + gradientX * nx + gradientY * ny) * (1 - vignette * (nx * nx + ny * ny));
}

// Leaves the light's centre and reach at their 2048 x 1536 defaults; RenderCardInWideFrame resets
// them for its larger frame. A given background skips the draw that would choose it, which shifts
// the later draws.
TableScene ChooseTableScene(int background, CardRandom& rng, bool wide) {
  TableScene s;
  s.background = background >= 0 ? background : (rng.Chance(0.7) ? 0 : 1);
  const int dark[][3] = {{58, 40, 28}, {40, 42, 46}, {28, 28, 30}, {70, 55, 45}, {35, 45, 60}};
  const int light[][3] = {{190, 185, 175}, {175, 178, 182}, {200, 195, 185}, {165, 170, 160}};
  if (s.background == 0) {
    // The kind is both the row of the colour table and the switch for grain: ComposePhoto gives
    // dark kinds 0 and 3 wood stripes, so reordering the rows moves the grain to other colours.
    s.kind = rng.Int(0, 4);
    std::copy(dark[s.kind], dark[s.kind] + 3, s.base);
  } else {
    s.kind = rng.Int(0, 3);
    std::copy(light[s.kind], light[s.kind] + 3, s.base);
  }
  for (int& c : s.base) c = std::clamp(c + rng.Int(-8, 8), 0, 255);
  const double g = wide ? 0.22 : 0.12, t3 = wide ? 0.07 : 0.03;
  s.light.base = wide ? rng.Uniform(0.72, 1.06) : rng.Uniform(0.88, 1.04);
  s.light.gradientX = rng.Uniform(-g, g);
  s.light.gradientY = rng.Uniform(-g, g);
  s.light.vignette = rng.Uniform(0, wide ? 0.28 : 0.18);
  for (double& t : s.light.tint) t = rng.Uniform(1 - t3, 1 + t3);
  s.shadowDx = rng.Uniform(3, 14);
  s.shadowDy = rng.Uniform(3, 14);
  s.shadowStrength = rng.Uniform(0.15, 0.4);
  s.shadowWidth = rng.Uniform(10, 24);
  s.textureSeed = rng.Next();
  return s;
}

// Walks the photo and looks back into the card, so every photo pixel gets a value and no holes
// appear. Card and table are mixed unlit, and the light is applied once to the mixture.
std::vector<uint8_t> ComposePhoto(const CardFace& face, const CardPose& pose, const TableScene& scene, int cols,
                                  int rows) {
  std::vector<uint8_t> out(static_cast<size_t>(cols) * rows * 3);
  Homography toCard = pose.cardToPhoto.Inverse();
  const double* m = toCard.m;
  ValueNoise coarse(scene.textureSeed, 64, cols, rows);
  // The changed seed keeps the fine texture from repeating the coarse grid's numbers.
  ValueNoise fine(scene.textureSeed ^ 0x5555, 8, cols, rows);
  bool wood = scene.background == 0 && (scene.kind == 0 || scene.kind == 3);
  // Wood grain as a table of stripe brightness, indexed by a warped row.
  std::vector<double> grain(1024);
  for (int i = 0; i < 1024; ++i) {
    // Whole numbers of cycles, 23 and 57, make the table join up where the index wraps from 1023
    // to 0.
    grain[i] = std::sin(i * 2 * kPi / 1024 * 23) * 0.5 + std::sin(i * 2 * kPi / 1024 * 57) * 0.3;
  }
  // Pixel centres lie on whole numbers, so the card's surface reaches half a pixel beyond its
  // first and last centres.
  const double hi = kCardCols - 0.5, hiY = kCardRows - 0.5;

  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      double w = m[6] * x + m[7] * y + m[8];
      double cx = (m[0] * x + m[1] * y + m[2]) / w, cy = (m[3] * x + m[4] * y + m[5]) / w;
      // Signed distance to the nearest card edge in card pixels, negative outside.
      double inside = std::min(std::min(cx + 0.5, hi - cx), std::min(cy + 0.5, hiY - cy));
      // A ramp one photo pixel wide, centred on the edge. At scale 0.8, a point 0.25 card pixels
      // outside gives -0.2 + 0.5, so 30 percent card.
      double alpha = std::clamp(inside * pose.scale + 0.5, 0.0, 1.0);
      double card[3] = {0, 0, 0}, table[3] = {0, 0, 0};
      if (alpha > 0) {
        double sx = std::clamp(cx, 0.0, kCardCols - 1.0), sy = std::clamp(cy, 0.0, kCardRows - 1.0);
        // Stops one short of the last column and row so that the neighbours read below exist. At
        // sx = 1599, ix is 1598 and fx is 1, which yields the last column in full.
        int ix = std::min(static_cast<int>(sx), kCardCols - 2), iy = std::min(static_cast<int>(sy), kCardRows - 2);
        double fx = sx - ix, fy = sy - iy;
        const uint8_t* p = &face.rgb[(static_cast<size_t>(iy) * kCardCols + ix) * 3];
        const uint8_t* q = p + kCardCols * 3;
        for (int c = 0; c < 3; ++c) {
          double top = p[c] + (p[c + 3] - p[c]) * fx;
          double bottom = q[c] + (q[c + 3] - q[c]) * fx;
          card[c] = top + (bottom - top) * fy;
        }
      }
      if (alpha < 1) {
        double t = 1 + scene.coarseTexture * coarse.At(x, y) + scene.fineTexture * fine.At(x, y);
        if (wood) {
          // The coarse noise bends the stripes by up to 40 entries. Adding 2048 keeps the sum
          // positive before the cast and, being twice the table size, does not move the stripes.
          // Row 100 with noise 0.5 gives 2158, entry 110.
          int k = static_cast<int>(y * 0.9 + 40 * coarse.At(x, y) + 2048) & 1023;
          t += 0.08 * grain[k];
        }
        // Shadow: the card quad shifted, with a soft edge.
        double sxp = x - scene.shadowDx, syp = y - scene.shadowDy;
        // A pixel is in shadow when the point one shadow offset back from it lies on the card, so
        // the card's own inverse mapping serves again.
        double sw = m[6] * sxp + m[7] * syp + m[8];
        double scx = (m[0] * sxp + m[1] * syp + m[2]) / sw, scy = (m[3] * sxp + m[4] * syp + m[5]) / sw;
        // Distance beyond the card on each axis, 0 within it; combining both rounds the shadow's
        // corners.
        double outX = std::max({-0.5 - scx, 0.0, scx - hi}), outY = std::max({-0.5 - scy, 0.0, scy - hiY});
        double out = std::sqrt(outX * outX + outY * outY) * pose.scale;
        // Full strength under the card, fading linearly to none at shadowWidth. With strength 0.3
        // and width 18, a point 9 pixels out keeps 0.85 of its brightness.
        double shade = 1 - scene.shadowStrength * std::clamp(1 - out / scene.shadowWidth, 0.0, 1.0);
        for (int c = 0; c < 3; ++c) table[c] = scene.base[c] * t * shade;
      }
      double light = scene.light.At(x, y);
      uint8_t* o = &out[(static_cast<size_t>(y) * cols + x) * 3];
      for (int c = 0; c < 3; ++c) {
        double v = card[c] * alpha + table[c] * (1 - alpha);
        // The same light and rounding as LitValue, which PageTruth uses for the expected page; a
        // change here must be made there too.
        double lit = v * light * scene.light.tint[c] + 0.5;
        o[c] = static_cast<uint8_t>(lit <= 0 ? 0 : lit >= 255 ? 255 : static_cast<int>(lit));
      }
    }
  }
  return out;
}

// Takes the same number of draws whether wide or not, and leaves the blur radius at its default of
// 3.
void DegradePhoto(std::vector<uint8_t>* rgb, int cols, int rows, CardRandom& rng, std::vector<uint8_t>* jpeg,
                  bool wide) {
  CameraSettings camera;
  camera.blurSigma = wide ? rng.Uniform(0.5, 1.3) : rng.Uniform(0.5, 1.1);
  camera.noiseSigma = wide ? rng.Uniform(1.5, 4.5) : rng.Uniform(1.5, 3.5);
  camera.quality = wide ? rng.Int(72, 92) : rng.Int(82, 92);
  camera.noiseSeed = rng.Next();
  DegradePhotoWith(rgb, cols, rows, camera, jpeg);
}

// Noise is added after the blur so that it stays sharp from pixel to pixel, and JPEG comes last.
// REQUIRES: camera.blurSigma > 0, since the weights divide by its square, and cols x rows x 3
// bytes in *rgb.
void DegradePhotoWith(std::vector<uint8_t>* rgb, int cols, int rows, const CameraSettings& camera,
                      std::vector<uint8_t>* jpeg) {
  const double sigma = camera.blurSigma, noiseSigma = camera.noiseSigma;
  const int quality = camera.quality;
  const uint64_t noiseSeed = camera.noiseSeed;
  const int radius = std::max(1, camera.blurRadius), taps = 2 * radius + 1;

  // Gaussian blur, separable, weights in 1/4096.
  std::vector<int> weights(taps);
  {
    std::vector<double> w(taps);
    double sum = 0;
    for (int k = -radius; k <= radius; ++k) sum += (w[k + radius] = std::exp(-k * k / (2 * sigma * sigma)));
    int total = 0;
    for (int k = 0; k < taps; ++k) total += (weights[k] = static_cast<int>(w[k] / sum * 4096 + 0.5));
    // The centre tap absorbs the rounding error, so the weights total exactly 4096 and flat areas
    // keep their value. For sigma 1 and radius 3 the side taps are 991, 221 and 18, and the centre
    // becomes 1636.
    weights[radius] += 4096 - total;
  }
  std::vector<uint8_t>& img = *rgb;
  // Each pass reads neighbours that writing in place would already have changed, so rows are
  // blurred into tmp and columns back into img.
  std::vector<uint8_t> tmp(img.size());
  for (int y = 0; y < rows; ++y) {
    const uint8_t* src = &img[static_cast<size_t>(y) * cols * 3];
    uint8_t* dst = &tmp[static_cast<size_t>(y) * cols * 3];
    for (int x = 0; x < cols; ++x) {
      for (int c = 0; c < 3; ++c) {
        int acc = 0;
        // The clamp repeats the edge pixel beyond the frame, so borders do not darken.
        for (int k = -radius; k <= radius; ++k) acc += weights[k + radius] * src[std::clamp(x + k, 0, cols - 1) * 3 + c];
        dst[x * 3 + c] = static_cast<uint8_t>((acc + 2048) >> 12);
      }
    }
  }
  size_t stride = static_cast<size_t>(cols) * 3;
  for (int y = 0; y < rows; ++y) {
    uint8_t* dst = &img[y * stride];
    std::vector<const uint8_t*> rowsAt(taps);
    for (int k = -radius; k <= radius; ++k) rowsAt[k + radius] = &tmp[std::clamp(y + k, 0, rows - 1) * stride];
    for (size_t i = 0; i < stride; ++i) {
      int acc = 0;
      for (int k = 0; k < taps; ++k) acc += weights[k] * rowsAt[k][i];
      dst[i] = static_cast<uint8_t>((acc + 2048) >> 12);
    }
  }

  // Noise: a shared luminance part and a weaker part per channel, from a
  // table of normal deviates (in 1/64).
  CardRandom noise(noiseSeed);
  std::vector<int> table(4096);
  for (int& v : table) v = static_cast<int>(std::lround(noise.Normal() * noiseSigma * 64));
  for (size_t p = 0; p + 2 < img.size(); p += 3) {
    // One 64-bit draw supplies four 12-bit table indices: bits 0 to 11 for the shared part, then
    // 12 bits for each channel. The mask 4095 must match the table's size.
    uint64_t r = noise.Next();
    int luma = table[r & 4095];
    for (int c = 0; c < 3; ++c) {
      int chroma = table[(r >> (12 + 12 * c)) & 4095] / 2;
      int v = img[p + c] * 64 + luma + chroma;
      // Adding 32 before the shift rounds to the nearest level. A value of 100 with luma 150 and
      // chroma -40 gives 6510, which becomes 102.
      img[p + c] = static_cast<uint8_t>(std::clamp((v + 32) >> 6, 0, 255));
    }
  }

  std::string error;
  int outCols = 0, outRows = 0;
  // Decoding writes over the buffer that img refers to, so callers get the pixels as a reader of
  // the file would see them. A failed encode skips the decode, and error holds the message of the
  // step that failed.
  if (!EncodeJpeg(img.data(), cols, rows, 3, quality, jpeg, &error) ||
      !DecodeJpeg(jpeg->data(), jpeg->size(), rgb, &outCols, &outRows, &error)) {
    throw std::runtime_error("photo compression failed: " + error);
  }
}

}  // namespace testsupport
