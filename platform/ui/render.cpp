// The renderer.
//
//   SnapshotView, SnapshotViewPng, SnapshotScreen, RenderLayer,
//   RenderLayerContents
//
// Notes:
//  1. The drawing context's current transform always maps the current
//     layer's bounds space (points, y down) to device pixels (y up). A layer
//     that needs a group (opacity below 1, a rounded clip, a shadow from its
//     own shape, a perspective or rotated clip) is drawn into an offscreen
//     bitmap at the scale it shows at, then composited through its full
//     transform, sampled bilinearly, pixel centre by pixel centre.
//  2. Offscreen bitmaps hold premultiplied colour, as contexts do.
//  3. Shadows are the shape's alpha blurred by three box passes whose spread
//     matches a Gaussian of sigma = radius / 2.
#include "platform/ui/render.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/image_codec.h"
#include "platform/foundation/image_drawing.h"
#include "platform/foundation/path.h"
#include "platform/ui/homography.h"
#include "platform/ui/screen.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace platform::ui {

namespace {

constexpr int kMaxOffscreenSide = 4096;

Homography Multiply(const Homography& a, const Homography& b) {  // a after b
  Homography r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    }
  }
  return r;
}

Homography FromAffine(const AffineTransform& t) {
  Homography h;
  h.m[0][0] = t.a, h.m[0][1] = t.c, h.m[0][2] = t.tx;
  h.m[1][0] = t.b, h.m[1][1] = t.d, h.m[1][2] = t.ty;
  return h;
}

bool AxisAligned(const AffineTransform& t) {
  return (t.b == 0 && t.c == 0) || (t.a == 0 && t.d == 0);
}

bool Visible(const Layer& layer) { return !layer.isHidden() && layer.opacity() > 0; }

// The box in `layer`'s bounds space that its drawing and visible sublayers cover.
Rect Extent(const Layer& layer) {
  Rect box = layer.bounds();
  if (layer.masksToBounds()) return box;
  for (const auto& sub : layer.sublayers()) {
    if (!Visible(*sub)) continue;
    Homography h = Homography::FromTransform(sub->transformToSuperlayer());
    box = RectUnion(box, h.mapRect(Extent(*sub)));
  }
  return box;
}

// Pixels a point near `p` takes on the device.
double DeviceScaleAt(const Homography& toDevice, const Point& p) {
  Point a = toDevice.apply(p), b = toDevice.apply({p.x + 1, p.y}), c = toDevice.apply({p.x, p.y + 1});
  double s = std::max(std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - a.x, c.y - a.y));
  return std::isfinite(s) ? std::clamp(s, 0.05, 16.0) : 1;
}

// A grid of coverage or colour laid over a layer's bounds space: pixel (i, j)
// from the top covers [origin + i / scale, ...).
struct Grid {
  Point origin;
  double scale = 1;
  int width = 0, height = 0;
  Homography toLayer() const {
    Homography h;
    h.m[0][0] = 1 / scale, h.m[0][2] = origin.x;
    h.m[1][1] = 1 / scale, h.m[1][2] = origin.y;
    return h;
  }
};

// Box blur passes approximating a Gaussian of `sigma` grid pixels, growing
// the mask by its reach. `mask` is width x height, rows from the top.
std::vector<float> Blur(const std::vector<float>& mask, int width, int height, double sigma, int margin) {
  int W = width + 2 * margin, H = height + 2 * margin;
  std::vector<float> a(static_cast<size_t>(W) * H, 0.f), b(a.size());
  for (int y = 0; y < height; ++y) {
    std::copy(mask.begin() + static_cast<std::ptrdiff_t>(y) * width, mask.begin() + static_cast<std::ptrdiff_t>(y + 1) * width,
              a.begin() + static_cast<std::ptrdiff_t>(y + margin) * W + margin);
  }
  if (sigma < 0.3) return a;
  int r = std::max(1, static_cast<int>(std::lround(std::sqrt(4 * sigma * sigma + 1) / 2 - 0.5)));
  double inv = 1.0 / (2 * r + 1);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < H; ++y) {  // rows
      double sum = 0;
      const float* in = &a[static_cast<size_t>(y) * W];
      float* out = &b[static_cast<size_t>(y) * W];
      for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < W) ? in[x] : 0;
      for (int x = 0; x < W; ++x) {
        out[x] = static_cast<float>(sum * inv);
        int add = x + r + 1, drop = x - r;
        if (add < W) sum += in[add];
        if (drop >= 0) sum -= in[drop];
      }
    }
    for (int x = 0; x < W; ++x) {  // columns
      double sum = 0;
      for (int y = -r; y <= r; ++y) sum += (y >= 0 && y < H) ? b[static_cast<size_t>(y) * W + x] : 0;
      for (int y = 0; y < H; ++y) {
        a[static_cast<size_t>(y) * W + x] = static_cast<float>(sum * inv);
        int add = y + r + 1, drop = y - r;
        if (add < H) sum += b[static_cast<size_t>(add) * W + x];
        if (drop >= 0) sum -= b[static_cast<size_t>(drop) * W + x];
      }
    }
  }
  return a;
}

// Samples a grid bilinearly at grid coordinates (u, v) (pixel centres at
// +0.5); `fetch(i, j, out)` reads one pixel's 4 channels.
template <class Fetch>
void Sample(int width, int height, double u, double v, Fetch fetch, double out[4]) {
  double x = u - 0.5, y = v - 0.5;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  double fx = x - ix, fy = y - iy;
  for (int k = 0; k < 4; ++k) out[k] = 0;
  for (int dy = 0; dy <= 1; ++dy) {
    for (int dx = 0; dx <= 1; ++dx) {
      int px = ix + dx, py = iy + dy;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      if (w == 0) continue;
      double p[4];
      fetch(px, py, p);
      for (int k = 0; k < 4; ++k) out[k] += w * p[k];
    }
  }
}

// Draws a grid into the device through grid -> layer -> device.
template <class Fetch>
void Composite(BitmapContext& ctx, const Grid& grid, const Homography& layerToDevice, double alpha, Fetch fetch) {
  Homography gridToDevice = Multiply(layerToDevice, grid.toLayer());
  bool ok = true;
  Homography back = gridToDevice.inverse(&ok);
  if (!ok) return;
  Rect box = gridToDevice.mapRect(MakeRect(0, 0, grid.width, grid.height));
  box = RectIntersection(box, ctx.deviceClip());
  box = RectIntersection(box, MakeRect(0, 0, ctx.width(), ctx.height()));
  if (RectIsEmpty(box) || !std::isfinite(box.size.width)) return;
  int x0 = static_cast<int>(std::floor(RectMinX(box))), x1 = static_cast<int>(std::ceil(RectMaxX(box)));
  int y0 = static_cast<int>(std::floor(RectMinY(box))), y1 = static_cast<int>(std::ceil(RectMaxY(box)));
  Rect clip = ctx.deviceClip();
  for (int y = y0; y < y1; ++y) {
    if (y + 0.5 < RectMinY(clip) || y + 0.5 >= RectMaxY(clip)) continue;
    for (int x = x0; x < x1; ++x) {
      if (x + 0.5 < RectMinX(clip) || x + 0.5 >= RectMaxX(clip)) continue;
      Point g = back.apply({x + 0.5, y + 0.5});
      if (g.x < -1 || g.y < -1 || g.x > grid.width + 1 || g.y > grid.height + 1) continue;
      double px[4];
      Sample(grid.width, grid.height, g.x, g.y, fetch, px);
      if (px[3] <= 0) continue;
      for (double& c : px) c *= alpha;
      ctx.blendDevicePixel(x, y, px);
    }
  }
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v * 255 + 0.5, 0.0, 255.0)); }

// Draws a blurred shadow of `mask` (coverage over `grid`) offset in layer space.
void DrawShadow(BitmapContext& ctx, const Layer& layer, const Grid& grid, const std::vector<float>& mask,
                const Homography& toDevice) {
  double sigma = layer.shadowRadius / 2 * grid.scale;
  int margin = static_cast<int>(std::ceil(3 * sigma)) + 1;
  std::vector<float> blurred = Blur(mask, grid.width, grid.height, sigma, margin);
  Grid g = grid;
  g.width += 2 * margin;
  g.height += 2 * margin;
  g.origin = {grid.origin.x - margin / grid.scale + layer.shadowOffset.width,
              grid.origin.y - margin / grid.scale + layer.shadowOffset.height};
  const Color& c = layer.shadowColor;
  double a = std::clamp(layer.shadowOpacity, 0.0, 1.0) * std::clamp(c.alpha, 0.0, 1.0);
  double rgb[3] = {Byte(c.red) * 1.0, Byte(c.green) * 1.0, Byte(c.blue) * 1.0};
  Composite(ctx, g, toDevice, a, [&](int i, int j, double out[4]) {
    double cov = blurred[static_cast<size_t>(j) * g.width + i];
    for (int k = 0; k < 3; ++k) out[k] = rgb[k] * cov;
    out[3] = 255 * cov;
  });
}

// The grid over `box` at `scale`, nullopt-like width 0 when too large.
Grid MakeGrid(const Rect& box, double scale) {
  Grid g;
  g.origin = box.origin;
  g.scale = scale;
  double w = std::ceil(box.size.width * scale - 1e-9), h = std::ceil(box.size.height * scale - 1e-9);
  if (!(w >= 1 && h >= 1)) return g;
  if (w > kMaxOffscreenSide || h > kMaxOffscreenSide) {
    double k = kMaxOffscreenSide / std::max(w, h);
    g.scale *= k;
    w = std::ceil(box.size.width * g.scale - 1e-9), h = std::ceil(box.size.height * g.scale - 1e-9);
  }
  g.width = static_cast<int>(w);
  g.height = static_cast<int>(h);
  return g;
}

// A context over the grid whose transform maps layer space to it.
std::unique_ptr<BitmapContext> GridContext(const Grid& g) {
  auto ctx = BitmapContext::Create(g.width, g.height, PixelFormat::kRGBA8);
  if (!ctx) return nullptr;
  ctx->translateCTM(0, g.height);
  ctx->scaleCTM(g.scale, -g.scale);
  ctx->translateCTM(-g.origin.x, -g.origin.y);
  return ctx;
}

Path RoundedBounds(const Layer& layer, double inset = 0) {
  Path p;
  Rect b = RectInset(layer.bounds(), inset, inset);
  p.addRoundedRect(b, std::max(0.0, layer.cornerRadius() - inset));
  return p;
}

Rect GravityRect(const Layer& layer, const Size& imageSize) {
  static const std::pair<const char*, int> kModes[] = {
      {"resize", 0}, {"resizeAspect", 1}, {"resizeAspectFill", 2}, {"center", 4}, {"top", 5}, {"bottom", 6},
      {"left", 7}, {"right", 8}, {"topLeft", 9}, {"topRight", 10}, {"bottomLeft", 11}, {"bottomRight", 12},
  };
  int mode = 0;
  for (const auto& [name, m] : kModes) {
    if (layer.contentsGravity == name) mode = m;
  }
  double k = layer.contentsScale > 0 ? layer.contentsScale : 1;
  Size s = mode == 0 ? imageSize : Size{imageSize.width * k / k, imageSize.height * k / k};
  return ImageRectForContentMode(s, layer.bounds(), mode);
}

void DrawLayer(BitmapContext& ctx, Layer& layer, const Homography& toDevice);

// The layer's own drawing and its sublayers; ctx's transform maps the
// layer's bounds space to ctx's device.
void DrawContent(BitmapContext& ctx, Layer& layer, const Homography& toDevice) {
  layer.displayIfNeeded();
  const Rect b = layer.bounds();
  if (!layer.backgroundColor().isClear()) {
    Color fill = layer.backgroundColor();
    if (layer.cornerRadius() > 0) {
      FillPath(ctx, RoundedBounds(layer), fill);
    } else {
      Path p;
      p.addRect(b);
      FillPath(ctx, p, fill);
    }
  }
  ctx.saveGState();
  if (layer.masksToBounds()) ctx.clipToRect(b);
  if (layer.contents()) DrawImageInRect(ctx, layer.contents().get(), GravityRect(layer, layer.contents()->size()));
  {
    ctx.saveGState();
    ctx.clipToRect(b);
    layer.drawInContext(ctx);
    ctx.restoreGState();
  }
  for (const auto& sub : std::vector<LayerRef>(layer.sublayers())) {
    Homography h = Multiply(toDevice, Homography::FromTransform(sub->transformToSuperlayer()));
    DrawLayer(ctx, *sub, h);
  }
  ctx.restoreGState();
  if (layer.borderWidth() > 0 && !layer.borderColor().isClear()) {
    double w = std::min(layer.borderWidth(), std::min(b.size.width, b.size.height) / 2);
    Path outer = RoundedBounds(layer), inner = RoundedBounds(layer, w);
    outer.addPath(inner);
    FillPath(ctx, outer, layer.borderColor(), FillRule::kEvenOdd);
  }
}

// The alpha of an RGBA buffer as coverage.
std::vector<float> AlphaMask(const PixelBuffer& px) {
  std::vector<float> mask(static_cast<size_t>(px.width) * px.height);
  for (int j = 0; j < px.height; ++j) {
    for (int i = 0; i < px.width; ++i) mask[static_cast<size_t>(j) * px.width + i] = px.row(j)[i * 4 + 3] / 255.f;
  }
  return mask;
}

// The coverage of `rect` (layer space) on the grid.
std::vector<float> RectMask(const Grid& g, const Rect& rect) {
  auto ctx = GridContext(g);
  if (!ctx) return std::vector<float>(static_cast<size_t>(g.width) * g.height, 0.f);
  Path p;
  p.addRect(rect);
  FillPath(*ctx, p, BlackColor());
  return AlphaMask(ctx->pixels());
}

// Scales every pixel of `px` by the alpha of the same pixel of `mask`.
void MultiplyAlpha(PixelBuffer* px, const PixelBuffer& mask) {
  for (int j = 0; j < px->height; ++j) {
    uint8_t* row = px->row(j);
    const uint8_t* m = mask.row(j);
    for (int i = 0; i < px->width; ++i) {
      double k = m[i * 4 + 3] / 255.0;
      for (int c = 0; c < 4; ++c) row[i * 4 + c] = static_cast<uint8_t>(row[i * 4 + c] * k + 0.5);
    }
  }
}

bool NeedsGroup(const Layer& layer, const Homography& toDevice) {
  if (!toDevice.isAffine()) return true;
  if (layer.opacity() < 1) return true;
  if (layer.masksToBounds() && (layer.cornerRadius() > 0 || !AxisAligned(toDevice.affine()))) return true;
  if (layer.shadowOpacity > 0 && !layer.shadowPath && !layer.shadowColor.isClear()) return true;
  return layer.mask != nullptr;
}

void DrawLayer(BitmapContext& ctx, Layer& layer, const Homography& toDevice) {
  if (!Visible(layer)) return;
  bool shadow = layer.shadowOpacity > 0 && !layer.shadowColor.isClear();
  if (!NeedsGroup(layer, toDevice)) {
    if (shadow && layer.shadowPath) {
      Rect box = *layer.shadowPath;
      Grid g = MakeGrid(box, DeviceScaleAt(toDevice, {RectMidX(box), RectMidY(box)}));
      if (g.width > 0) {
        DrawShadow(ctx, layer, g, RectMask(g, box), toDevice);
      }
    }
    ctx.saveGState();
    ctx.setCTM(toDevice.affine());
    DrawContent(ctx, layer, toDevice);
    ctx.restoreGState();
    return;
  }
  Rect ext = Extent(layer);
  Grid g = MakeGrid(ext, DeviceScaleAt(toDevice, {RectMidX(ext), RectMidY(ext)}));
  if (g.width <= 0) return;
  auto off = GridContext(g);
  if (!off) return;
  DrawContent(*off, layer, FromAffine(off->ctm()));
  PixelBuffer& px = off->pixels();
  if (layer.masksToBounds() && layer.cornerRadius() > 0) {
    auto maskCtx = GridContext(g);
    FillPath(*maskCtx, RoundedBounds(layer), BlackColor());
    MultiplyAlpha(&px, maskCtx->pixels());
  }
  if (layer.mask) {
    // The mask layer lies in this layer's bounds space; its alpha keeps ours.
    auto maskCtx = GridContext(g);
    Homography toGrid = FromAffine(maskCtx->ctm());
    DrawLayer(*maskCtx, *layer.mask, Multiply(toGrid, Homography::FromTransform(layer.mask->transformToSuperlayer())));
    MultiplyAlpha(&px, maskCtx->pixels());
  }
  if (shadow) {
    DrawShadow(ctx, layer, g, layer.shadowPath ? RectMask(g, *layer.shadowPath) : AlphaMask(px), toDevice);
  }
  Composite(ctx, g, toDevice, layer.opacity(), [&](int i, int j, double out[4]) {
    const uint8_t* p = px.row(j) + i * 4;
    for (int k = 0; k < 4; ++k) out[k] = p[k];
  });
}

// Device mapping for a layer's bounds space drawn at the top left of a
// W x H bitmap at `scale`.
Homography RootToDevice(const Rect& bounds, double scale, int height) {
  Homography h;
  h.m[0][0] = scale, h.m[0][2] = -scale * bounds.origin.x;
  h.m[1][1] = -scale, h.m[1][2] = height + scale * bounds.origin.y;
  return h;
}

// Straight-alpha copy of a premultiplied RGBA buffer.
PixelBuffer Unpremultiplied(const PixelBuffer& in) {
  PixelBuffer out = in;
  for (int y = 0; y < out.height; ++y) {
    uint8_t* row = out.row(y);
    for (int x = 0; x < out.width; ++x) {
      uint8_t* p = row + x * 4;
      if (p[3] == 0 || p[3] == 255) continue;
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, (p[k] * 255 + p[3] / 2) / p[3]));
    }
  }
  return out;
}

void LayoutTree(Layer& layer) {
  if (View* v = layer.ownerView()) v->layoutIfNeeded();
}

}  // namespace

void RenderLayer(BitmapContext& ctx, Layer& layer) {
  LayoutTree(layer);
  Homography toDevice = Multiply(FromAffine(ctx.ctm()), Homography::FromTransform(layer.transformToSuperlayer()));
  DrawLayer(ctx, layer, toDevice);
}

void RenderLayerContents(BitmapContext& ctx, Layer& layer) {
  LayoutTree(layer);
  DrawLayer(ctx, layer, FromAffine(ctx.ctm()));
}

ImageRef SnapshotView(const View* view, double scale) {
  if (!view) return nullptr;
  if (scale <= 0) scale = MainScreenScale();
  Rect b = view->bounds();
  double w = std::ceil(b.size.width * scale - 1e-9), h = std::ceil(b.size.height * scale - 1e-9);
  if (!(w >= 1 && h >= 1)) return nullptr;
  auto ctx = BitmapContext::Create(static_cast<int>(w), static_cast<int>(h), PixelFormat::kRGBA8);
  if (!ctx) return nullptr;
  const_cast<View*>(view)->layoutIfNeeded();
  Layer& layer = view->layer();
  if (Visible(layer)) DrawLayer(*ctx, layer, RootToDevice(b, scale, static_cast<int>(h)));
  return Image::Make(Unpremultiplied(ctx->pixels()), scale);
}

std::vector<uint8_t> SnapshotViewPng(const View* view, double scale) {
  ImageRef image = SnapshotView(view, scale);
  return image ? EncodePng(image.get()) : std::vector<uint8_t>();
}

ImageRef SnapshotScreen(double scale) {
  if (scale <= 0) scale = MainScreenScale();
  Rect screen = MainScreenBounds();
  int w = static_cast<int>(std::ceil(screen.size.width * scale)), h = static_cast<int>(std::ceil(screen.size.height * scale));
  auto ctx = BitmapContext::Create(w, h, PixelFormat::kRGBA8);
  if (!ctx) return nullptr;
  ctx->setFillColor(BlackColor());
  ctx->fillRect(MakeRect(0, 0, w, h));
  Homography toScreen = RootToDevice(screen, scale, h);
  for (const auto& window : VisibleWindows()) {
    window->layoutIfNeeded();
    Homography toDevice = Multiply(toScreen, Homography::FromTransform(window->layer().transformToSuperlayer()));
    DrawLayer(*ctx, window->layer(), toDevice);
  }
  return Image::Make(Unpremultiplied(ctx->pixels()), scale);
}

}  // namespace platform::ui
