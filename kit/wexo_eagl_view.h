// WexoEAGLView: a reusable OpenGL ES view. It owns a context, a frame
// buffer whose colour render buffer takes its storage from the view's layer
// (each presented frame becomes the layer's picture), and while animating a
// display link that calls its delegate every screen frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/display_link.h"
#include "platform/media/gl_context.h"
#include "platform/media/gl_layer.h"
#include "platform/ui/layout_owner.h"
#include "platform/ui/view.h"

namespace kit {

class WexoEAGLView;

class WexoEAGLViewDelegate {
 public:
  virtual ~WexoEAGLViewDelegate() = default;
  // After each frame-buffer build (viewport, program...).
  virtual void EAGLViewSetup(WexoEAGLView& view) = 0;
  // Each display frame, before the draw.
  virtual void EAGLViewUpdateFrameWithDuration(WexoEAGLView& view, double seconds) = 0;
  virtual void EAGLViewDrawFrame(WexoEAGLView& view) = 0;
  // The rendering API the context is made with (1: OpenGL ES 1).
  virtual int EAGLViewRenderingAPI(WexoEAGLView& /*view*/) { return 1; }
};

class WexoEAGLView : public platform::ui::View, public platform::ui::LayoutAwakening {
 public:
  // A view with its context made; nullptr when no context can be made.
  static std::shared_ptr<WexoEAGLView> Make(const platform::Rect& frame,
                                            std::weak_ptr<WexoEAGLViewDelegate> delegate = {});
  // A view without a context yet (layouts: awakeFromNib makes it).
  explicit WexoEAGLView(const platform::Rect& frame = {});
  ~WexoEAGLView() override;
  std::string className() const override { return "WexoEAGLView"; }

  // Registers the class and its "delegate" property ("owner") for layouts.
  static void RegisterLayoutClass();

  void awakeFromNib() override { commonInit_(); }
  // Scale, then a context of the delegate's API made current; false without one.
  bool commonInit_();
  void layoutSubviews() override;
  void createFramebuffer_();
  void deleteFramebuffer_();
  // Starts (display link on the main loop, every frame) or stops the frames.
  void setAnimating(bool animating);
  bool isAnimating() const { return animating_; }
  void updateFrame(platform::DisplayLink& link);
  // Draws one frame through the delegate and presents it.
  void drawView();

  std::weak_ptr<WexoEAGLViewDelegate> delegate;
  const std::shared_ptr<platform::GLContext>& context() const { return context_; }
  const std::shared_ptr<platform::DisplayLink>& displayLink() const { return displayLink_; }
  int32_t frameBufferWidth() const { return frameBufferWidth_; }
  int32_t frameBufferHeight() const { return frameBufferHeight_; }
  bool iSDepthBufferEnabled() const { return depthBufferEnabled_; }
  void setDepthBufferEnabled(bool enabled) { depthBufferEnabled_ = enabled; }
  platform::GLLayer& glLayer() const;

  // Shader helpers: compile the file at `path` (UTF-8) as a shader of `type`.
  static bool compileShader(uint32_t* shader, uint32_t type, const std::string& path);
  static bool linkProgram(uint32_t program);
  static bool validateProgram(uint32_t program);

 private:
  std::shared_ptr<platform::GLContext> context_;
  std::shared_ptr<platform::DisplayLink> displayLink_;
  int32_t frameBufferWidth_ = 0, frameBufferHeight_ = 0;
  uint32_t frameBuffer_ = 0, renderBuffer_ = 0, depthBuffer_ = 0;
  bool animating_ = false;
  bool depthBufferEnabled_ = true;
};

}  // namespace kit
