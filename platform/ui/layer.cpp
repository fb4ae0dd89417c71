/*
 * Keeps the layer tree, the geometry that links a layer to its superlayer, and the animations
 * attached to a layer. Points travel between layers by climbing to the root and descending again,
 * one transform per step. An animation added here is recorded, then followed by two main loop
 * timers, one for its start and one for its end. Leaving a window, being replaced under the same
 * key or being removed ends it early as interrupted. Superlayers own their sublayers, and the link
 * back up is weak.
 */
#include "platform/ui/layer.h"

#include <algorithm>

#include "platform/foundation/main_loop.h"
#include "platform/ui/homography.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace platform::ui {

void AppendAnimationRecord(AnimationRecord record);  // animation.cpp

struct Layer::Running {
  // Timers find their entry by this number and not by position or pointer, since entries move and
  // vanish as others finish.
  uint64_t serial = 0;
  std::string key;
  AnimationRef animation;
  uint64_t startTimer = 0;
  uint64_t endTimer = 0;
  bool ended = false;  // finished but kept (removedOnCompletion off)
};

namespace {

uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

// A group is described by its children, nested groups included, joined with commas, as in
// "opacity,position"; null children are skipped.
std::string Describe(const Animation& a) {
  switch (a.kind()) {
    case Animation::Kind::kBasic:
      return static_cast<const BasicAnimation&>(a).keyPath;
    case Animation::Kind::kTransition:
      return static_cast<const Transition&>(a).type;
    case Animation::Kind::kGroup: {
      std::string out;
      for (const auto& child : static_cast<const AnimationGroup&>(a).animations) {
        if (!child) continue;
        if (!out.empty()) out += ",";
        out += Describe(*child);
      }
      return out;
    }
  }
  return "";
}

const char* KindName(Animation::Kind kind) {
  switch (kind) {
    case Animation::Kind::kBasic: return "basic";
    case Animation::Kind::kGroup: return "group";
    case Animation::Kind::kTransition: return "transition";
  }
  return "";
}

// Tells the animation's delegate and completion that it stopped.
void ReportStop(const AnimationRef& animation, bool finished) {
  if (auto delegate = animation->delegate.lock()) delegate->animationDidStop(*animation, finished);
  if (animation->onStop) {
    // Taken out and cleared before the call, so the completion runs at most once even if it leads
    // back here.
    auto onStop = std::move(animation->onStop);
    animation->onStop = nullptr;
    onStop(finished);
  }
}

}  // namespace

Layer::Layer() = default;

Layer::~Layer() {
  // Timers point at this layer: cancel them; the ends still reach their
  // delegates and completions, as interrupted.
  for (auto& r : running_) {
    MainLoop::main().cancel(r->startTimer);
    MainLoop::main().cancel(r->endTimer);
    if (!r->ended) {
      // The posted closure holds the animation itself and not the layer, which is gone by the time
      // it runs.
      AnimationRef animation = r->animation;
      MainLoop::main().post([animation] { ReportStop(animation, false); });
    }
  }
}

// ---- Geometry ----

void Layer::setBounds(const Rect& bounds) {
  Rect old = bounds_;
  bounds_ = bounds;
  // A change of origin alone, as in scrolling, neither marks the layer for display nor tells the
  // owner.
  if (old.size != bounds.size) boundsDidChange(old);
}

void Layer::boundsDidChange(const Rect& old) {
  if (needsDisplayOnBoundsChange) needsDisplay_ = true;
  if (owner_) owner_->boundsSizeChanged(old.size);
}

void Layer::setPosition(const Point& position) { position_ = position; }
void Layer::setAnchorPoint(const Point& anchor) { anchorPoint_ = anchor; }
void Layer::setTransform(const Transform3D& transform) { transform_ = transform; }
void Layer::setOpacity(double opacity) { opacity_ = std::clamp(opacity, 0.0, 1.0); }

AffineTransform Layer::affineTransform() const {
  return {transform_.m11, transform_.m12, transform_.m21, transform_.m22, transform_.m41, transform_.m42};
}

void Layer::setAffineTransform(const AffineTransform& t) { transform_ = Transform3DMakeAffine(t); }

// Moves the anchor to the origin, applies the transform there, then moves to the position, so
// rotation and scale turn about the anchor. With bounds of 100 x 50, an anchor of (0.5, 0.5) and a
// position of (200, 100), the centre (50, 25) goes to (0, 0) and then to (200, 100).
Transform3D Layer::transformToSuperlayer() const {
  double ax = bounds_.origin.x + anchorPoint_.x * bounds_.size.width;
  double ay = bounds_.origin.y + anchorPoint_.y * bounds_.size.height;
  Transform3D t = Transform3DMakeTranslation(-ax, -ay, 0);
  t = Transform3DConcat(t, transform_);
  return Transform3DConcat(t, Transform3DMakeTranslation(position_.x, position_.y, 0));
}

Point Layer::pointToSuperlayer(const Point& p) const {
  return Homography::FromTransform(transformToSuperlayer()).apply(p);
}

// If the transform cannot be inverted, for example at a scale of 0, inverse() gives the identity
// and the point comes back unchanged.
Point Layer::pointFromSuperlayer(const Point& p) const {
  return Homography::FromTransform(transformToSuperlayer()).inverse().apply(p);
}

Rect Layer::frame() const {
  if (Transform3DIsIdentity(transform_)) {
    return {{position_.x - anchorPoint_.x * bounds_.size.width, position_.y - anchorPoint_.y * bounds_.size.height},
            bounds_.size};
  }
  return Homography::FromTransform(transformToSuperlayer()).mapRect(bounds_);
}

// Sets the position and the bounds size but leaves the bounds origin and the transform alone.
// Under a transform other than the identity, frame() need not return the rect given here.
void Layer::setFrame(const Rect& frame) {
  Rect f = StandardizeRect(frame);
  setPosition({f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height});
  setBounds({bounds_.origin, f.size});
}

namespace {

// The chain from `layer` up to its root, `layer` first.
std::vector<const Layer*> Chain(const Layer* layer) {
  std::vector<const Layer*> chain;
  // `up` holds the current superlayer while the walk reads it. The result is raw pointers, good
  // for as long as the tree stays as it is.
  for (LayerRef up; layer; layer = up.get()) {
    chain.push_back(layer);
    up = layer->superlayer();
  }
  return chain;
}

}  // namespace

// The root's own transform is not applied: "root space" is the root's bounds space.
Point Layer::convertPointTo(const Point& p, const Layer* to) const {
  Point q = p;
  auto chain = Chain(this);
  // Stops before the last entry, the root. A null `to` means root space; layers under different
  // roots are converted as if their root spaces were the same.
  for (size_t i = 0; i + 1 < chain.size(); ++i) q = chain[i]->pointToSuperlayer(q);
  return to ? to->convertPointFrom(q, nullptr) : q;
}

Point Layer::convertPointFrom(const Point& p, const Layer* from) const {
  Point q = from ? from->convertPointTo(p, nullptr) : p;
  auto chain = Chain(this);
  // Runs from just below the root down to this layer: a chain of 3 visits index 1, then 0. The
  // chain holds at least this layer, so size() - 1 cannot wrap.
  for (size_t i = chain.size() - 1; i-- > 0;) q = chain[i]->pointFromSuperlayer(q);
  return q;
}

// ---- Tree ----

void Layer::addSublayer(const LayerRef& layer) { insertSublayer(layer, sublayers_.size()); }

void Layer::insertSublayer(const LayerRef& layer, size_t index) {
  // Refuses an ancestor as a sublayer, which would close the tree into a loop and leave Chain
  // without an end.
  if (!layer || layer.get() == this || isDescendantOf(layer.get())) return;
  bool wasInWindow = layer->isInWindow();
  if (auto old = layer->superlayer()) {
    auto& list = old->sublayers_;
    auto it = std::find(list.begin(), list.end(), layer);
    if (it != list.end()) {
      // `index` counts slots before the removal. Moving A to 2 in A, B, C first leaves B, C, so
      // the slot becomes 1 and the result is B, A, C.
      if (old.get() == this && static_cast<size_t>(it - list.begin()) < index) --index;
      list.erase(it);
    }
  }
  index = std::min(index, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
  layer->superlayer_ = weak_from_this();
  // A move that stays within a window keeps its animations; one that leaves it stops them
  // throughout the subtree.
  if (wasInWindow && !layer->isInWindow()) layer->stopAnimationsInTree();
}

void Layer::insertSublayerBelow(const LayerRef& layer, const Layer* sibling) {
  auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const LayerRef& l) { return l.get() == sibling; });
  // Without such a sibling the layer goes last; a null layer is ignored by insertSublayer.
  if (it == sublayers_.end() || !layer || layer.get() == sibling) return addSublayer(layer);
  insertSublayer(layer, static_cast<size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const LayerRef& layer, const Layer* sibling) {
  auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const LayerRef& l) { return l.get() == sibling; });
  if (it == sublayers_.end() || !layer || layer.get() == sibling) return addSublayer(layer);
  insertSublayer(layer, static_cast<size_t>(it - sublayers_.begin()) + 1);
}

void Layer::removeFromSuperlayer() {
  auto old = superlayer();
  if (!old) return;
  // Read before the link is cut, because isInWindow climbs through the superlayers.
  bool wasInWindow = isInWindow();
  // The superlayer's list may hold the last reference; without this one the erase could destroy
  // the layer while the function still uses it.
  auto keep = shared_from_this();
  auto& list = old->sublayers_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  superlayer_.reset();
  if (wasInWindow) stopAnimationsInTree();
}

bool Layer::isDescendantOf(const Layer* ancestor) const {
  for (const Layer* l : Chain(this)) {
    if (l == ancestor) return true;
  }
  return false;
}

bool Layer::isInWindow() const {
  const Layer* root = Chain(this).back();
  return root->owner_ && dynamic_cast<Window*>(root->owner_) != nullptr;
}

// ---- Drawing ----

void Layer::drawInContext(BitmapContext& ctx) {
  if (owner_) owner_->drawRect(ctx, bounds_);
}

void Layer::displayIfNeeded() {
  if (!needsDisplay_) return;
  needsDisplay_ = false;
  ++displayCount_;
}

// ---- Animations ----

void Layer::addAnimation(const AnimationRef& animation, const std::string& key) {
  if (!animation) return;
  // Must come before the new entry is stored, so that a non-empty key names one animation at a
  // time. Animations with an empty key pile up side by side.
  if (!key.empty()) removeAnimation(key);
  auto running = std::make_unique<Running>();
  running->serial = NextSerial();
  running->key = key;
  running->animation = animation->copy();
  const Animation& a = *running->animation;

  AnimationRecord record;
  record.layer = this;
  record.owner = owner_ ? owner_->className() : className();
  record.tag = owner_ ? owner_->tag() : 0;
  record.key = key;
  record.kind = KindName(a.kind());
  record.what = Describe(a);
  record.duration = a.effectiveDuration();
  record.addedAt = MainLoop::main().now();
  record.repeatCount = a.repeatCount;
  record.autoreverses = a.autoreverses;
  record.timingFunction = a.timingFunction;
  AppendAnimationRecord(std::move(record));

  uint64_t serial = running->serial;
  double begin = std::max(0.0, a.beginTime);
  // The closure holds a bare `this`, which is sound because the destructor cancels the timer.
  running->startTimer = MainLoop::main().postDelayed(begin, [this, serial] {
    for (auto& r : running_) {
      if (r->serial != serial) continue;
      r->startTimer = 0;
      AnimationRef anim = r->animation;
      if (auto delegate = anim->delegate.lock()) delegate->animationDidStart(*anim);
      // Leaves at once, since the delegate may have added or removed animations and so upset the
      // loop over running_.
      return;
    }
  });
  double active = a.activeDuration();
  // A negative active duration gets no end timer, and the animation stays until it is removed.
  // Otherwise a begin of 0.5 and an active duration of 2 end it 2.5 seconds from now.
  if (active >= 0) {
    running->endTimer = MainLoop::main().postDelayed(begin + active, [this, serial] { finishAnimation(serial, true); });
  }
  running_.push_back(std::move(running));
}

void Layer::finishAnimation(uint64_t serial, bool finished) {
  auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& r) { return r->serial == serial; });
  if (it == running_.end()) return;
  Running& r = **it;
  MainLoop::main().cancel(r.startTimer);
  MainLoop::main().cancel(r.endTimer);
  r.startTimer = r.endTimer = 0;
  // Both values are copied out first, because the erase below destroys the entry that `r` refers
  // to.
  bool alreadyEnded = r.ended;
  AnimationRef animation = r.animation;
  if (!finished || animation->removedOnCompletion) {
    running_.erase(it);
  } else {
    r.ended = true;
  }
  // An animation kept after completion has already been reported, so removing it later stays
  // silent.
  if (alreadyEnded) return;
  if (finished) {
    ReportStop(animation, true);  // already on the loop, from the end timer
  } else {
    // Posted, so delegates do not run in the middle of the caller's own change to the layer or
    // tree.
    MainLoop::main().post([animation] { ReportStop(animation, false); });
  }
}

void Layer::removeAnimation(const std::string& key) {
  if (key.empty()) return;
  for (const auto& r : running_) {
    // Returns straight away because finishAnimation erases from the list being walked.
    if (r->key == key) return finishAnimation(r->serial, false);
  }
}

// Passing false erases the entry even if it was kept after completion, so the list shrinks on each
// pass and the loop ends.
void Layer::removeAllAnimations() {
  while (!running_.empty()) finishAnimation(running_.front()->serial, false);
}

AnimationRef Layer::animationForKey(const std::string& key) const {
  if (key.empty()) return nullptr;
  for (const auto& r : running_) {
    if (r->key == key) return r->animation;
  }
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& r : running_) {
    if (!r->key.empty()) keys.push_back(r->key);
  }
  return keys;
}

void Layer::stopAnimationsInTree() {
  removeAllAnimations();
  for (const auto& sub : sublayers_) sub->stopAnimationsInTree();
}

}  // namespace platform::ui
