// Responders: objects that take touches and pass the ones they leave to the
// next responder (a view's controller when it has one, else its superview).
#pragma once

#include <memory>

#include "platform/ui/touch.h"

namespace platform::ui {

class Responder {
 public:
  virtual ~Responder() = default;
  // The next responder in the chain; nullptr at its end.
  virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }
  // The defaults pass the touches on to the next responder.
  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);
};

}  // namespace platform::ui
