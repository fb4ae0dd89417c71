/*
 * Opens an SDL window the size of the main screen and keeps it current from a repeating main loop
 * timer. Open() builds the SDL objects step by step, then the constructor starts the timer that
 * calls frame(). A frame first drains SDL's event queue into input_ and then uploads the screen
 * picture if its bytes differ from shown_, the last picture drawn. A close event sets closed_,
 * which stops further frames and ends runUntilClosed().
 */
#include "platform/ui/sdl_window/screen_window.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "platform/foundation/main_loop.h"
#include "platform/ui/render.h"
#include "platform/ui/screen.h"

namespace platform::ui {

// Owns the SDL objects. The texture goes before the renderer, since destroying a renderer also
// frees its textures, and the renderer goes before its window. Null members are skipped, so a
// half-built set can be destroyed too.
struct ScreenWindow::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ~Sdl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();  // also ends what video started (its D-Bus link)
  }
};

namespace {

// Reads SDL's message at once, before the clean-up that follows in Open() makes more SDL calls.
// The callers ignore the result and return nullptr themselves.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
  return false;
}

}  // namespace

std::unique_ptr<ScreenWindow> ScreenWindow::Open(Options options, std::string* error) {
  const Rect bounds = MainScreenBounds();
  const double scale = MainScreenScale();
  // Rounded to whole pixels: 375 points at scale 1.5 are 562.5, so 563. The texture gets this size
  // as well, and present() skips pictures of another size.
  const int width = static_cast<int>(std::lround(bounds.size.width * scale));
  const int height = static_cast<int>(std::lround(bounds.size.height * scale));
  // Plain software drawing: no GL context, so a bare X server (Xvfb) serves.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // By default SDL asks an X11 compositor to step aside for its window; "0" leaves compositing on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Fail(error, "no display for the window");
    return nullptr;
  }
  // From here an early return destroys sdl, which frees what was made so far and quits SDL.
  auto sdl = std::make_unique<Sdl>();
  // Without a display SDL may fall back to drawing nowhere (offscreen) or on
  // the console; only a window system counts unless SDL_VIDEODRIVER asks.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (!std::getenv("SDL_VIDEODRIVER") && name != "x11" && name != "wayland") {
    // SDL itself succeeded here, so it has no error to quote and the text is written out.
    if (error) *error = "no display for the window (set DISPLAY to an X server)";
    return nullptr;
  }
  sdl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_SHOWN);
  if (!sdl->window) {
    Fail(error, "cannot open the window");
    return nullptr;
  }
  sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl->renderer) {
    Fail(error, "cannot draw into the window");
    return nullptr;
  }
  sdl->texture =
      SDL_CreateTexture(sdl->renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!sdl->texture) {
    Fail(error, "cannot make the window's picture");
    return nullptr;
  }
  // Typed characters arrive as SDL_TEXTINPUT events while text input is on; the destructor turns
  // it off.
  SDL_StartTextInput();
  std::unique_ptr<ScreenWindow> window(new ScreenWindow(std::move(options), std::move(sdl), width, height));
  window->frame();
  return window;
}

ScreenWindow::ScreenWindow(Options options, std::unique_ptr<Sdl> sdl, int width, int height)
    : options_(std::move(options)),
      sdl_(std::move(sdl)),
      width_(width),
      height_(height),
      input_(MainScreenScale(), options_.keyboard) {
  // A frame time of zero or less falls back to 1/30 s. The callback holds a bare this, so the
  // destructor has to cancel the timer.
  timer_ = MainLoop::main().scheduleRepeating(options_.frameSeconds > 0 ? options_.frameSeconds : 1.0 / 30,
                                              [this] { frame(); }, this);
}

ScreenWindow::~ScreenWindow() {
  MainLoop::main().cancel(timer_);
  SDL_StopTextInput();
}

void ScreenWindow::runUntilClosed() {
  // The loop runs the frame timer, whose events set closed_, so the condition changes from inside
  // the wait.
  MainLoop::main().runUntil([this] { return closed_; }, 1e9);
}

void ScreenWindow::frame() {
  // Input can run the loop (a tap waits as a finger would), and the loop
  // runs this timer: a frame never starts inside another.
  if (inFrame_ || closed_) return;
  inFrame_ = true;
  handleEvents();
  if (!closed_) present();
  inFrame_ = false;
}

void ScreenWindow::handleEvents() {
  SDL_Event event;
  // Stops at a close, leaving later events in the queue unhandled.
  while (!closed_ && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        // Forgetting the last picture makes present() draw again although the screen has not
        // changed.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) shown_.clear();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) input_.mouseDown(event.button.x, event.button.y);
        break;
      case SDL_MOUSEMOTION:
        input_.mouseMove(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) input_.mouseUp(event.button.x, event.button.y);
        break;
      case SDL_MOUSEWHEEL: {
        // A flipped wheel reports both axes with opposite signs; multiplying by -1 restores the
        // usual sense, so -1 becomes 1.
        const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        input_.wheel(flip * event.wheel.x, flip * event.wheel.y);
        break;
      }
      case SDL_TEXTINPUT:
        input_.text(event.text.text);
        break;
      case SDL_KEYDOWN:
        // Return and Backspace are taken from key events rather than text input. Repeats are not
        // filtered, so a held key calls its handler again and again.
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) input_.returnKey();
        if (event.key.keysym.sym == SDLK_BACKSPACE) input_.backspace();
        break;
      default:
        break;
    }
  }
}

void ScreenWindow::present() {
  ImageRef picture = options_.picture ? options_.picture() : SnapshotScreen();
  if (!picture) return;
  PixelBuffer rgb = picture->pixelsAs(PixelFormat::kRGB8);
  // The update below covers the whole texture and reads height_ rows from the buffer, so a smaller
  // picture would be read past its end.
  if (rgb.width != width_ || rgb.height != height_) return;
  if (rgb.pixels == shown_) return;
  SDL_UpdateTexture(sdl_->texture, nullptr, rgb.pixels.data(), static_cast<int>(rgb.bytesPerRow));
  SDL_RenderClear(sdl_->renderer);
  SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
  SDL_RenderPresent(sdl_->renderer);
  // Moved last, because the upload above reads from these bytes.
  shown_ = std::move(rgb.pixels);
}

}  // namespace platform::ui
