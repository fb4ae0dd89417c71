/*
 * Shows one of two images, chosen by the highlighted flag; measuring, drawing and the reported
 * name go through that same choice. The setters store their value and ask for a redraw without
 * resizing the view.
 */
#include "platform/ui/image_view.h"

#include "platform/foundation/image_drawing.h"

namespace platform::ui {

ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(ImageRef image) : ImageView(image ? Rect{{0, 0}, image->size()} : Rect{}) {
  image_ = std::move(image);
}

void ImageView::setImage(ImageRef image) {
  image_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImageRef image) {
  highlightedImage_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

// While highlighted with no highlighted image set, the plain one goes on showing.
ImageRef ImageView::currentImage() const { return highlighted_ && highlightedImage_ ? highlightedImage_ : image_; }

Size ImageView::sizeThatFits(const Size& size) const {
  ImageRef image = currentImage();
  return image ? image->size() : size;
}

void ImageView::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  ImageRef image = currentImage();
  if (!image) return;
  // A resizable image fills the bounds whatever the content mode; the mode places the others at
  // their own size or scaled.
  Rect target = image->isResizable() ? bounds()
                                     : ImageRectForContentMode(image->size(), bounds(), static_cast<int>(contentMode()));
  DrawImageInRect(ctx, image.get(), target);
}

std::string ImageView::displayedImageName() const {
  ImageRef image = currentImage();
  return image ? image->name() : "";
}

}  // namespace platform::ui
