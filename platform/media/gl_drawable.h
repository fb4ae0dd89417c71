// What an OpenGL ES context renders into and presents to: a surface with a
// size in pixels that receives each presented frame as a picture.
#pragma once

#include <mutex>

#include "platform/foundation/image.h"

namespace platform {

class GLDrawable {
 public:
  virtual ~GLDrawable() = default;
  // The size renderbuffer storage takes, in pixels.
  virtual int drawablePixelWidth() const = 0;
  virtual int drawablePixelHeight() const = 0;
  // Receives a presented frame: RGBA, rows from the top.
  virtual void presentPicture(PixelBuffer picture) = 0;
};

// A drawable of a size in points at a scale (pixels = points x scale) that
// keeps the last presented picture.
class GLPictureDrawable : public GLDrawable {
 public:
  GLPictureDrawable(double widthPoints, double heightPoints, double scale)
      : width_(static_cast<int>(widthPoints * scale)), height_(static_cast<int>(heightPoints * scale)) {}

  int drawablePixelWidth() const override { return width_; }
  int drawablePixelHeight() const override { return height_; }
  void presentPicture(PixelBuffer picture) override {
    std::lock_guard<std::mutex> lock(mu_);
    picture_ = std::move(picture);
  }
  // The last presented frame; empty before the first.
  PixelBuffer picture() const {
    std::lock_guard<std::mutex> lock(mu_);
    return picture_;
  }

 private:
  int width_;
  int height_;
  mutable std::mutex mu_;
  PixelBuffer picture_;
};

}  // namespace platform
