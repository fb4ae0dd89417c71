// Views: a retained tree of rectangles that draw, lay out and take touches.
//
// Views live in shared pointers (make them with std::make_shared). A view
// holds its subviews strongly and its superview weakly. Geometry is the
// layer's: `frame` in the superview's space, `bounds` in the view's own
// (points, y down), `center` the layer's position, `transform` an affine
// transform about the centre.
//
// Changes made inside View::animate record an animation under the property's
// key ("position", "bounds", "opacity", "transform", "backgroundColor") and
// take their end values at once; see animation.h.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/color.h"
#include "platform/foundation/geometry.h"
#include "platform/ui/layer.h"
#include "platform/ui/responder.h"
#include "platform/ui/touch.h"

namespace platform::ui {

class View;
class Window;
class GestureRecognizer;
using ViewRef = std::shared_ptr<View>;

// Autoresizing mask bits.
enum : unsigned {
  kAutoresizingNone = 0,
  kFlexibleLeftMargin = 1,
  kFlexibleWidth = 2,
  kFlexibleRightMargin = 4,
  kFlexibleTopMargin = 8,
  kFlexibleHeight = 16,
  kFlexibleBottomMargin = 32,
};

enum class ContentMode {
  kScaleToFill, kScaleAspectFit, kScaleAspectFill, kRedraw, kCenter,
  kTop, kBottom, kLeft, kRight, kTopLeft, kTopRight, kBottomLeft, kBottomRight,
};

// Options of View::animate and View::transition.
enum AnimationOptions : unsigned {
  kAnimationNone = 0,
  kAnimationAllowUserInteraction = 1u << 1,
  kAnimationBeginFromCurrentState = 1u << 2,
  kAnimationRepeat = 1u << 3,
  kAnimationAutoreverse = 1u << 4,
  kAnimationCurveEaseInOut = 0u << 16,
  kAnimationCurveEaseIn = 1u << 16,
  kAnimationCurveEaseOut = 2u << 16,
  kAnimationCurveLinear = 3u << 16,
  kTransitionNone = 0u << 20,
  kTransitionFlipFromLeft = 1u << 20,
  kTransitionFlipFromRight = 2u << 20,
  kTransitionCurlUp = 3u << 20,
  kTransitionCurlDown = 4u << 20,
  kTransitionCrossDissolve = 5u << 20,
  kTransitionFlipFromTop = 6u << 20,
  kTransitionFlipFromBottom = 7u << 20,
};

class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  explicit View(const Rect& frame = {});
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The class name shown by DumpView ("View", "Label", "Button"...).
  virtual std::string className() const { return "View"; }

  // ---- Geometry ----
  Rect frame() const { return layer_->frame(); }
  void setFrame(const Rect& frame);
  Rect bounds() const { return layer_->bounds(); }
  void setBounds(const Rect& bounds);
  Point center() const { return layer_->position(); }
  void setCenter(const Point& center);
  AffineTransform transform() const { return layer_->affineTransform(); }
  void setTransform(const AffineTransform& transform);

  // ---- Appearance ----
  double alpha() const { return layer_->opacity(); }
  void setAlpha(double alpha);
  bool isHidden() const { return layer_->isHidden(); }
  virtual void setHidden(bool hidden);
  Color backgroundColor() const { return layer_->backgroundColor(); }
  virtual void setBackgroundColor(const Color& color);
  bool clipsToBounds() const { return layer_->masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) { contentMode_ = mode; }
  Layer& layer() const { return *layer_; }
  const LayerRef& layerRef() const { return layer_; }

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

  // ---- Tree ----
  ViewRef superview() const { return superview_.lock(); }
  const std::vector<ViewRef>& subviews() const { return subviews_; }
  // Adding a view that has another superview moves it. Adding a view to
  // itself or to one of its descendants is ignored.
  void addSubview(const ViewRef& view);
  void insertSubview(const ViewRef& view, size_t index);  // index past the end appends
  void insertSubviewBelow(const ViewRef& view, const View* sibling);  // appends when not a subview
  void insertSubviewAbove(const ViewRef& view, const View* sibling);
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void exchangeSubviews(size_t index1, size_t index2);
  void removeFromSuperview();
  bool isDescendantOf(const View* view) const;  // true for the view itself
  // The window this view is in, nullptr when none.
  std::shared_ptr<Window> window() const;
  // This view when its tag matches, else the first match depth-first among
  // the subviews in order; nullptr when none.
  ViewRef viewWithTag(int tag);

  // Hooks called after the tree changes.
  virtual void didAddSubview(View* /*subview*/) {}
  virtual void willRemoveSubview(View* /*subview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}

  // ---- Layout ----
  void setNeedsLayout() { needsLayout_ = true; }
  bool needsLayout() const { return needsLayout_; }
  // Runs layoutSubviews when needed, then on the subviews.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  virtual Size sizeThatFits(const Size& size) const;  // default: the current size
  void sizeToFit();

  // ---- Drawing ----
  // Draws the view's own content; `ctx`'s space is the view's bounds
  // (points, y down). The background, border and subviews are drawn by the
  // renderer, not here.
  virtual void drawRect(BitmapContext& ctx, const Rect& rect);
  // True when drawRect draws something (the renderer skips it otherwise).
  virtual bool drawsContent() const { return false; }
  void setNeedsDisplay() { layer_->setNeedsDisplay(); }

  // ---- Coordinates ----
  // Between this view's bounds space and `view`'s (nullptr: the window's,
  // that is, the root of the tree).
  Point convertPointTo(const Point& p, const View* view) const;
  Point convertPointFrom(const Point& p, const View* view) const;
  Rect convertRectTo(const Rect& r, const View* view) const;  // bounding box
  Rect convertRectFrom(const Rect& r, const View* view) const;

  // ---- Touches ----
  // The deepest visible, interactive view containing `point` (this view's
  // space): subviews front to back, then the view itself. nullptr when the
  // view is hidden, nearly transparent (alpha < 0.01), not interactive, or
  // the point lies outside it.
  virtual ViewRef hitTest(const Point& point, const Event* event);
  virtual bool pointInside(const Point& point, const Event* event) const;
  // Touches the view leaves go to its controller (when set), else its superview.
  std::shared_ptr<Responder> nextResponder() const override;
  void setController(std::weak_ptr<Responder> controller) { controller_ = std::move(controller); }
  std::shared_ptr<Responder> controller() const { return controller_.lock(); }
  // True for controls: a recogniser of a view above a control leaves the
  // control's taps and presses to it.
  virtual bool isControl() const { return false; }

  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // ---- What tests and scripts see ----
  // The view's text, title or placeholder as shown ("" when none).
  virtual std::string displayedText() const { return ""; }
  // The name of the image shown (for images loaded by name), "" when none.
  virtual std::string displayedImageName() const { return ""; }
  // Whether DumpView marks the view "[disabled]" / "[selected]".
  virtual bool isShownDisabled() const { return false; }
  virtual bool isShownSelected() const { return false; }

  // ---- Values attached to the view, one per key ----
  void setAssociatedValue(const std::string& key, std::any value);
  // nullptr when nothing is stored under `key`.
  const std::any* associatedValue(const std::string& key) const;

  // ---- Animation blocks ----
  // Runs `changes` now; each animatable change records an animation of
  // `duration` seconds starting after `delay`. `completion` runs on the loop
  // when they all end (finished = false when any was cut short), or after
  // delay + duration when nothing changed.
  static void animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
                      std::function<void(bool finished)> completion = nullptr);
  static void animate(double duration, const std::function<void()>& changes,
                      std::function<void(bool finished)> completion = nullptr);
  // Runs `changes` now and records a transition of `view`'s layer of the
  // type the options name ("flipFromLeft"...), added under the key "transition".
  static void transition(const ViewRef& view, double duration, unsigned options, const std::function<void()>& changes,
                         std::function<void(bool finished)> completion = nullptr);
  // True while an animation block's changes run.
  static bool isAnimating();

 protected:
  // For views with a layer of their own class.
  View(const Rect& frame, LayerRef layer);

 private:
  friend class Layer;
  void boundsSizeChanged(const Size& oldSize);
  void resizeWithOldSuperviewSize(const Size& oldSize);
  void recordAnimation(const std::string& key, AnimationValue from, AnimationValue to);
  void attach(const ViewRef& view, size_t index, bool aboveSibling);
  void detachFromSuperview();
  void notifyMovedToWindow(bool wasInWindow);

  LayerRef layer_;
  std::weak_ptr<View> superview_;
  std::weak_ptr<Responder> controller_;
  std::vector<ViewRef> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::map<std::string, std::any> associated_;
  int tag_ = 0;
  bool opaque_ = false;
  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  unsigned autoresizingMask_ = kAutoresizingNone;
  ContentMode contentMode_ = ContentMode::kScaleToFill;
};

}  // namespace platform::ui
