// Image views: an image (and a highlighted one) drawn as the content mode
// says. They take no touches until user interaction is enabled.
#pragma once

#include "platform/foundation/image.h"
#include "platform/ui/view.h"

namespace platform::ui {

class ImageView : public View {
 public:
  explicit ImageView(const Rect& frame = {});
  // A view the size of the image, at the origin.
  explicit ImageView(ImageRef image);
  std::string className() const override { return "ImageView"; }

  const ImageRef& image() const { return image_; }
  void setImage(ImageRef image);
  const ImageRef& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(ImageRef image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // The image that shows now.
  ImageRef currentImage() const;

  Size sizeThatFits(const Size& size) const override;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }
  std::string displayedImageName() const override;

 private:
  ImageRef image_;
  ImageRef highlightedImage_;
  bool highlighted_ = false;
};

}  // namespace platform::ui
