// Buttons: a control with a title, title colour, image and background image
// for each state (normal, highlighted, disabled, selected); a state without
// its own value shows the normal one. Background images are drawn over the
// bounds (resizable ones in nine parts, stretched or tiled); the image and
// title are laid out side by side within the content insets, each within its
// own insets, aligned as the content alignment says. A title holding
// <font ...> markup is drawn as rich text.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/font.h"
#include "platform/foundation/image.h"
#include "platform/ui/control.h"
#include "platform/ui/label.h"

namespace platform::ui {

enum class ButtonType { kCustom = 0, kSystem = 1, kDetailDisclosure, kInfoLight, kInfoDark, kContactAdd };

class Button : public Control {
 public:
  explicit Button(const Rect& frame = {}, ButtonType type = ButtonType::kCustom);
  std::string className() const override { return "Button"; }
  ButtonType buttonType() const { return type_; }

  void setTitle(const std::string& title, unsigned state);
  void setTitleColor(const Color& color, unsigned state);
  void setTitleShadowColor(const Color& color, unsigned state);
  void setImage(ImageRef image, unsigned state);
  void setBackgroundImage(ImageRef image, unsigned state);
  // The values set for exactly `state` ("" / nullopt / nullptr when none).
  std::string titleForState(unsigned state) const;
  ImageRef imageForState(unsigned state) const;
  ImageRef backgroundImageForState(unsigned state) const;

  // What shows in the current state.
  std::string currentTitle() const;
  Color currentTitleColor() const;
  ImageRef currentImage() const;
  ImageRef currentBackgroundImage() const;

  // The title's label: its font, line-break mode, number of lines and
  // alignment are the title's.
  Label& titleLabel() { return *titleLabel_; }
  const Label& titleLabel() const { return *titleLabel_; }

  EdgeInsets contentEdgeInsets;
  EdgeInsets titleEdgeInsets;
  EdgeInsets imageEdgeInsets;
  bool adjustsImageWhenHighlighted = true;
  bool showsTouchWhenHighlighted = false;

  // Insets from the frame to the content used when aligning the button
  // with others (none by default).
  virtual EdgeInsets alignmentRectInsets() const { return {}; }

  // Where the title and image go in `bounds`.
  Rect titleRectForContentRect(const Rect& content) const;
  Rect imageRectForContentRect(const Rect& content) const;
  Rect contentRectForBounds(const Rect& bounds) const;

  Size sizeThatFits(const Size& size) const override;
  void drawRect(BitmapContext& ctx, const Rect& rect) override;
  bool drawsContent() const override { return true; }
  std::string displayedText() const override { return currentTitle(); }
  std::string displayedImageName() const override;

 private:
  template <class T>
  static const T* Lookup(const std::map<unsigned, T>& values, unsigned state);
  Size titleSize() const;

  ButtonType type_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, Color> titleShadowColors_;
  std::map<unsigned, ImageRef> images_;
  std::map<unsigned, ImageRef> backgrounds_;
  std::shared_ptr<Label> titleLabel_;
};

}  // namespace platform::ui
