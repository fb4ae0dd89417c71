// camera_screen_shot PHOTO OUTPUT.png
//
// Draws the camera stand-in as the camera screen shows it, without a display:
// a 320 x 480-point view holding the preview layer of a running session whose
// camera photo is PHOTO, and over it a layer that OpenGL ES draws into: the
// photo as a texture, half-way through a pull toward the bottom centre as the
// capture effect plays it. Writes the view's snapshot at scale 2 as PNG.
#include <GLES2/gl2.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/image_codec.h"
#include "platform/media/capture_session.h"
#include "platform/media/gl_context.h"
#include "platform/media/gl_layer.h"
#include "platform/media/preview_layer.h"
#include "platform/ui/render.h"
#include "platform/ui/view.h"
#include "tests/platform/gl_render_target.h"

namespace {

using namespace platform;

// Lets a view be built around a ready-made layer, here the GLLayer, so that what OpenGL ES
// presents becomes part of the view tree.
class LayerView : public ui::View {
 public:
  LayerView(const Rect& frame, ui::LayerRef layer) : View(frame, std::move(layer)) {}
};

// Compile errors are not read here: a broken shader makes the link fail, glUseProgram then raises
// an error, and DrawPulledPhoto finds it with glGetError.
GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// The photo scaled into the top-left 320 x 480 texels of a 512 x 512 texture.
std::vector<uint8_t> PhotoTexels(const Image& photo) {
  const PixelBuffer src = photo.pixelsAs(PixelFormat::kRGBA8);
  std::vector<uint8_t> texels(512 * 512 * 4, 0);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Takes the nearest source pixel by whole-number division, which stays below the source
      // size: in a photo 1280 wide, x = 319 reads column 1276. Width and height scale separately,
      // so the photo's proportions are not kept.
      const uint8_t* p = src.row(y * src.height / 480) + 4 * (x * src.width / 320);
      std::copy(p, p + 4, &texels[(y * 512 + x) * 4]);
    }
  }
  return texels;
}

bool DrawPulledPhoto(const Image& photo) {
  const std::vector<uint8_t> texels = PhotoTexels(photo);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter needs mipmaps. None are uploaded, so without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The wrap mode stays at its default, repeat, which plain ES 2 allows only for power-of-two
  // sizes; hence 512 x 512 and not 320 x 480.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  const GLuint program = glCreateProgram();
  // The top edge is pulled harder than the bottom. At u_time 0.5 the pull is 0.5 at y = 1 and 0.2
  // at y = -1, so the corner (-1, 1) moves to (-0.5, -0.05) and (-1, -1) to (-0.8, -1.02).
  glAttachShader(program, Compile(GL_VERTEX_SHADER,
                                  "attribute vec2 a_position; attribute vec2 a_texcoord; varying vec2 v_texcoord;\n"
                                  "uniform float u_time;\n"
                                  "void main() {\n"
                                  "  float pull = u_time * (0.4 + 0.6 * (a_position.y + 1.0) / 2.0);\n"
                                  "  v_texcoord = a_texcoord;\n"
                                  "  gl_Position = vec4(mix(a_position, vec2(0.0, -1.1), pull), 0.0, 1.0);\n"
                                  "}\n"));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER,
                                  "precision mediump float; uniform sampler2D u_texture; varying vec2 v_texcoord;\n"
                                  "void main() { gl_FragColor = texture2D(u_texture, v_texcoord); }\n"));
  // Attribute locations take effect at the next link, so both bindings must come before
  // glLinkProgram.
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_texcoord");
  glLinkProgram(program);
  glUseProgram(program);
  // Uniforms are written to the program in use, so these calls must follow glUseProgram.
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  glUniform1f(glGetUniformLocation(program, "u_time"), 0.5f);
  // The photo's share of the texture: 320 / 512 = 0.625 and 480 / 512 = 0.9375. Larger values
  // would bring in the transparent remainder.
  testsupport::DrawEffectStrip(0.625f, 0.9375f);
  // GL keeps an error until it is read, so one check at the end covers the calls above.
  return glGetError() == GL_NO_ERROR;
}

}  // namespace

// Returns 2 for wrong arguments or an unreadable photo, 1 when a later stage fails and 0 once the
// PNG is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: camera_screen_shot PHOTO OUTPUT.png\n");
    return 2;
  }
  const ImageRef photo = ReadImageFile(argv[1]);
  if (!photo) {
    std::fprintf(stderr, "camera_screen_shot: cannot read %s\n", argv[1]);
    return 2;
  }
  ::setenv("CARD_CAMERA_PHOTO", argv[1], 1);
  auto session = CaptureSession::Create();
  session->setSessionPreset(kCaptureSessionPresetPhoto);
  CaptureError error;
  auto input = CaptureDeviceInput::deviceInputWithDevice(
      CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType::kVideo), &error);
  if (!input) {
    std::fprintf(stderr, "camera_screen_shot: %s\n", error.localizedDescription.c_str());
    return 1;
  }
  session->addInput(input);

  auto screen = std::make_shared<ui::View>(Rect{{0, 0}, {320, 480}});
  screen->setBackgroundColor(BlackColor());
  auto preview = CaptureVideoPreviewLayer::layerWithSession(session);
  preview->setFrame(Rect{{0, 0}, {320, 427}});
  screen->layer().addSublayer(preview);
  session->startRunning();

  auto glLayer = GLLayer::Create();
  // Matches the scale of the snapshot below: 320 x 480 points become 640 x 960 pixels.
  glLayer->contentsScale = 2;
  auto effect = std::make_shared<LayerView>(Rect{{0, 0}, {320, 480}}, glLayer);
  screen->addSubview(effect);

  auto context = GLContext::Create(GLRenderingAPI::kOpenGLES2);
  if (!context || !GLContext::setCurrentContext(context)) {
    std::fprintf(stderr, "camera_screen_shot: no OpenGL ES 2 context\n");
    return 1;
  }
  bool drawn = false;
  {
    // The scope destroys the target while its context is still current, because GL objects can
    // only be deleted then; clearing the context comes afterwards.
    testsupport::GLRenderTarget target(*context, glLayer);
    // The order matters: nothing is drawn into an unready target, and nothing is presented after a
    // failed drawing.
    drawn = target.ready() && DrawPulledPhoto(*photo) && context->presentRenderbuffer(GL_RENDERBUFFER);
  }
  GLContext::setCurrentContext(nullptr);
  if (!drawn) {
    std::fprintf(stderr, "camera_screen_shot: OpenGL ES drawing failed\n");
    return 1;
  }
  session->stopRunning();
  const std::vector<uint8_t> png = ui::SnapshotViewPng(screen.get(), 2);
  // An empty result means the snapshot failed, and it is caught before an empty file could be
  // written.
  if (png.empty() || !WriteFileBytes(argv[2], png)) {
    std::fprintf(stderr, "camera_screen_shot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
