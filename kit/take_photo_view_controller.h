// TakePhotoViewController: the kit's camera screen. A live full-screen
// preview inside a card frame with four pulsing corner marks, a bottom bar
// with home and shutter, and a flash-mode button; a tap on the preview
// focuses there. The shutter takes one still, freezes the controls, flashes
// white, plays a short OpenGL effect over the photo and pushes the run screen
// with it. Home closes an iris and leaves the kit.
//
// The screen's parts live in three files: this class's building, appearing
// and shutter flow (take_photo_view_controller.cpp), the capture control
// (take_photo_capture.cpp) and the effect (take_photo_effect.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "kit/expandy_button.h"
#include "kit/my_camera_layer.h"
#include "kit/pick_image_controller.h"
#include "kit/take_photo_view.h"
#include "kit/wexo_eagl_view.h"
#include "platform/foundation/dispatch_queue.h"
#include "platform/foundation/notification_center.h"
#include "platform/media/capture_device.h"
#include "platform/media/capture_outputs.h"
#include "platform/media/capture_session.h"
#include "platform/media/preview_layer.h"
#include "platform/ui/button.h"
#include "platform/ui/gesture.h"

namespace kit {

// Flash control values; the flash button's items map one to one.
inline constexpr int kFlashOff = 0;
inline constexpr int kFlashOn = 1;
inline constexpr int kFlashAuto = 2;

class TakePhotoViewController : public pickImageController,
                                public WexoEAGLViewDelegate,
                                public platform::CaptureVideoDataOutputSampleBufferDelegate,
                                public platform::ui::AnimationDelegate {
 public:
  // The screen from the kit bundle's layout "TakePhotoViewController".
  static std::shared_ptr<TakePhotoViewController> Make();
  TakePhotoViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle);
  ~TakePhotoViewController() override;
  std::string className() const override { return "TakePhotoViewController"; }
  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;

  bool prefersStatusBarHidden() const override { return true; }
  bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return orientation == 1; }

  // ---- Building and appearing.
  void viewDidLoad() override;
  void createBottomBar();
  void initSubViews();
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // A layer transition of `type` on the static iris picture.
  void startCameraAnimation(double duration, const std::string& type);
  void performInficatorAnimation();
  // Turns the buttons to the device's orientation.
  void didRotate();

  // ---- Shutter to run screen.
  void takePicture();
  void takePhoto();
  void onImageTaken();
  // The still (buffer) or a picked photo (image), or the capture's error.
  void onGetImage(const platform::CaptureError* error, const platform::SampleBufferRef& buffer,
                  const platform::ImageRef& image);
  void displayErrorOnMainQueue(const platform::CaptureError& error, const std::string& message);
  void gotoNewController();
  void getphoto();
  void onGetImage(const platform::ImageRef& image) override;
  void singleCardMode();
  void multiCardMode();
  void back();
  // The closing iris, then `then`.
  void controlerSwitch(std::function<void()> then);
  void backAction();

  // ---- Capture control (take_photo_capture.cpp).
  void setupAVCapture();
  void teardownAVCapture();
  void enablePreview(bool enable);
  void setFlashControl(int flash);
  void toggleFlashlight();
  void handleFlashModeButtonTapped();
  void tapToAutoFocus(platform::ui::GestureRecognizer& tap);
  void setFocus(const platform::Point& point);
  void onVideoStart();
  void onVideoStop();
  void onVideoError(const platform::Notification& notification);
  bool CheckVideoOK() const;

  // ---- The effect (take_photo_effect.cpp).
  int EAGLViewRenderingAPI(WexoEAGLView& view) override;
  void EAGLViewSetup(WexoEAGLView& view) override;
  void EAGLViewUpdateFrameWithDuration(WexoEAGLView& view, double seconds) override;
  void EAGLViewDrawFrame(WexoEAGLView& view) override;
  bool loadShaders();
  void suckAnimation(const platform::ImageRef& photo);
  uint32_t textureFromView_(const platform::ImageRef& photo);
  // "u_target": the point the photo is pulled toward, in texture coordinates.
  platform::Point effectTarget() const;

  // ---- State, for the screen's parts and tests.
  const std::shared_ptr<TakePhotoView>& takePhotoView() const { return takePhotoView_; }
  const std::shared_ptr<MyCameraLayer>& indicatorLayer() const { return indicatorLayer_; }
  const std::shared_ptr<ExpandyButton>& torchModeButton() const { return torchModeButton_; }
  const std::shared_ptr<WexoEAGLView>& EAGLView() const { return EAGLView_; }
  const std::shared_ptr<platform::ui::Button>& tahePhotoButton() const { return tahePhotoButton_; }
  const std::shared_ptr<platform::ui::Button>& back2HomeButton() const { return back2HomeButton_; }
  const std::shared_ptr<platform::ui::Button>& getPhotoButton() const { return getPhotoButton_; }
  const std::shared_ptr<platform::ui::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<platform::CaptureSession>& session() const { return session_; }
  const std::shared_ptr<platform::CaptureDevice>& device() const { return device_; }
  const std::shared_ptr<platform::CaptureVideoPreviewLayer>& previewLayer() const { return previewLayer_; }
  const std::shared_ptr<platform::ui::ViewController>& recognizedController() const { return recognizedController_; }
  bool bTakingPicture() const { return bTakingPicture_; }
  bool bSingleCardMode() const { return bSingleCardMode_; }
  bool animating() const { return animating_; }
  float time() const { return time_; }
  float widthProp() const { return widthProp_; }
  float heightProp() const { return heightProp_; }
  uint32_t program() const { return program_; }
  uint32_t viewTexture() const { return viewTexture_; }
  platform::Point pointOfInterest() const { return pointOfInterest_; }
  bool adjustingExposure() const { return adjustingExposure_; }
  // The process-wide texture coordinates of the effect's four vertices.
  static const std::array<float, 8>& textureCoordinates();

 private:
  std::weak_ptr<TakePhotoViewController> weakSelf();
  void setControlsEnabled(bool enabled);

  std::shared_ptr<TakePhotoView> takePhotoView_;
  bool bSingleCardMode_ = false;
  bool adjustingExposure_ = false;
  std::shared_ptr<MyCameraLayer> indicatorLayer_;
  platform::Point pointOfInterest_;
  std::shared_ptr<ExpandyButton> torchModeButton_;
  bool bTakingPicture_ = false;
  std::mutex takingMutex_;
  std::array<int32_t, 15> mVideoSequence_{};
  int32_t nCurrentSequenceValue_ = 0;
  std::shared_ptr<platform::CaptureVideoPreviewLayer> previewLayer_;
  std::shared_ptr<platform::CaptureVideoDataOutput> videoDataOutput_;
  std::shared_ptr<platform::DispatchQueue> videoDataOutputQueue_;
  std::shared_ptr<platform::CaptureStillImageOutput> stillImageOutput_;
  std::shared_ptr<platform::CaptureDevice> device_;
  std::shared_ptr<platform::CaptureSession> session_;
  std::shared_ptr<WexoEAGLView> EAGLView_;
  uint32_t viewTexture_ = 0;
  uint32_t program_ = 0;
  float widthProp_ = 0, heightProp_ = 0;
  float time_ = 0;
  bool animating_ = false;
  platform::ImageRef pTakedImage_;
  std::shared_ptr<platform::ui::ViewController> recognizedController_;
  std::shared_ptr<platform::ui::Button> tahePhotoButton_;
  std::shared_ptr<platform::ui::Button> back2HomeButton_;
  std::shared_ptr<platform::ui::Button> getPhotoButton_;
  std::shared_ptr<platform::ui::View> bottomView_;
  std::vector<platform::ObserverToken> captureObservers_;
  platform::ObserverToken orientationObserver_;
};

}  // namespace kit
