/*
 * Implements the view tree: geometry, animation, layout, hit testing and gesture ownership, with
 * each view backed by a layer. Setters change the layer at once and then call recordAnimation,
 * which adds an animation only while a View::animate block is open. attach and detachFromSuperview
 * link and unlink a child, keeping subviews_, superview_ and the layer tree in step. A parent owns
 * its subviews, while a child refers to its parent weakly. Layout is put off: changes mark a view,
 * and layoutIfNeeded later works down from the parent to its subviews.
 */
#include "platform/ui/view.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/main_loop.h"
#include "platform/ui/gesture.h"
#include "platform/ui/homography.h"
#include "platform/ui/window.h"

namespace platform::ui {

// ---- Animation blocks ----

namespace {

// The changes of one View::animate call and the completion they share.
struct AnimationBlock {
  double duration = 0;
  double delay = 0;
  unsigned options = 0;
  std::function<void(bool)> completion;
  // Animations started for this block that have not yet reported their stop.
  int pending = 0;
  bool allFinished = true;
  bool closed = false;  // the changes have run
  // Layer and property pairs already animated by this block; the pointers serve only for
  // comparison.
  std::vector<std::pair<const Layer*, std::string>> recorded;

  static void PartDone(const std::shared_ptr<AnimationBlock>& block, bool finished) {
    block->allFinished = block->allFinished && finished;
    // Testing closed keeps the completion from running while the changes are still adding
    // animations, even if the count touches zero in between.
    if (--block->pending == 0 && block->closed && block->completion) {
      // The completion is moved out before the call, so it can run only once.
      auto completion = std::move(block->completion);
      block->completion = nullptr;
      completion(block->allFinished);
    }
  }
};

std::vector<std::shared_ptr<AnimationBlock>>& BlockStack() {
  static std::vector<std::shared_ptr<AnimationBlock>> stack;
  return stack;
}

std::string CurveName(unsigned options) {
  // The curve sits in four bits from bit 16: 0x20000 gives easeOut, and values not listed fall
  // back to easeInEaseOut.
  switch ((options >> 16) & 0xF) {
    case 1: return "easeIn";
    case 2: return "easeOut";
    case 3: return "linear";
    default: return "easeInEaseOut";
  }
}

std::string TransitionName(unsigned options) {
  // The transition sits in the four bits above the curve: 0x500000 gives crossDissolve.
  switch ((options >> 20) & 0xF) {
    case 1: return "flipFromLeft";
    case 2: return "flipFromRight";
    case 3: return "curlUp";
    case 4: return "curlDown";
    case 5: return "crossDissolve";
    case 6: return "flipFromTop";
    case 7: return "flipFromBottom";
    default: return "none";
  }
}

}  // namespace

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
                   std::function<void(bool)> completion) {
  auto block = std::make_shared<AnimationBlock>();
  block->duration = std::max(0.0, duration);
  block->delay = std::max(0.0, delay);
  block->options = options;
  block->completion = std::move(completion);
  // Blocks nest: a change made in an inner animate call belongs to the inner block, and the outer
  // one takes over again after the pop.
  BlockStack().push_back(block);
  if (changes) changes();
  BlockStack().pop_back();
  block->closed = true;
  // With nothing left to wait for, such as when no value changed or the duration is 0, the
  // completion still comes later from the main loop. A delay of 0.2 and a duration of 0.3 make it
  // 0.5 s.
  if (block->pending == 0 && block->completion) {
    auto done = std::move(block->completion);
    block->completion = nullptr;
    MainLoop::main().postDelayed(block->delay + block->duration, [done] { done(true); });
  }
}

void View::animate(double duration, const std::function<void()>& changes, std::function<void(bool)> completion) {
  animate(duration, 0, kAnimationNone, changes, std::move(completion));
}

void View::transition(const ViewRef& view, double duration, unsigned options, const std::function<void()>& changes,
                      std::function<void(bool)> completion) {
  // The changes take effect at once, as no block is opened for them here; they animate singly only
  // inside an enclosing animate call.
  if (changes) changes();
  if (!view) {
    if (completion) MainLoop::main().postDelayed(std::max(0.0, duration), [completion] { completion(true); });
    return;
  }
  auto t = std::make_shared<Transition>(TransitionName(options), "");
  t->duration = duration;
  t->timingFunction = CurveName(options);
  if (completion) t->onStop = std::move(completion);
  view->layer_->addAnimation(t, "transition");
}

bool View::isAnimating() { return !BlockStack().empty(); }

void View::recordAnimation(const std::string& key, AnimationValue from, AnimationValue to) {
  if (BlockStack().empty()) return;
  auto block = BlockStack().back();
  // The setter has already stored the new value, so a block without duration simply jumps to it.
  if (block->duration <= 0) return;
  // A second change of the same property in one block replaces the first
  // without counting as an interruption.
  auto mine = std::make_pair(static_cast<const Layer*>(layer_.get()), key);
  if (std::find(block->recorded.begin(), block->recorded.end(), mine) != block->recorded.end()) {
    if (auto old = layer_->animationForKey(key)) {
      if (old->onStop) {
        // With its handler gone the old animation will never reach PartDone, so its count is taken
        // back here; otherwise the block would wait for it for good.
        old->onStop = nullptr;
        --block->pending;
      }
      // Starting from the first value keeps the motion whole: alpha set from 1 to 0.5 and then to
      // 0 in one block runs from 1 to 0.
      if (auto basic = std::dynamic_pointer_cast<BasicAnimation>(old)) from = basic->fromValue;
    }
  } else {
    block->recorded.push_back(mine);
  }
  auto anim = std::make_shared<BasicAnimation>(key);
  anim->duration = block->duration;
  anim->beginTime = block->delay;
  anim->timingFunction = CurveName(block->options);
  anim->autoreverses = (block->options & kAnimationAutoreverse) != 0;
  if (block->options & kAnimationRepeat) anim->repeatCount = kRepeatForever;
  anim->fromValue = std::move(from);
  anim->toValue = std::move(to);
  // Counted before the animation is added, so that a stop reported straight away finds it in the
  // count.
  ++block->pending;
  // The handler shares ownership of the block, which keeps the completion alive after animate has
  // returned.
  anim->onStop = [block](bool finished) { AnimationBlock::PartDone(block, finished); };
  layer_->addAnimation(anim, key);
}

// ---- Construction ----

View::View(const Rect& frame) : View(frame, std::make_shared<Layer>()) {}

View::View(const Rect& frame, LayerRef layer) : layer_(layer ? std::move(layer) : std::make_shared<Layer>()) {
  // The layer holds a plain pointer back to this view, which the destructor must clear because the
  // layer may outlive it.
  layer_->setOwnerView(this);
  layer_->setFrame(frame);
}

View::~View() {
  // Subviews held elsewhere live on, so their layers must leave this view's layer.
  for (auto& sub : subviews_) sub->layer_->removeFromSuperlayer();
  layer_->setOwnerView(nullptr);
}

// ---- Geometry ----

void View::setFrame(const Rect& frame) {
  Point oldPosition = layer_->position();
  Rect oldBounds = layer_->bounds();
  layer_->setFrame(frame);
  // The layer keeps a frame as position and bounds, and each is compared by itself, so a pure move
  // animates only the position.
  if (layer_->position() != oldPosition) recordAnimation("position", oldPosition, layer_->position());
  if (layer_->bounds() != oldBounds) recordAnimation("bounds", oldBounds, layer_->bounds());
}

void View::setBounds(const Rect& bounds) {
  Rect old = layer_->bounds();
  layer_->setBounds(StandardizeRect(bounds));
  // Compares what the layer now holds, not the argument, since a rectangle with negative size is
  // standardised first.
  if (layer_->bounds() != old) recordAnimation("bounds", old, layer_->bounds());
}

void View::setCenter(const Point& center) {
  Point old = layer_->position();
  layer_->setPosition(center);
  if (old != center) recordAnimation("position", old, center);
}

void View::setTransform(const AffineTransform& transform) {
  Transform3D old = layer_->transform();
  layer_->setAffineTransform(transform);
  if (old != layer_->transform()) recordAnimation("transform", old, layer_->transform());
}

void View::setAlpha(double alpha) {
  double old = layer_->opacity();
  layer_->setOpacity(alpha);
  if (old != layer_->opacity()) recordAnimation("opacity", old, layer_->opacity());
}

void View::setHidden(bool hidden) { layer_->setHidden(hidden); }

void View::setBackgroundColor(const Color& color) {
  Color old = layer_->backgroundColor();
  layer_->setBackgroundColor(color);
  if (old != color) recordAnimation("backgroundColor", old, color);
}

void View::boundsSizeChanged(const Size& oldSize) {
  setNeedsLayout();
  if (contentMode_ == ContentMode::kRedraw) setNeedsDisplay();
  if (!autoresizesSubviews_) return;
  // Subviews are given the old size because they read the new one from this view's bounds.
  for (auto& sub : subviews_) sub->resizeWithOldSuperviewSize(oldSize);
}

namespace {

// Spreads `delta` over the flexible parts of one axis in proportion to their
// current lengths (evenly when they are all zero).
void Distribute(double delta, bool flexA, double& a, bool flexB, double& b, bool flexC, double& c) {
  // With 30 to spread over flexible parts of 10 and 20, they gain 10 and 20. If both were 0 they
  // would gain 15 each, which also avoids dividing by zero.
  double total = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
  int count = flexA + flexB + flexC;
  if (count == 0) return;
  auto share = [&](bool flex, double value) {
    if (!flex) return 0.0;
    return total > 0 ? delta * value / total : delta / count;
  };
  double da = share(flexA, a), db = share(flexB, b), dc = share(flexC, c);
  a += da, b += db, c += dc;
}

}  // namespace

void View::resizeWithOldSuperviewSize(const Size& oldSize) {
  unsigned m = autoresizingMask_;
  if (m == kAutoresizingNone) return;
  auto super = superview();
  if (!super) return;
  Size newSize = super->bounds().size;
  Rect f = frame();
  double left = f.origin.x, width = f.size.width, right = oldSize.width - RectMaxX(f);
  double top = f.origin.y, height = f.size.height, bottom = oldSize.height - RectMaxY(f);
  // A view at x 10, 80 wide, in a parent growing from 100 to 200 with only its width flexible ends
  // up 180 wide, still at x 10.
  Distribute(newSize.width - oldSize.width, m & kFlexibleLeftMargin, left, m & kFlexibleWidth, width,
             m & kFlexibleRightMargin, right);
  Distribute(newSize.height - oldSize.height, m & kFlexibleTopMargin, top, m & kFlexibleHeight, height,
             m & kFlexibleBottomMargin, bottom);
  // The right and bottom margins only take their share of the change; the frame follows from the
  // other values. A shrinking parent cannot push a size below zero.
  setFrame(MakeRect(left, top, std::max(0.0, width), std::max(0.0, height)));
}

// ---- Tree ----

void View::attach(const ViewRef& view, size_t index, bool aboveSibling) {
  // index: where in subviews_ the view goes; aboveSibling: place the layer
  // right above subviews_[index - 1] instead of below subviews_[index].
  auto oldWindow = view->window();
  // The old window has to be read before this call, which cuts the link it is found through.
  view->detachFromSuperview();
  index = std::min(index, subviews_.size());
  if (aboveSibling && index > 0) {
    layer_->insertSublayerAbove(view->layer_, subviews_[index - 1]->layer_.get());
  } else if (index < subviews_.size()) {
    layer_->insertSublayerBelow(view->layer_, subviews_[index]->layer_.get());
  } else {
    layer_->addSublayer(view->layer_);
  }
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = weak_from_this();
  view->setNeedsLayout();
  setNeedsLayout();
  // The hooks run once both trees and the parent link are set, so an override sees the view in its
  // new place.
  didAddSubview(view.get());
  view->didMoveToSuperview();
  // Moving between parents in the same window does not count as a window change.
  if (view->window() != oldWindow) view->notifyMovedToWindow(oldWindow != nullptr);
}

namespace {
// Refuses null, the parent itself and any ancestor of the parent, since adopting an ancestor would
// close the tree into a loop.
bool CanAdopt(const View* parent, const ViewRef& view) {
  return view && view.get() != parent && !parent->isDescendantOf(view.get());
}
}  // namespace

void View::addSubview(const ViewRef& view) {
  if (!CanAdopt(this, view)) return;
  // Adding a view that is already a child only brings it to the front; no move hooks run.
  if (view->superview().get() == this) {
    bringSubviewToFront(view.get());
    return;
  }
  attach(view, subviews_.size(), false);
}

void View::insertSubview(const ViewRef& view, size_t index) {
  if (!CanAdopt(this, view)) return;
  if (view->superview().get() == this) {
    // Moving within this view: the index counts without the view itself.
    auto keep = view;
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
    // Taking the view out first shifts the ones after it: moving the first of three to index 2
    // makes it the last.
    index = std::min(index, subviews_.size());
    if (index < subviews_.size()) {
      layer_->insertSublayerBelow(view->layer_, subviews_[index]->layer_.get());
    } else {
      layer_->addSublayer(view->layer_);
    }
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    return;
  }
  attach(view, index, false);
}

void View::insertSubviewBelow(const ViewRef& view, const View* sibling) {
  if (!CanAdopt(this, view) || view.get() == sibling) return;
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == sibling; });
  // A sibling that is not a child here gives no place to aim at, so the view goes to the front.
  if (it == subviews_.end()) return addSubview(view);
  if (view->superview().get() == this) {
    auto keep = view;
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
    // Erasing made the earlier iterator invalid, and the sibling may have moved down by one.
    it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == sibling; });
    layer_->insertSublayerBelow(view->layer_, sibling->layer_.get());
    subviews_.insert(it, view);
    return;
  }
  attach(view, static_cast<size_t>(it - subviews_.begin()), false);
}

void View::insertSubviewAbove(const ViewRef& view, const View* sibling) {
  if (!CanAdopt(this, view) || view.get() == sibling) return;
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == sibling; });
  if (it == subviews_.end()) return addSubview(view);
  if (view->superview().get() == this) {
    auto keep = view;
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
    it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == sibling; });
    layer_->insertSublayerAbove(view->layer_, sibling->layer_.get());
    subviews_.insert(it + 1, view);
    return;
  }
  // The flag ties the layer to the sibling's own layer; going by the next subview could leave
  // other sublayers in between.
  attach(view, static_cast<size_t>(it - subviews_.begin()) + 1, true);
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  ViewRef keep = *it;
  subviews_.erase(it);
  // The end of subviews_ is the front, which is why hitTest walks the list backwards.
  subviews_.push_back(keep);
  layer_->addSublayer(keep->layer_);
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewRef& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  ViewRef keep = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), keep);
  layer_->insertSublayer(keep->layer_, 0);
}

void View::exchangeSubviews(size_t i, size_t j) {
  if (i >= subviews_.size() || j >= subviews_.size() || i == j) return;
  ViewRef a = subviews_[i], b = subviews_[j];
  auto& layers = const_cast<std::vector<LayerRef>&>(layer_->sublayers());
  // The layers are looked up rather than indexed by i and j, because sublayers that belong to no
  // view would shift the positions.
  auto la = std::find(layers.begin(), layers.end(), a->layer_);
  auto lb = std::find(layers.begin(), layers.end(), b->layer_);
  if (la != layers.end() && lb != layers.end()) std::iter_swap(la, lb);
  std::swap(subviews_[i], subviews_[j]);
}

void View::detachFromSuperview() {
  auto super = superview();
  if (!super) return;
  // The parent's list may hold the last reference, and erasing it would destroy this view in the
  // middle of the call.
  auto keep = shared_from_this();
  // Told first, while the view is still in the list and linked to its parent.
  super->willRemoveSubview(this);
  auto& list = super->subviews_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  superview_.reset();
  layer_->removeFromSuperlayer();
  super->setNeedsLayout();
}

void View::removeFromSuperview() {
  auto super = superview();
  if (!super) return;
  auto keep = shared_from_this();
  auto oldWindow = window();
  detachFromSuperview();
  // detachFromSuperview leaves the child's move hooks to its caller, so that attach, which also
  // uses it, reports a change of parent just once.
  didMoveToSuperview();
  if (oldWindow) notifyMovedToWindow(true);
}

void View::notifyMovedToWindow(bool /*wasInWindow*/) {
  didMoveToWindow();
  // Iterates over a copy, since a hook may add or remove subviews.
  auto subs = subviews_;
  for (auto& sub : subs) sub->notifyMovedToWindow(true);
}

bool View::isDescendantOf(const View* view) const {
  if (!view) return false;
  for (const View* v = this; v;) {
    // A view counts as its own descendant; hit checks and CanAdopt both build on this.
    if (v == view) return true;
    auto up = v->superview();
    v = up.get();
  }
  return false;
}

std::shared_ptr<Window> View::window() const {
  ViewRef root = superview();
  // A view without a parent may itself be the window. Locking the weak reference gives null where
  // shared_from_this would throw, as for a view no shared pointer owns.
  if (!root) return std::dynamic_pointer_cast<Window>(std::const_pointer_cast<View>(weak_from_this().lock()));
  while (auto up = root->superview()) root = up;
  return std::dynamic_pointer_cast<Window>(root);
}

ViewRef View::viewWithTag(int tag) {
  // Searches depth first, this view before its subviews, and returns the first match.
  if (tag_ == tag) return weak_from_this().lock();
  for (auto& sub : subviews_) {
    if (auto found = sub->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// ---- Layout ----

void View::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared before the call, so a request for layout made inside layoutSubviews stays set for
    // the next pass.
    needsLayout_ = false;
    layoutSubviews();
  }
  auto subs = subviews_;
  // Subviews are visited even when this view needed no layout, as one deeper down may.
  for (auto& sub : subs) sub->layoutIfNeeded();
}

Size View::sizeThatFits(const Size& /*size*/) const { return bounds().size; }

void View::sizeToFit() {
  Rect f = frame();
  f.size = sizeThatFits(f.size);
  setFrame(f);
}

void View::drawRect(BitmapContext& /*ctx*/, const Rect& /*rect*/) {}

// ---- Coordinates ----

Point View::convertPointTo(const Point& p, const View* view) const {
  return layer_->convertPointTo(p, view ? view->layer_.get() : nullptr);
}

Point View::convertPointFrom(const Point& p, const View* view) const {
  return layer_->convertPointFrom(p, view ? view->layer_.get() : nullptr);
}

namespace {
template <class Map>
Rect MapRect(const Rect& r, Map map) {
  Rect s = StandardizeRect(r);
  // A rotated rectangle is no longer upright, so all four corners are mapped and boxed: a square
  // of side 10 turned by 45 degrees gives a box about 14.1 wide.
  Point c[4] = {map(s.origin), map({RectMaxX(s), RectMinY(s)}), map({RectMinX(s), RectMaxY(s)}),
                map({RectMaxX(s), RectMaxY(s)})};
  return BoundingBox(c);
}
}  // namespace

Rect View::convertRectTo(const Rect& r, const View* view) const {
  return MapRect(r, [&](const Point& p) { return convertPointTo(p, view); });
}

Rect View::convertRectFrom(const Rect& r, const View* view) const {
  return MapRect(r, [&](const Point& p) { return convertPointFrom(p, view); });
}

// ---- Touches ----

bool View::pointInside(const Point& point, const Event* /*event*/) const {
  return RectContainsPoint(bounds(), point);
}

ViewRef View::hitTest(const Point& point, const Event* event) {
  if (isHidden() || alpha() < 0.01 || !userInteractionEnabled_) return nullptr;
  // Checked before the subviews, so a subview sticking out of this view gets no touches there
  // unless pointInside is overridden.
  if (!pointInside(point, event)) return nullptr;
  auto subs = subviews_;
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    Point local = (*it)->layer_->pointFromSuperlayer(point);
    if (auto hit = (*it)->hitTest(local, event)) return hit;
  }
  return shared_from_this();
}

std::shared_ptr<Responder> View::nextResponder() const {
  // A view's controller comes ahead of the superview in the responder chain.
  if (auto controller = controller_.lock()) return controller;
  return superview();
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  // A recogniser belongs to one view at a time, so it leaves its old one first; adding it again to
  // the same view does not list it twice.
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer.get());
  recognizer->setView(shared_from_this());
  recognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](const auto& g) { return g.get() == recognizer; });
  if (it == recognizers_.end()) return;
  (*it)->setView(nullptr);
  recognizers_.erase(it);
}

// ---- Associated values ----

void View::setAssociatedValue(const std::string& key, std::any value) {
  // An empty value clears the key, so associatedValue answers null rather than a pointer to an
  // empty value.
  if (!value.has_value()) {
    associated_.erase(key);
  } else {
    associated_[key] = std::move(value);
  }
}

const std::any* View::associatedValue(const std::string& key) const {
  auto it = associated_.find(key);
  // Points into the stored entry; do not hold on to it across a later setAssociatedValue for that
  // key.
  return it == associated_.end() ? nullptr : &it->second;
}

}  // namespace platform::ui
