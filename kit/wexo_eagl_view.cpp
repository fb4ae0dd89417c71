/*
 * Hosts OpenGL ES drawing in a view: the view owns the context, the buffers and the display link,
 * while a weakly held delegate picks the API and does the setup, updating and drawing. A layout
 * pass rebuilds the buffers, has the delegate set up again and draws once. While animating, each
 * display link tick updates the delegate and then draws. Without a context, layout and drawing
 * skip their GL work.
 */
#include "kit/wexo_eagl_view.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/debug_log.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/screen.h"
#include "platform/ui/view_controller.h"

namespace kit {

namespace ui = platform::ui;

WexoEAGLView::WexoEAGLView(const platform::Rect& frame) : View(frame, platform::GLLayer::Create()) {}

// Sets the delegate before commonInit_, which asks it for the API. Returns null when no context
// could be created or made current.
std::shared_ptr<WexoEAGLView> WexoEAGLView::Make(const platform::Rect& frame,
                                                 std::weak_ptr<WexoEAGLViewDelegate> delegate) {
  auto view = std::make_shared<WexoEAGLView>(frame);
  view->delegate = std::move(delegate);
  if (!view->commonInit_()) return nullptr;
  return view;
}

WexoEAGLView::~WexoEAGLView() {
  // Passing false only invalidates the link and never reaches shared_from_this, which would throw
  // during destruction.
  setAnimating(false);
  deleteFramebuffer_();
  if (context_ && platform::GLContext::currentContext() == context_) platform::GLContext::setCurrentContext(nullptr);
}

void WexoEAGLView::RegisterLayoutClass() {
  static const bool registered = [] {
    ui::RegisterLayoutClass("WexoEAGLView", [] { return std::make_shared<WexoEAGLView>(); });
    // "delegate": "owner" makes the layout's owner the view's delegate, before
    // awakeFromNib, so the context is made with the owner's API.
    ui::RegisterLayoutProperty<WexoEAGLView>(
        "delegate", [](WexoEAGLView& view, const nlohmann::json& value, ui::LayoutContext& ctx) {
          if (!value.is_string() || value != "owner") return false;
          auto* controller = dynamic_cast<ui::ViewController*>(ctx.owner);
          if (controller == nullptr) return false;
          // Casting the controller's own shared pointer lets the view's weak reference expire
          // together with the controller.
          auto typed = std::dynamic_pointer_cast<WexoEAGLViewDelegate>(controller->shared_from_this());
          if (!typed) return false;
          view.delegate = typed;
          return true;
        });
    return true;
  }();
  (void)registered;
}

platform::GLLayer& WexoEAGLView::glLayer() const { return static_cast<platform::GLLayer&>(layer()); }

bool WexoEAGLView::commonInit_() {
  layer().contentsScale = ui::MainScreenScale();
  // Stays 1 when there is no delegate to ask.
  int api = 1;
  if (auto d = delegate.lock()) api = d->EAGLViewRenderingAPI(*this);
  context_ = platform::GLContext::Create(static_cast<platform::GLRenderingAPI>(api));
  if (!context_ || !platform::GLContext::setCurrentContext(context_)) {
    // Dropping the context is what makes later layout and draw calls skip GL.
    context_.reset();
    return false;
  }
  animating_ = false;
  depthBufferEnabled_ = true;
  return true;
}

void WexoEAGLView::layoutSubviews() {
  if (context_) {
    platform::GLContext::setCurrentContext(context_);
    // The color buffer's storage comes from the layer, so a new layout needs new buffers. Drawing
    // straight away fills them without waiting for a tick, which matters when the view isn't
    // animating.
    deleteFramebuffer_();
    createFramebuffer_();
    drawView();
  }
  View::layoutSubviews();
}

void WexoEAGLView::createFramebuffer_() {
  if (!context_) return;
  platform::GLContext::setCurrentContext(context_);
  glGenFramebuffers(1, &frameBuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glGenRenderbuffers(1, &renderBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer_);
  auto drawable = std::static_pointer_cast<platform::GLLayer>(layerRef());
  context_->renderbufferStorage(GL_RENDERBUFFER, drawable);
  // The layer decides the size, so it is read back here; the depth buffer must match it, as ES 2.0
  // requires equal attachment sizes.
  GLint w = 0, h = 0;
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &w);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &h);
  frameBufferWidth_ = w;
  frameBufferHeight_ = h;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderBuffer_);
  if (depthBufferEnabled_) {
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) platform::DebugLog("wrong happens");
  // Runs on every rebuild, not just the first, with the new framebuffer bound and its size already
  // stored. An incomplete framebuffer is logged but doesn't stop it.
  if (auto d = delegate.lock()) d->EAGLViewSetup(*this);
}

void WexoEAGLView::deleteFramebuffer_() {
  if (!context_) return;
  platform::GLContext::setCurrentContext(context_);
  if (frameBuffer_ != 0) glDeleteFramebuffers(1, &frameBuffer_);
  if (renderBuffer_ != 0) glDeleteRenderbuffers(1, &renderBuffer_);
  if (depthBuffer_ != 0) glDeleteRenderbuffers(1, &depthBuffer_);
  // Zero marks the buffers as gone: drawView returns early and a second delete does nothing.
  frameBuffer_ = renderBuffer_ = depthBuffer_ = 0;
}

void WexoEAGLView::setAnimating(bool animating) {
  animating_ = animating;
  if (animating) {
    // A repeated start keeps the running link, so frames are not updated twice per tick.
    if (displayLink_) return;
    // The view owns the link and the link owns this callback; a strong reference here would form a
    // cycle and keep the view alive.
    std::weak_ptr<WexoEAGLView> weak = std::static_pointer_cast<WexoEAGLView>(shared_from_this());
    displayLink_ = platform::DisplayLink::displayLinkWithTarget([weak](platform::DisplayLink& link) {
      if (auto self = weak.lock()) self->updateFrame(link);
    });
    displayLink_->setFrameInterval(1);
    displayLink_->addToMainLoop();
  } else if (displayLink_) {
    displayLink_->invalidate();
    displayLink_.reset();
  }
}

void WexoEAGLView::updateFrame(platform::DisplayLink& link) {
  auto d = delegate.lock();
  if (!d) return;
  // Time advances before drawing, so the frame shows the new state. Once the delegate is gone,
  // ticks do nothing.
  d->EAGLViewUpdateFrameWithDuration(*this, link.duration());
  drawView();
}

void WexoEAGLView::drawView() {
  if (!context_ || frameBuffer_ == 0) return;
  platform::GLContext::setCurrentContext(context_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  if (auto d = delegate.lock()) d->EAGLViewDrawFrame(*this);
  // Presenting works on the bound renderbuffer, and createFramebuffer_ leaves the depth buffer
  // bound when there is one, so the color buffer is bound again.
  glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer_);
  context_->presentRenderbuffer(GL_RENDERBUFFER);
}

// Needs a current context. The shader name is usable only when this returns true; if the file
// can't be opened, it is left untouched.
bool WexoEAGLView::compileShader(uint32_t* shader, uint32_t type, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    platform::DebugLog("Failed to load vertex shader");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string source = text.str();
  const char* sources[] = {source.c_str()};
  *shader = glCreateShader(type);
  // Null lengths mean the source is read up to its terminating zero.
  glShaderSource(*shader, 1, sources, nullptr);
  glCompileShader(*shader);
  GLint status = 0;
  glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
  if (status == 0) {
    glDeleteShader(*shader);
    return false;
  }
  return true;
}

// The shaders must already be attached.
bool WexoEAGLView::linkProgram(uint32_t program) {
  glLinkProgram(program);
  GLint status = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &status);
  return status != 0;
}

// Validation judges the program against the current GL state, so call it with the state set up as
// for drawing.
bool WexoEAGLView::validateProgram(uint32_t program) {
  glValidateProgram(program);
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  if (length > 0) {
    // The reported length includes the terminating zero, so the log can be appended as a C string.
    std::vector<char> log(static_cast<size_t>(length));
    glGetProgramInfoLog(program, length, &length, log.data());
    platform::DebugLog(std::string("Program validate log:\n") + log.data());
  }
  GLint status = 0;
  glGetProgramiv(program, GL_VALIDATE_STATUS, &status);
  return status != 0;
}

}  // namespace kit
