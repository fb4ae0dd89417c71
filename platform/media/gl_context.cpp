/*
 * Makes OpenGL ES 2 contexts on one shared EGL display and copies what they render into drawables.
 * A context must first be made current on the calling thread, since both renderbuffer methods
 * refuse otherwise. renderbufferStorage then sizes the bound renderbuffer from a drawable and
 * records the pair, and presentRenderbuffer looks that pair up to find where the pixels go. The
 * current context is tracked per thread beside EGL's own record, so switching has to go through
 * setCurrentContext for the two to agree.
 */
#include "platform/media/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <mutex>

#include "platform/foundation/debug_log.h"

namespace platform {
namespace {

// The process's one EGL display on Mesa's surfaceless platform, or
// EGL_NO_DISPLAY when there is none (the reason is logged once).
EGLDisplay Display() {
  // Set only after each check below has passed. A failure is final for the process: call_once does
  // not run again, and later callers get EGL_NO_DISPLAY without another log line.
  static EGLDisplay display = EGL_NO_DISPLAY;
  static std::once_flag once;
  std::call_once(once, [] {
    EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
      DebugLogf("OpenGL ES: no surfaceless EGL display (EGL error 0x%x)", eglGetError());
      return;
    }
    const char* extensions = eglQueryString(d, EGL_EXTENSIONS);
    // The first extension lets setCurrentContext bind a context with no surface, the second lets
    // Create pass EGL_NO_CONFIG_KHR.
    if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context") ||
        !std::strstr(extensions, "EGL_KHR_no_config_context")) {
      DebugLog("OpenGL ES: EGL cannot make contexts without a surface");
      return;
    }
    display = d;
  });
  return display;
}

// A strong reference, so a context stays alive while it is current on a thread even if its other
// owners let go.
thread_local std::shared_ptr<GLContext> tCurrent;

}  // namespace

std::shared_ptr<GLContext> GLContext::Create(GLRenderingAPI api) {
  if (api != GLRenderingAPI::kOpenGLES2) {
    DebugLogf("OpenGL ES: rendering API %d is not offered; only 2", static_cast<int>(api));
    return nullptr;
  }
  EGLDisplay display = Display();
  if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API)) return nullptr;
  const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    DebugLogf("OpenGL ES: no context (EGL error 0x%x)", eglGetError());
    return nullptr;
  }
  std::shared_ptr<GLContext> out(new GLContext());
  out->eglContext_ = context;
  return out;
}

GLContext::~GLContext() {
  if (eglContext_) eglDestroyContext(Display(), static_cast<EGLContext>(eglContext_));
}

bool GLContext::setCurrentContext(const std::shared_ptr<GLContext>& context) {
  EGLDisplay display = Display();
  // Without a display nothing can be current, so clearing the context succeeds and setting one
  // fails.
  if (display == EGL_NO_DISPLAY) return context == nullptr;
  const EGLContext egl = context ? static_cast<EGLContext>(context->eglContext_) : EGL_NO_CONTEXT;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl)) {
    DebugLogf("OpenGL ES: the context cannot be made current (EGL error 0x%x)", eglGetError());
    return false;
  }
  // Updated only once EGL has accepted the switch, so a refusal leaves the old context recorded.
  // The assignment may destroy the previous context, which by now is no longer current here.
  tCurrent = context;
  return true;
}

std::shared_ptr<GLContext> GLContext::currentContext() { return tCurrent; }

bool GLContext::IsCurrentHere() const { return tCurrent.get() == this; }

bool GLContext::renderbufferStorage(unsigned target, const std::shared_ptr<GLDrawable>& drawable) {
  if (!IsCurrentHere() || target != GL_RENDERBUFFER || !drawable) return false;
  GLint renderbuffer = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
  const int width = drawable->drawablePixelWidth();
  const int height = drawable->drawablePixelHeight();
  // Name 0 means no renderbuffer is bound, and an empty drawable has no pixels to store.
  if (renderbuffer == 0 || width <= 0 || height <= 0) return false;
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
  if (glGetError() != GL_NO_ERROR) return false;
  // Keyed by renderbuffer name, so calling again for the same renderbuffer, say after a resize,
  // replaces its drawable.
  drawables_[static_cast<unsigned>(renderbuffer)] = drawable;
  return true;
}

bool GLContext::presentRenderbuffer(unsigned target) {
  if (!IsCurrentHere() || target != GL_RENDERBUFFER) return false;
  GLint renderbuffer = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
  auto it = drawables_.find(static_cast<unsigned>(renderbuffer));
  if (it == drawables_.end()) return false;
  const std::shared_ptr<GLDrawable> drawable = it->second.lock();
  if (!drawable) {
    // The drawable is gone, so its entry is dropped and later presents of this renderbuffer fail
    // at the lookup.
    drawables_.erase(it);
    return false;
  }
  // The size is asked of the renderbuffer, not the drawable, which may have changed size since the
  // storage was made.
  GLint width = 0, height = 0;
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
  if (width <= 0 || height <= 0) return false;

  // Read the renderbuffer through a framebuffer of its own, leaving the
  // caller's framebuffer bound afterwards.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint reader = 0;
  glGenFramebuffers(1, &reader);
  glBindFramebuffer(GL_FRAMEBUFFER, reader);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
  PixelBuffer picture = PixelBuffer::Make(width, height, PixelFormat::kRGBA8);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows run from the bottom: read them into the picture upside down.
    std::vector<uint8_t> rows(picture.pixels.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // With a height of 4, picture row 0 is copied from GL row 3 and row 3 from GL row 0.
    for (int y = 0; y < height; ++y) {
      std::memcpy(picture.row(y), rows.data() + static_cast<size_t>(height - 1 - y) * picture.bytesPerRow,
                  picture.bytesPerRow);
    }
  }
  // Runs whether or not the framebuffer was complete, so the caller's binding comes back and the
  // temporary framebuffer is freed before either return.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteFramebuffers(1, &reader);
  if (!complete) return false;
  // Called last, so the drawable's own code runs with the caller's framebuffer bound again.
  drawable->presentPicture(std::move(picture));
  return true;
}

}  // namespace platform
