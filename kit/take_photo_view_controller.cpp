/*
 * Takes one photo, from the camera or the library, and carries it to the screen that recognises
 * it. viewDidLoad builds the bar, the camera view and the capture pipeline; viewDidAppear starts
 * the session and opens the iris. Both photo sources meet in the three-argument onGetImage, which
 * posts the start of the effect and the making of the run screen; the effect's last frame calls
 * gotoNewController, which pushes that screen. bTakingPicture_ bars a second shot meanwhile, and a
 * held pTakedImage_ keeps viewDidAppear from starting the camera. A failed shot returns to the
 * live picture.
 */
#include "kit/take_photo_view_controller.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "kit/global_resource.h"
#include "kit/kit_resources.h"
#include "kit/kit_view_factories.h"
#include "kit/recognize4ios.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/image_named.h"
#include "platform/foundation/main_loop.h"
#include "platform/media/image_picker_source.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/application.h"
#include "platform/ui/image_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace kit {

namespace ui = platform::ui;
using platform::MainLoop;
using platform::Rect;

std::shared_ptr<TakePhotoViewController> TakePhotoViewController::Make() {
  WexoEAGLView::RegisterLayoutClass();
  return std::make_shared<TakePhotoViewController>("TakePhotoViewController",
                                                   globalFunction::recognizeResourceBundle());
}

TakePhotoViewController::TakePhotoViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle)
    : pickImageController(std::move(layoutName), std::move(bundle)) {
  // Repeated for a screen constructed without Make; the class has to be registered before the
  // layout that holds the effect view is loaded.
  WexoEAGLView::RegisterLayoutClass();
}

TakePhotoViewController::~TakePhotoViewController() {
  teardownAVCapture();
  if (viewTexture_ != 0 && EAGLView_ && EAGLView_->context()) {
    // Deleting a texture acts on the current context, so the effect view's is made current first.
    platform::GLContext::setCurrentContext(EAGLView_->context());
    glDeleteTextures(1, &viewTexture_);
  }
  platform::DebugLog("take photo view controller released");
}

std::weak_ptr<TakePhotoViewController> TakePhotoViewController::weakSelf() {
  // shared_from_this needs a shared_ptr owner already in place, so this cannot be used from the
  // constructor or the destructor.
  return std::static_pointer_cast<TakePhotoViewController>(shared_from_this());
}

void TakePhotoViewController::describeLayoutBindings(ui::LayoutBinding& binding) {
  pickImageController::describeLayoutBindings(binding);
  binding.outlet("EAGLView", &EAGLView_);
  binding.outlet("getPhotoButton", &getPhotoButton_, true);
  auto weak = weakSelf();
  auto bind = [&](const char* selector, void (TakePhotoViewController::*method)()) {
    binding.action(selector, [weak, method](ui::View*) {
      if (auto self = weak.lock()) ((*self).*method)();
    });
  };
  bind("getphoto:", &TakePhotoViewController::getphoto);
  bind("takePhoto:", &TakePhotoViewController::takePhoto);
  bind("singleCardMode:", &TakePhotoViewController::singleCardMode);
  bind("multiCardMode:", &TakePhotoViewController::multiCardMode);
}

// ---- Building

void TakePhotoViewController::viewDidLoad() {
  pickImageController::viewDidLoad();
  // Both builders must run before the lines below, which add bottomView_ and tahePhotoButton_ and
  // resize takePhotoView_. The shutter is added to the screen's view, not to the bar, so it can be
  // raised by itself in viewDidAppear.
  createBottomBar();
  initSubViews();
  const Rect screen = ui::MainScreenBounds();
  view()->addSubview(bottomView_);
  view()->addSubview(tahePhotoButton_);
  takePhotoView_->setFrame({{0, 0}, {screen.size.width, screen.size.height - 53}});
  takePhotoView_->setBackgroundColor(platform::ClearColor());
  // Taller screens swap the iris picture from initSubControls for the long one; if that file is
  // missing the view is left without a picture.
  if (screen.size.height > 480) {
    auto bundle = globalFunction::recognizeResourceBundle();
    auto path = bundle ? bundle->pathForResource("is_camera_static_iris-568h@2x", "png") : std::nullopt;
    takePhotoView_->staticCameraImageView->setImage(path ? platform::ImageWithContentsOfFile(*path) : nullptr);
  }
  // The library button of the layout stays above the bottom bar.
  if (getPhotoButton_) view()->bringSubviewToFront(getPhotoButton_.get());
  animating_ = false;
  if (EAGLView_) {
    EAGLView_->setFrame({{0, 0}, screen.size});
    EAGLView_->setHidden(true);
    EAGLView_->setDepthBufferEnabled(false);
  }
}

void TakePhotoViewController::createBottomBar() {
  const Rect screen = ui::MainScreenBounds();
  auto barImage = globalFunction::loadImage("camera_bar", {}, kResizingModeStretch);
  // Without the bar picture the height is 0: the bar collapses, but the buttons are still made.
  double barHeight = barImage ? barImage->size().height : 0;
  bottomView_ = std::make_shared<ui::View>(
      Rect{{view()->bounds().origin.x, screen.size.height - barHeight}, {screen.size.width, barHeight}});
  bottomView_->setUserInteractionEnabled(true);
  auto barView = std::make_shared<ui::ImageView>(Rect{{0, 0}, {screen.size.width, barHeight}});
  barView->setImage(barImage);
  bottomView_->addSubview(barView);

  auto weak = weakSelf();
  // Takes half the picture's size as the button's, so a 120 by 120 picture gives 60 by 60. A
  // missing picture gives a button of no size.
  auto half = [](const std::string& name) {
    auto image = globalFunction::loadRecognizeImage(name);
    return image ? platform::Size{image->size().width / 2, image->size().height / 2} : platform::Size{};
  };
  back2HomeButton_ = globalFunction::createButton(std::nullopt, "home-normal", "home-pressed");
  back2HomeButton_->addAction(
      [weak](ui::Control&) {
        if (auto self = weak.lock()) self->back();
      },
      ui::kControlEventTouchUpInside);
  platform::Size home = half("home-normal");
  back2HomeButton_->setFrame({{15, (barHeight - home.height) / 2}, home});
  bottomView_->addSubview(back2HomeButton_);

  tahePhotoButton_ = globalFunction::createButton(std::nullopt, "takephoto_take_normal", "takephoto_take_pressed");
  tahePhotoButton_->addAction(
      [weak](ui::Control&) {
        if (auto self = weak.lock()) self->takePicture();
      },
      ui::kControlEventTouchUpInside);
  platform::Size shutter = half("takephoto_take_normal");
  // Centred, with its bottom edge 5 points above the screen's: on a 320 by 480 screen a 60 by 60
  // shutter lands at (130, 415).
  tahePhotoButton_->setFrame(
      {{(screen.size.width - shutter.width) / 2, screen.size.height - shutter.height - 5}, shutter});
}

void TakePhotoViewController::initSubViews() {
  const Rect screen = ui::MainScreenBounds();
  auto bar = globalFunction::loadImage("camera_bar", {}, kResizingModeStretch);
  double barHeight = bar ? bar->size().height : 0;
  takePhotoView_ = TakePhotoView::Make();
  takePhotoView_->setFrame({{0, 0}, {screen.size.width, screen.size.height - barHeight / 2}});

  indicatorLayer_ = std::make_shared<MyCameraLayer>();
  indicatorLayer_->setBorderColor(platform::WhiteColor());
  indicatorLayer_->setBackgroundColor(platform::ClearColor());
  indicatorLayer_->setBorderWidth(1);
  indicatorLayer_->needsDisplayOnBoundsChange = true;
  Rect bounds = takePhotoView_->bounds();
  indicatorLayer_->setFrame({{(bounds.size.width - 50) / 2, (bounds.size.height - 50) / 2}, {50, 50}});
  indicatorLayer_->setHidden(true);
  takePhotoView_->layer().addSublayer(indicatorLayer_);

  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->numberOfTapsRequired = 1;
  auto weak = weakSelf();
  tap->addAction([weak](ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->tapToAutoFocus(recognizer);
  });
  takePhotoView_->addGestureRecognizer(tap);

  std::string backdropName = "is_camera_batch_background";
  if (screen.size.height > 480) backdropName += "-568h@2x";
  auto bundle = globalFunction::recognizeResourceBundle();
  auto backdropPath = bundle ? bundle->pathForResource(backdropName, "png") : std::nullopt;
  auto backdrop = std::make_shared<ui::ImageView>(backdropPath ? platform::ImageWithContentsOfFile(*backdropPath)
                                                               : nullptr);
  // layoutSubviews finds the backdrop by this tag to resize it. Index 0 on the next line puts it
  // beneath the marks and the iris.
  backdrop->setTag(kCameraBackdropTag);
  takePhotoView_->controlView->insertSubview(backdrop, 0);
  takePhotoView_->cameraView->setBackgroundColor(platform::WhiteColor());
  // Has to come before the corner is read: until it runs the marks have empty frames and the flash
  // button would end up at (3, 3). With the marks placed for a 480 high screen the corner is (33,
  // 14) and the button sits at (36, 17).
  takePhotoView_->createArrowIndicator();

  platform::Point corner = takePhotoView_->getLeftTopImagePosition();
  torchModeButton_ = ExpandyButton::MakeWithImage(
      {corner.x + 3, corner.y + 3}, "is_camera_flash.png",
      {RecognizeText("Off"), RecognizeText("On"), RecognizeText("Auto")}, kFlashAuto);
  torchModeButton_->addAction(
      [weak](ui::Control&) {
        if (auto self = weak.lock()) self->toggleFlashlight();
      },
      ui::kControlEventValueChanged);
  torchModeButton_->setHidden(false);
  view()->addSubview(torchModeButton_);
  // The camera view goes directly under the effect view when that is a child of the same view, so
  // the effect is drawn over the live picture; otherwise it goes to the very back.
  if (EAGLView_ && EAGLView_->superview() == view()) {
    view()->insertSubviewBelow(takePhotoView_, EAGLView_.get());
  } else {
    view()->insertSubview(takePhotoView_, 0);
  }
  setupAVCapture();
  bTakingPicture_ = false;
}

// ---- Appearing

void TakePhotoViewController::viewWillAppear(bool animated) {
  ui::Application::shared().setStatusBarHidden(true, ui::StatusBarAnimation::kSlide);
  if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
  pickImageController::viewWillAppear(animated);
}

void TakePhotoViewController::viewDidAppear(bool animated) {
  pickImageController::viewDidAppear(animated);
  view()->bringSubviewToFront(tahePhotoButton_.get());
  auto weak = weakSelf();
  orientationObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
      ui::kDeviceOrientationDidChangeNotification, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->didRotate();
      }));
  auto iris = takePhotoView_->staticCameraImageView;
  // A photo is already on its way, for instance one from the library picker, so the camera stays
  // off. The iris still has to be cleared, because viewWillDisappear left it opaque.
  if (pTakedImage_) {
    iris->setAlpha(0);
    return;
  }
  if (session_) session_->startRunning();
  enablePreview(true);
  bTakingPicture_ = false;
  startCameraAnimation(0.5, "cameraIrisHollowOpen");
  ui::View::animate(
      0.5, [iris] { iris->setAlpha(0); },
      [weak](bool finished) {
        auto self = weak.lock();
        // An opening cut short, as when the screen goes away, starts neither the arrows nor the
        // flash.
        if (!self || !finished) return;
        self->takePhotoView_->startAnimation();
        self->setFlashControl(kFlashAuto);
      });
  // Tied to this object as its target, so viewWillDisappear can cancel it before the second is up.
  MainLoop::main().postDelayed(
      1.0,
      [weak] {
        if (auto self = weak.lock()) self->performInficatorAnimation();
      },
      this);
}

void TakePhotoViewController::startCameraAnimation(double duration, const std::string& type) {
  auto transition = std::make_shared<ui::Transition>(type, "fromLeft");
  transition->delegate = std::static_pointer_cast<TakePhotoViewController>(shared_from_this());
  transition->duration = duration;
  takePhotoView_->staticCameraImageView->layer().addAnimation(transition, "animation");
}

void TakePhotoViewController::performInficatorAnimation() {
  if (indicatorLayer_) indicatorLayer_->startIndicatorAnimation();
}

void TakePhotoViewController::viewWillDisappear(bool animated) {
  orientationObserver_ = platform::ObserverToken();
  setFlashControl(kFlashOff);
  MainLoop::main().cancelAllForTarget(this);
  pickImageController::viewWillDisappear(animated);
  if (session_) session_->stopRunning();
  takePhotoView_->stopAnimation();
  // Opaque again, so the next appearance opens from a closed iris.
  takePhotoView_->staticCameraImageView->setAlpha(1);
}

void TakePhotoViewController::didRotate() {
  double angle = 0;
  switch (ui::CurrentDeviceOrientation()) {
    case ui::DeviceOrientation::kLandscapeRight: angle = -M_PI / 2; break;
    case ui::DeviceOrientation::kLandscapeLeft: angle = M_PI / 2; break;
    // Any other position, such as portrait or lying flat, puts the buttons upright.
    default: break;
  }
  platform::AffineTransform turn = angle == 0 ? platform::AffineIdentity() : platform::MakeRotation(angle);
  auto photo = getPhotoButton_, home = back2HomeButton_, shutter = tahePhotoButton_;
  ui::View::animate(0.2, [&] {
    for (const auto& button : {photo, home, shutter}) {
      if (button) button->setTransform(turn);
    }
  });
}

// ---- Shutter to run screen

void TakePhotoViewController::setControlsEnabled(bool enabled) {
  for (const auto& button : {tahePhotoButton_, back2HomeButton_, getPhotoButton_}) {
    if (button) button->setEnabled(enabled);
  }
}

void TakePhotoViewController::takePicture() {
  platform::DebugLog("takePicture ");
  {
    // One still at a time: the flag is tested and set under the lock.
    std::lock_guard<std::mutex> lock(takingMutex_);
    // After a shot the flag is cleared by displayErrorOnMainQueue, gotoNewController or
    // viewDidAppear; until one of them runs, further taps end here.
    if (bTakingPicture_) return;
    onImageTaken();
  }
  auto connection = stillImageOutput_ ? stillImageOutput_->connectionWithMediaType(platform::CaptureMediaType::kVideo)
                                      : nullptr;
  if (stillImageOutput_) stillImageOutput_->setOutputSettings({{platform::kVideoCodecKey, platform::kVideoCodecJPEG}});
  auto weak = weakSelf();
  // No connection means no still can come, for instance because no camera input was added. Going
  // back is posted, so it starts after this call has returned.
  if (!connection) {
    platform::DebugLog("soomething strange happens");
    if (tahePhotoButton_) tahePhotoButton_->setEnabled(true);
    if (back2HomeButton_) back2HomeButton_->setEnabled(true);
    MainLoop::main().post([weak] {
      if (auto self = weak.lock()) self->back();
    });
    return;
  }
  platform::DebugLog("get video connnection");
  stillImageOutput_->captureStillImageAsynchronouslyFromConnection(
      connection, [weak](platform::SampleBufferRef buffer, const platform::CaptureError* error) {
        if (auto self = weak.lock()) self->onGetImage(error, buffer, nullptr);
      });
  // The white flash over the preview.
  if (auto window = view()->window()) {
    // On the window rather than the screen's view, so it lies over the whole screen's content. The
    // closures keep the flash view alive until the fade ends and removes it.
    auto flash = std::make_shared<ui::View>(previewLayer_ ? previewLayer_->frame() : view()->bounds());
    flash->setBackgroundColor(platform::WhiteColor());
    window->addSubview(flash);
    ui::View::animate(0.3, [flash] { flash->setAlpha(0); }, [flash](bool) { flash->removeFromSuperview(); });
  }
}

void TakePhotoViewController::takePhoto() {
  platform::DebugLog("take photo manually");
  takePicture();
}

// Puts the screen into its busy state for both photo sources. displayErrorOnMainQueue reverses it
// after a failure; on success gotoNewController gives back the controls and the next viewDidAppear
// the preview.
void TakePhotoViewController::onImageTaken() {
  bTakingPicture_ = true;
  takePhotoView_->stopAnimation();
  indicatorLayer_->setHidden(true);
  setControlsEnabled(false);
  enablePreview(false);
}

// Camera stills arrive as error and buffer, library photos as image with the other two null. The
// session stops in each case, since the photo is settled or the failure path starts it again.
void TakePhotoViewController::onGetImage(const platform::CaptureError* error, const platform::SampleBufferRef& buffer,
                                         const platform::ImageRef& image) {
  platform::DebugLog("get picture");
  if (session_) session_->stopRunning();
  platform::ImageRef photo = image;
  if (!error && buffer) {
    photo = platform::DecodeImage(platform::CaptureStillImageOutput::jpegStillImageDataRepresentation(*buffer));
  }
  if (error || !photo) {
    // A failed or undecodable still: the alert, then Live again.
    platform::CaptureError shown = error ? *error : platform::CaptureError{-1, "The picture could not be read.", ""};
    displayErrorOnMainQueue(shown, "Take picture failed");
    return;
  }
  auto weak = weakSelf();
  // Two separate posts let the effect start before the run screen is built. The effect lasts about
  // half a second, and gotoNewController needs the results of both.
  MainLoop::main().post([weak, photo] {
    auto self = weak.lock();
    if (!self) return;
    self->pTakedImage_ = photo;
    self->suckAnimation(photo);
  });
  MainLoop::main().post([weak, photo] {
    auto self = weak.lock();
    if (!self) return;
    self->recognizedController_ = Recognize4IOS::makeRunScreen(photo);
  });
}

void TakePhotoViewController::displayErrorOnMainQueue(const platform::CaptureError& error, const std::string& message) {
  auto weak = weakSelf();
  MainLoop::main().post([weak, error, message] {
    auto alert = std::make_shared<ui::AlertView>(message + " (" + std::to_string(error.code) + ")",
                                                 error.localizedDescription,
                                                 std::weak_ptr<ui::AlertViewDelegate>(), "OK");
    // Shown before the screen is checked, so the user learns of the failure even if the screen has
    // gone.
    alert->show();
    auto self = weak.lock();
    if (!self) return;
    // Live again, so the user can take another picture.
    if (self->session_) self->session_->startRunning();
    self->enablePreview(true);
    self->setControlsEnabled(true);
    self->takePhotoView_->startAnimation();
    // Cleared last, once the session, preview and controls are back, so a new shot starts from a
    // live screen.
    self->bTakingPicture_ = false;
  });
}

void TakePhotoViewController::gotoNewController() {
  auto weak = weakSelf();
  // This runs inside the effect view's frame update, so the posted stop takes hold after that
  // update has finished.
  MainLoop::main().post([weak] {
    if (auto self = weak.lock(); self && self->EAGLView_) self->EAGLView_->setAnimating(false);
  });
  if (pTakedImage_ && recognizedController_) {
    ui::Application::shared().setStatusBarHidden(false);
    if (auto nav = navigationController()) {
      nav->setNavigationBarHidden(false);
      nav->pushViewController(recognizedController_, true);
    }
  }
  // Dropped so that viewDidAppear starts the camera again when the user comes back.
  pTakedImage_.reset();
  setControlsEnabled(true);
  bTakingPicture_ = false;
}

void TakePhotoViewController::getphoto() { startGetImage(); }

void TakePhotoViewController::onGetImage(const platform::ImageRef& image) {
  pickImageController::onGetImage(image);
  // No image leaves the camera state untouched and just closes the picker. With one, the busy
  // state is set first, as for a shutter tap, and the photo joins the path of a camera still.
  if (image) {
    onImageTaken();
    onGetImage(nullptr, nullptr, image);
  }
  // The picker goes in either case, so the screen stays usable.
  dismissPicker(nullptr);
}

void TakePhotoViewController::singleCardMode() {
  bSingleCardMode_ = true;
  startCameraAnimation(1.0, "cameraIris");
}

void TakePhotoViewController::multiCardMode() {
  bSingleCardMode_ = false;
  startCameraAnimation(1.0, "cameraIris");
}

void TakePhotoViewController::back() {
  auto weak = weakSelf();
  // Leaving waits for the iris to close; backAction runs from the animation's end.
  controlerSwitch([weak] {
    if (auto self = weak.lock()) self->backAction();
  });
}

void TakePhotoViewController::controlerSwitch(std::function<void()> then) {
  indicatorLayer_->setHidden(true);
  takePhotoView_->stopAnimation();
  startCameraAnimation(0.5, "cameraIrisHollowClose");
  auto iris = takePhotoView_->staticCameraImageView;
  ui::View::animate(0.5, [iris] { iris->setAlpha(1); }, [then](bool finished) {
    // A closing that was interrupted does not count: the follow-up is skipped and the screen
    // stays.
    if (finished && then) then();
  });
}

void TakePhotoViewController::backAction() { back2PreviousController(); }

}  // namespace kit
