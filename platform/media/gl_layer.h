// A layer that OpenGL ES renders into: renderbuffer storage taken from it is
// its bounds times its contents scale in pixels, and each presented frame
// becomes its contents (the layer's picture). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/media/gl_drawable.h"
#include "platform/ui/layer.h"

namespace platform {

class GLLayer : public ui::Layer, public GLDrawable {
 public:
  static std::shared_ptr<GLLayer> Create() { return std::shared_ptr<GLLayer>(new GLLayer()); }

  std::string className() const override { return "GLLayer"; }

  int drawablePixelWidth() const override;
  int drawablePixelHeight() const override;
  void presentPicture(PixelBuffer picture) override;

  // Frames presented so far.
  int presentedFrameCount() const { return presented_; }

 private:
  GLLayer() = default;
  int presented_ = 0;
};

}  // namespace platform
