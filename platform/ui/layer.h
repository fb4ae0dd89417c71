// Layers: the drawn part of a view, or a free-standing drawing element.
//
// Geometry as on the phone: `bounds` (its own space, y down, points),
// `position` (where its anchor point sits in the superlayer's space),
// `anchorPoint` (0..1 of the bounds; transforms act about it) and a 3-D
// `transform`. Sublayers draw above the layer's own content, in order.
// A view's layer has the view as its owner; a view's subviews' layers are
// sublayers of its layer, so sublayers added after the subviews lie above them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/color.h"
#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"
#include "platform/ui/animation.h"

namespace platform::ui {

class View;
class Layer;
using LayerRef = std::shared_ptr<Layer>;

class Layer : public std::enable_shared_from_this<Layer> {
 public:
  Layer();
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  virtual std::string className() const { return "Layer"; }

  // ---- Geometry ----
  Rect bounds() const { return bounds_; }
  void setBounds(const Rect& bounds);
  Point position() const { return position_; }
  void setPosition(const Point& position);
  Point anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(const Point& anchor);  // position stays; the frame moves
  const Transform3D& transform() const { return transform_; }
  void setTransform(const Transform3D& transform);
  AffineTransform affineTransform() const;  // the transform's 2-D part
  void setAffineTransform(const AffineTransform& t);
  // The bounding box of the transformed bounds in the superlayer's space.
  Rect frame() const;
  // Sets bounds size and position so that, untransformed, the layer covers `frame`.
  void setFrame(const Rect& frame);

  // Maps a point of this layer's bounds space to its superlayer's space and back.
  Point pointToSuperlayer(const Point& p) const;
  Point pointFromSuperlayer(const Point& p) const;
  // The map from bounds space to the superlayer's space (with perspective).
  Transform3D transformToSuperlayer() const;
  // Between any two layers of one tree (nullptr: the root's space).
  Point convertPointTo(const Point& p, const Layer* to) const;
  Point convertPointFrom(const Point& p, const Layer* from) const;

  // ---- Appearance ----
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);  // clamped to 0..1
  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r) { cornerRadius_ = r < 0 ? 0 : r; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double w) { borderWidth_ = w < 0 ? 0 : w; }
  const Color& borderColor() const { return borderColor_; }
  void setBorderColor(const Color& c) { borderColor_ = c; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool m) { masksToBounds_ = m; }

  // Shadow: drawn under the layer's content from the shadow path when set,
  // else from the layer's own alpha (background, border, contents, sublayers).
  Color shadowColor = BlackColor();
  double shadowOpacity = 0;
  Size shadowOffset{0, -3};
  double shadowRadius = 3;
  std::optional<Rect> shadowPath;  // in bounds space

  // Contents image, stretched over the bounds by default ("resize"); other
  // gravities: "resizeAspect", "resizeAspectFill", "center", "top", "bottom",
  // "left", "right", "topLeft", "topRight", "bottomLeft", "bottomRight".
  ImageRef contents() const { return contents_; }
  void setContents(ImageRef image) { contents_ = std::move(image); }
  std::string contentsGravity = "resize";
  double contentsScale = 1;

  // A layer whose alpha masks this one (in this layer's bounds space).
  LayerRef mask;

  // ---- Tree ----
  LayerRef superlayer() const { return superlayer_.lock(); }
  const std::vector<LayerRef>& sublayers() const { return sublayers_; }
  void addSublayer(const LayerRef& layer);
  void insertSublayer(const LayerRef& layer, size_t index);  // index past the end appends
  void insertSublayerBelow(const LayerRef& layer, const Layer* sibling);  // appends when not a sublayer
  void insertSublayerAbove(const LayerRef& layer, const Layer* sibling);
  void removeFromSuperlayer();
  bool isDescendantOf(const Layer* ancestor) const;
  // True when the root of this layer's tree is a window's layer.
  bool isInWindow() const;

  // The view this layer draws for (nullptr for a free-standing layer).
  View* ownerView() const { return owner_; }

  // ---- Drawing ----
  // Draws the layer's own content into `ctx`, whose space is the layer's
  // bounds (points, y down). The default lets the owning view draw.
  virtual void drawInContext(BitmapContext& ctx);
  void setNeedsDisplay() { needsDisplay_ = true; }
  bool needsDisplay() const { return needsDisplay_; }
  void displayIfNeeded();  // counts a redraw and clears the flag
  int displayCount() const { return displayCount_; }
  // When set, a change of the bounds' size asks for a redraw.
  bool needsDisplayOnBoundsChange = false;

  // ---- Animations ----
  // Adds a copy of `animation` under `key` (empty: a key of its own). One
  // already under that key is removed first (its end reports false).
  void addAnimation(const AnimationRef& animation, const std::string& key = "");
  void removeAnimation(const std::string& key);
  void removeAllAnimations();
  // The running copy under `key`, nullptr when none.
  AnimationRef animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;

  // Used by the view that owns this layer.
  void setOwnerView(View* view) { owner_ = view; }
  // Ends the animations of this layer and its sublayers with finished = false.
  void stopAnimationsInTree();

 private:
  struct Running;
  void finishAnimation(uint64_t serial, bool finished);
  void boundsDidChange(const Rect& old);

  Rect bounds_;
  Point position_;
  Point anchorPoint_{0.5, 0.5};
  Transform3D transform_;
  bool hidden_ = false;
  double opacity_ = 1;
  Color backgroundColor_ = ClearColor();
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  Color borderColor_ = BlackColor();
  bool masksToBounds_ = false;
  ImageRef contents_;

  std::weak_ptr<Layer> superlayer_;
  std::vector<LayerRef> sublayers_;
  View* owner_ = nullptr;

  bool needsDisplay_ = true;
  int displayCount_ = 0;

  std::vector<std::unique_ptr<Running>> running_;
  uint64_t nextAnonymousKey_ = 0;
};

}  // namespace platform::ui
