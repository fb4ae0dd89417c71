// Synthetic business-card photographs with their ground truth.
//
//   Cards:       RenderCard (content, face, pose, scene, camera, hand-over
//                images, truth); RenderCardInWideFrame (the same card in a
//                larger photo of its table); RenderEnglishCard (an English
//                card in a phone's frame).
//   Hand-over:   the preview (drawn into 960 x 720 with bilinear samples,
//                B, G, R, rows mirrored) and the grey image (rows mirrored).
//   Truth:       page as the warp stores it, ink mask, line boxes, corners.
//   Text lines:  RenderTextLine.

#include "tests/support/card_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tests/support/card_content.h"
#include "tests/support/card_content_english.h"
#include "tests/support/card_fonts.h"
#include "tests/support/card_layout.h"
#include "tests/support/card_layout_english.h"
#include "tests/support/card_photo.h"
#include "tests/support/card_random.h"

namespace testsupport {
namespace {

static_assert(kCardCols == kPageCols && kCardRows == kPageRows, "the card is drawn at page size");

// Card pixel shown at page row r, column c (see the header's geometry).
inline void PageToCard(bool upsideDown, int r, int c, int* cx, int* cy) {
  if (upsideDown) {
    *cx = kPageCols - 1 - c;
    *cy = r;
  } else {
    *cx = c;
    *cy = kPageRows - 1 - r;
  }
}

// Sample positions of a reduction from `in` to `out` pixels: output pixel i
// samples the input bilinearly at its centre, (i + 0.5) * in / out - 0.5,
// clamped at the edges, as the platform's image drawing does.
struct Taps {
  std::vector<int> a, b;      // the two input pixels
  std::vector<double> f;      // weight of b
};

Taps BuildTaps(int in, int out) {
  Taps t;
  for (int i = 0; i < out; ++i) {
    double s = (i + 0.5) * in / out - 0.5;
    int k = static_cast<int>(std::floor(s));
    t.a.push_back(std::clamp(k, 0, in - 1));
    t.b.push_back(std::clamp(k + 1, 0, in - 1));
    t.f.push_back(s - k);
  }
  return t;
}

// The preview as the kit makes it: the photo drawn into 960 x 720 (aspect
// fit of a 4 : 3 photo fills it), bytes blue, green, red, rows mirrored.
void MakePreview(const std::vector<uint8_t>& photo, std::vector<uint8_t>* preview) {
  Taps tx = BuildTaps(kPhotoCols, kPreviewCols), ty = BuildTaps(kPhotoRows, kPreviewRows);
  preview->assign(static_cast<size_t>(kPreviewCols) * kPreviewRows * 3, 0);
  for (int y = 0; y < kPreviewRows; ++y) {
    const uint8_t* r0 = &photo[static_cast<size_t>(ty.a[y]) * kPhotoCols * 3];
    const uint8_t* r1 = &photo[static_cast<size_t>(ty.b[y]) * kPhotoCols * 3];
    double fy = ty.f[y];
    for (int x = 0; x < kPreviewCols; ++x) {
      double fx = tx.f[x];
      int xa = tx.a[x] * 3, xb = tx.b[x] * 3;
      uint8_t rgb[3];
      for (int c = 0; c < 3; ++c) {
        double top = r0[xa + c] + (r0[xb + c] - r0[xa + c]) * fx;
        double bottom = r1[xa + c] + (r1[xb + c] - r1[xa + c]) * fx;
        double v = top + (bottom - top) * fy + 0.5;
        rgb[c] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
      }
      uint8_t* o = &(*preview)[(static_cast<size_t>(y) * kPreviewCols + (kPreviewCols - 1 - x)) * 3];
      o[0] = rgb[2];
      o[1] = rgb[1];
      o[2] = rgb[0];
    }
  }
}

void MakeGrey(const std::vector<uint8_t>& photo, std::vector<uint8_t>* grey) {
  grey->assign(static_cast<size_t>(kPhotoCols) * kPhotoRows, 0);
  for (int y = 0; y < kPhotoRows; ++y) {
    for (int x = 0; x < kPhotoCols; ++x) {
      const uint8_t* p = &photo[(static_cast<size_t>(y) * kPhotoCols + x) * 3];
      (*grey)[static_cast<size_t>(y) * kPhotoCols + (kPhotoCols - 1 - x)] = GreyOf(p[0], p[1], p[2]);
    }
  }
}

CardFontChoice ChooseFonts(const CardRenderOptions& options) {
  CardFontChoice fonts;
  if (options.heldOutFont) {
    fonts.cjk = {HeldOutFont()};
    fonts.latin = {HeldOutFont()};
  } else if (!options.fonts.empty()) {
    fonts.cjk = options.fonts;
    fonts.latin = options.fonts;
  } else if (options.varied) {
    for (const std::string& f : AllCjkFaces()) {
      if (FontAvailable(f)) fonts.cjk.push_back(f);
    }
    for (const std::string& f : AllLatinFaces()) {
      if (FontAvailable(f)) fonts.latin.push_back(f);
    }
    if (fonts.cjk.empty()) throw std::runtime_error("no Chinese font found (fonts-noto-cjk, fonts-wqy-zenhei)");
    return fonts;
  } else {
    // The default set takes what is installed of the training-side fonts.
    for (const std::string& f : TrainingCjkFonts()) {
      if (FontAvailable(f)) fonts.cjk.push_back(f);
    }
    for (const std::string& f : TrainingLatinFonts()) {
      if (FontAvailable(f)) fonts.latin.push_back(f);
    }
    if (fonts.cjk.empty()) throw std::runtime_error("no Chinese font found (fonts-noto-cjk, fonts-wqy-zenhei)");
    return fonts;
  }
  for (const std::string& f : fonts.cjk) {
    if (!FontAvailable(f)) throw std::runtime_error("cannot open font file: " + f);
  }
  return fonts;
}

// What a seed draws for one card: its face, its pose and table, and the
// camera's stream for the degradation.
struct CardScene {
  CardFace face;
  CardPose pose;
  TableScene table;
  CardRandom cameraRng{0};
};

CardScene ChooseScene(const CardRenderOptions& options) {
  if (options.background < -1 || options.background > 1) {
    throw std::invalid_argument("background must be -1 (chosen by seed), 0 (dark) or 1 (light)");
  }
  CardFontChoice fonts = ChooseFonts(options);
  CardRandom root(options.seed);
  CardRandom contentRng = root.Fork(1), layoutRng = root.Fork(2), poseRng = root.Fork(3);
  CardRandom sceneRng = root.Fork(4);

  CardRandom varietyRng = root.Fork(6);

  CardContent content = options.varied ? GenerateVariedCardContent(contentRng) : GenerateCardContent(contentRng);
  CardScene scene;
  scene.face = DrawCardFace(content, fonts, layoutRng, options.varied ? &varietyRng : nullptr);
  PoseRequest request;
  request.tiltDegrees = options.tiltDegrees;
  request.perspective = options.perspective;
  request.touchFrameEdge = options.touchFrameEdge;
  request.upsideDown = options.upsideDown;
  request.wide = options.varied;
  scene.pose = ChooseCardPose(request, poseRng);
  scene.table = ChooseTableScene(options.background, sceneRng, options.varied);
  scene.cameraRng = root.Fork(5);
  return scene;
}

// The page's truth: card pixels under the light that falls on them in the
// photo, the ink mask, the line boxes and the fields of the face's lines.
void PageTruth(const CardFace& face, const CardPose& pose, const TableScene& scene, bool upsideDown,
               RenderedCard* out) {
  RenderedCard& card = *out;
  card.expectedPage.assign(static_cast<size_t>(kPageCols) * kPageRows, 0);
  card.inkMask.assign(static_cast<size_t>(kPageCols) * kPageRows, 255);
  for (int r = 0; r < kPageRows; ++r) {
    for (int c = 0; c < kPageCols; ++c) {
      int cx, cy;
      PageToCard(upsideDown, r, c, &cx, &cy);
      size_t i = static_cast<size_t>(cy) * kCardCols + cx;
      double u, v;
      pose.cardToPhoto.Apply(cx, cy, &u, &v);
      double light = scene.light.At(u, v);
      const uint8_t* p = &face.rgb[i * 3];
      size_t o = static_cast<size_t>(r) * kPageCols + c;
      card.expectedPage[o] = GreyOf(LitValue(p[0], light, scene.light.tint[0]),
                                    LitValue(p[1], light, scene.light.tint[1]),
                                    LitValue(p[2], light, scene.light.tint[2]));
      if (face.coverage[i] >= 128) card.inkMask[o] = 0;
    }
  }

  for (const CardFace::Line& line : face.lines) {
    TruthLine t;
    t.text = line.text;
    t.fieldCode = line.fieldCode;
    if (upsideDown) {
      t.x0 = kPageCols - 1 - line.x1;
      t.x1 = kPageCols - 1 - line.x0;
      t.y0 = line.y0;
      t.y1 = line.y1;
    } else {
      t.x0 = line.x0;
      t.x1 = line.x1;
      t.y0 = kPageRows - 1 - line.y1;
      t.y1 = kPageRows - 1 - line.y0;
    }
    card.lines.push_back(t);
    card.fields[line.fieldCode].push_back(line.value);
  }
}


// Frame sizes of phone photos (cols, rows) and how often each is drawn, in
// percent: square, 4:3 across and upright, 16:9, and smaller and larger
// sensors (1.2 to 16 megapixels).
struct FrameSize {
  int cols, rows, percent;
};
constexpr FrameSize kPhoneFrames[] = {{3120, 3120, 45}, {4032, 3024, 15}, {3024, 4032, 10}, {4000, 2250, 10},
                                      {2592, 1944, 8},  {1600, 1200, 5},  {1280, 960, 3},   {4608, 3456, 4}};

RenderedCard RenderEnglishCard(const CardRenderOptions& options) {
  CardRandom root(options.seed);
  CardRandom contentRng = root.Fork(11), layoutRng = root.Fork(12), poseRng = root.Fork(13);
  CardRandom sceneRng = root.Fork(14), cameraRng = root.Fork(15);
  const EnglishCardContent content = GenerateEnglishCardContent(contentRng);
  bool portrait = false;
  CardFace face = DrawEnglishCardFace(content, layoutRng, &portrait);
  if (options.stockColour >= 0) {
    const int stock[3] = {(options.stockColour >> 16) & 255, (options.stockColour >> 8) & 255,
                          options.stockColour & 255};
    for (size_t i = 0; i < face.rgb.size(); ++i) {
      face.rgb[i] = static_cast<uint8_t>((face.rgb[i] * stock[i % 3] + 127) / 255);
    }
  }

  // The frame, how much of it the card covers, and how it lies: mostly
  // upright, now and then across the frame or upside down (a portrait card
  // stands upright with its face turned a quarter turn clockwise).
  int pick = poseRng.Int(0, 99);
  FrameSize frame = kPhoneFrames[0];
  for (const FrameSize& f : kPhoneFrames) {
    frame = f;
    if (pick < f.percent) break;
    pick -= f.percent;
  }
  const double areaShare = poseRng.Uniform(0.2, 0.5);
  const int lie = poseRng.Int(0, 99);
  double turn = poseRng.Uniform(-4, 4);
  if (lie >= 95) turn += 180;
  else if (lie >= 85) turn += poseRng.Chance(0.5) ? 90 : -90;
  if (portrait) turn += 90;
  const CardPose pose = ChooseFramedCardPose(frame.cols, frame.rows, areaShare, turn, 7, poseRng);
  const TableScene scene = ChooseGreyTableScene(frame.cols, frame.rows, sceneRng);

  RenderedCard card;
  card.seed = options.seed;
  card.english = true;
  card.upsideDown = std::fabs(std::remainder(turn - 180, 360)) < 45;
  card.fontsUsed = face.fontsUsed;
  card.latinFace = face.latinFace;
  card.photoCols = frame.cols;
  card.photoRows = frame.rows;
  card.photoRgb = ComposePhoto(face, pose, scene, frame.cols, frame.rows);
  if (!options.noDegradation) {
    // Defocus of one to two and a half pixels on a 3120-pixel frame, in
    // proportion on others.
    CameraSettings camera;
    camera.blurSigma = cameraRng.Uniform(0.6, 1.6) * std::min(frame.cols, frame.rows) / 2000.0;
    camera.blurSigma = std::max(0.4, camera.blurSigma);
    camera.blurRadius = std::max(3, static_cast<int>(std::ceil(3 * camera.blurSigma)));
    camera.noiseSigma = cameraRng.Uniform(1.5, 4);
    camera.quality = cameraRng.Int(80, 95);
    camera.noiseSeed = cameraRng.Next();
    DegradePhotoWith(&card.photoRgb, frame.cols, frame.rows, camera, &card.photoJpeg);
  }
  std::copy(pose.photoCorners, pose.photoCorners + 8, card.photoCorners);
  PageTruth(face, pose, scene, false, &card);
  card.fields.clear();
  for (const auto& [code, text] : content.Truth()) card.fields[code] = {text};
  return card;
}

}  // namespace

RenderedCard RenderCard(const CardRenderOptions& options) {
  if (options.english) return RenderEnglishCard(options);
  CardScene drawn = ChooseScene(options);
  const CardFace& face = drawn.face;
  const CardPose& pose = drawn.pose;
  const TableScene& scene = drawn.table;
  CardRandom& cameraRng = drawn.cameraRng;

  RenderedCard card;
  card.seed = options.seed;
  card.upsideDown = options.upsideDown;
  card.fontsUsed = face.fontsUsed;
  card.cjkFace = face.cjkFace;
  card.latinFace = face.latinFace;
  card.photoRgb = ComposePhoto(face, pose, scene, kPhotoCols, kPhotoRows);
  if (!options.noDegradation) {
    DegradePhoto(&card.photoRgb, kPhotoCols, kPhotoRows, cameraRng, &card.photoJpeg, options.varied);
  }
  MakePreview(card.photoRgb, &card.preview);
  MakeGrey(card.photoRgb, &card.grey);

  // Corners in the order the corner search reports them on the mirrored
  // preview: the card's own top-right corner appears top-left there, and on
  // a card lying upside down its bottom-left corner does.
  std::copy(pose.photoCorners, pose.photoCorners + 8, card.photoCorners);
  const int uprightOrder[4] = {1, 0, 3, 2}, upsideDownOrder[4] = {3, 2, 1, 0};
  const int* order = options.upsideDown ? upsideDownOrder : uprightOrder;
  const double toPreview = static_cast<double>(kPreviewCols) / kPhotoCols;
  for (int k = 0; k < 4; ++k) {
    double px = pose.photoCorners[2 * order[k]], py = pose.photoCorners[2 * order[k] + 1];
    card.corners[2 * k] = static_cast<float>((kPhotoCols - 1 - px) * toPreview);
    card.corners[2 * k + 1] = static_cast<float>(py * toPreview);
  }

  PageTruth(face, pose, scene, options.upsideDown, &card);
  return card;
}

WideFramePhoto RenderCardInWideFrame(const CardRenderOptions& options, int cols, int rows) {
  if (cols < kPhotoCols || rows < kPhotoRows) throw std::invalid_argument("a wide frame holds the 2048 x 1536 photo");
  if (options.english) throw std::invalid_argument("an English card's photo is its frame already");
  CardScene drawn = ChooseScene(options);
  const double dx = (cols - kPhotoCols) / 2, dy = (rows - kPhotoRows) / 2;
  double corners[8];
  for (int k = 0; k < 4; ++k) {
    corners[2 * k] = drawn.pose.photoCorners[2 * k] + dx;
    corners[2 * k + 1] = drawn.pose.photoCorners[2 * k + 1] + dy;
  }
  const double card[8] = {0, 0, kCardCols - 1, 0, kCardCols - 1, kCardRows - 1, 0, kCardRows - 1};
  if (!HomographyFromQuads(card, corners, &drawn.pose.cardToPhoto)) throw std::runtime_error("degenerate card pose");
  std::copy(corners, corners + 8, drawn.pose.photoCorners);
  // The light falls on the whole frame as it falls on the photo.
  Lighting& light = drawn.table.light;
  light.centreX = cols / 2.0;
  light.centreY = rows / 2.0;
  light.reach = cols / 2.0;

  WideFramePhoto photo;
  photo.cols = cols;
  photo.rows = rows;
  std::copy(corners, corners + 8, photo.photoCorners);
  photo.rgb = ComposePhoto(drawn.face, drawn.pose, drawn.table, cols, rows);
  if (!options.noDegradation) {
    DegradePhoto(&photo.rgb, cols, rows, drawn.cameraRng, &photo.jpeg, options.varied);
  }
  return photo;
}

RenderedTextLine RenderTextLine(const std::u16string& text, const TextLineOptions& options) {
  TextStyle style;
  style.fonts = {options.font.empty() ? TrainingCjkFonts().front() : options.font};
  style.pixelSize = options.pixelSize;
  RasterText raster = RasterizeText(text, style);

  // Bounds of every inked pixel, relative to (pen start, baseline).
  int x0 = 0, x1 = raster.advance, y0 = -options.pixelSize, y1 = 0;
  bool any = false;
  for (const PlacedGlyph& g : raster.glyphs) {
    if (g.cols == 0 || g.rows == 0) continue;
    if (!any) {
      x0 = g.x;
      x1 = g.x + g.cols - 1;
      y0 = g.y;
      y1 = g.y + g.rows - 1;
      any = true;
    }
    x0 = std::min(x0, g.x);
    x1 = std::max(x1, g.x + g.cols - 1);
    y0 = std::min(y0, g.y);
    y1 = std::max(y1, g.y + g.rows - 1);
  }
  int margin = std::max(0, options.margin);
  RenderedTextLine out;
  out.cols = x1 - x0 + 1 + 2 * margin;
  out.rows = y1 - y0 + 1 + 2 * margin;
  std::vector<uint8_t> coverage(static_cast<size_t>(out.cols) * out.rows, 0);
  int ox = margin - x0, oy = margin - y0;
  for (const PlacedGlyph& g : raster.glyphs) {
    CharBox box{g.codePoint, out.cols, out.rows, -1, -1};
    for (int r = 0; r < g.rows; ++r) {
      for (int c = 0; c < g.cols; ++c) {
        uint8_t a = g.coverage[static_cast<size_t>(r) * g.cols + c];
        int x = ox + g.x + c, y = oy + g.y + r;
        uint8_t& dst = coverage[static_cast<size_t>(y) * out.cols + x];
        dst = std::max(dst, a);
        if (a >= 128) {
          box.x0 = std::min(box.x0, x);
          box.x1 = std::max(box.x1, x);
          box.y0 = std::min(box.y0, y);
          box.y1 = std::max(box.y1, y);
        }
      }
    }
    if (box.x1 >= box.x0) out.chars.push_back(box);
  }
  int paper = std::clamp(options.paper, 0, 255), ink = std::clamp(options.ink, 0, 255);
  out.grey.resize(coverage.size());
  for (size_t i = 0; i < coverage.size(); ++i) {
    out.grey[i] = static_cast<uint8_t>((paper * (255 - coverage[i]) + ink * coverage[i] + 127) / 255);
  }
  if (options.pageOrientation) {
    for (int r = 0; r < out.rows / 2; ++r) {
      std::swap_ranges(out.grey.begin() + static_cast<long>(r) * out.cols,
                       out.grey.begin() + static_cast<long>(r + 1) * out.cols,
                       out.grey.begin() + static_cast<long>(out.rows - 1 - r) * out.cols);
    }
    for (CharBox& b : out.chars) {
      int top = out.rows - 1 - b.y1, bottom = out.rows - 1 - b.y0;
      b.y0 = top;
      b.y1 = bottom;
    }
  }
  return out;
}

}  // namespace testsupport
