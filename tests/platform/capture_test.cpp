/*
 * Runs the simulated camera from end to end: a photo on disk takes the place of the lens, and a
 * session carries it to a still output and a frame output. The fixture gives tests a temporary
 * home, a reset device and a virtual clock, so frames fall due when a test advances the main loop.
 * Frame callbacks run on a dispatch queue and still captures complete on another thread, so tests
 * wait for the queue or on a future before they check results. The photo has to be written before
 * the pipeline is built, because making the input already needs it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/notification_center.h"
#include "platform/media/camera_photo.h"
#include "platform/media/capture_session.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/support/image_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A photo of one colour, `cols` x `rows`, written as JPEG or PNG.
fs::path WritePhoto(const fs::path& path, int cols, int rows, uint8_t r, uint8_t g, uint8_t b) {
  fs::create_directories(path.parent_path());
  std::vector<uint8_t> rgb;
  for (int i = 0; i < cols * rows; ++i) rgb.insert(rgb.end(), {r, g, b});
  // The match is exact and case-sensitive, and any other extension gets JPEG data, so "c.JPG" and
  // even "notes.txt" hold a real picture.
  const bool png = path.extension() == ".png";
  EXPECT_TRUE(png ? testsupport::WritePng(path.string(), rgb.data(), cols, rows, 3)
                  : testsupport::WriteJpeg(path.string(), rgb.data(), cols, rows, 3, 90));
  return path;
}

// Sets the time by hand, so that sorting by age does not depend on how quickly the files were
// written.
void SetAge(const fs::path& path, int secondsAgo) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

class CaptureTest : public testsupport::TempHomeTest {
 protected:
  CaptureTest() : TempHomeTest("capture_test") {}
  void SetUp() override {
    TempHomeTest::SetUp();
    ::unsetenv("CARD_CAMERA_PHOTO");
    // The device state and the forced capture error are static, so without these resets one test's
    // settings would reach the next.
    CaptureDevice::ResetForTesting();
    CaptureStillImageOutput::SetCaptureError(std::nullopt);
    MainLoop::main().reset();
    // With the virtual clock, time moves by advance() and not by waiting, which makes frame counts
    // exact.
    MainLoop::main().useVirtualClock(true);
    // This only names the folder. WritePhoto creates it, so a test that writes no photo runs
    // without one.
    camera_ = home_ / "Camera";
  }
  void TearDown() override {
    MainLoop::main().reset();
    // Later suites in the same process need the real clock back.
    MainLoop::main().useVirtualClock(false);
    CaptureDevice::ResetForTesting();
    CaptureStillImageOutput::SetCaptureError(std::nullopt);
    ::unsetenv("CARD_CAMERA_PHOTO");
    TempHomeTest::TearDown();
  }

  // A session with the camera's input, a still output and a frame output.
  struct Pipeline {
    std::shared_ptr<CaptureSession> session;
    std::shared_ptr<CaptureDeviceInput> input;
    std::shared_ptr<CaptureStillImageOutput> still;
    std::shared_ptr<CaptureVideoDataOutput> frames;
  };
  // Builds a connected session but does not start it, so a test can still set a delegate or an
  // observer first. A photo must be in place, or the input comes back null and the error text is
  // reported.
  Pipeline MakePipeline() {
    Pipeline p;
    p.session = CaptureSession::Create();
    p.session->setSessionPreset(kCaptureSessionPresetPhoto);
    CaptureError error;
    p.input = CaptureDeviceInput::deviceInputWithDevice(
        CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType::kVideo), &error);
    EXPECT_NE(p.input, nullptr) << error.localizedDescription;
    p.still = CaptureStillImageOutput::Create();
    p.frames = CaptureVideoDataOutput::Create();
    EXPECT_TRUE(p.session->canAddInput(p.input));
    p.session->addInput(p.input);
    EXPECT_TRUE(p.session->canAddOutput(p.still));
    p.session->addOutput(p.still);
    p.session->addOutput(p.frames);
    return p;
  }

  fs::path camera_;
};

// The video device exists even when there is no photo. The lack of one shows when an input is made
// from the device.
TEST_F(CaptureTest, WithoutAPhotoTheInputFailsNamingTheFolder) {
  CaptureError error;
  auto device = CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType::kVideo);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType::kAudio), nullptr);
  EXPECT_EQ(CaptureDeviceInput::deviceInputWithDevice(device, &error), nullptr);
  EXPECT_EQ(error.code, 1);
  EXPECT_EQ(error.localizedDescription, "No photo for the camera: put a JPEG or PNG photo into " + camera_.string());
}

// Checks the order of choice: the environment setting first, then the latest modification time,
// then the later file name.
TEST_F(CaptureTest, PhotoIsTheSettingElseTheNewestInTheCameraFolder) {
  const fs::path old = WritePhoto(camera_ / "z-old.jpg", 8, 8, 0, 0, 0);
  const fs::path newer = WritePhoto(camera_ / "b.png", 8, 8, 0, 0, 0);
  const fs::path tie = WritePhoto(camera_ / "c.JPG", 8, 8, 0, 0, 0);
  // This is the newest file and holds valid JPEG data, so it would win if the extension were not
  // checked.
  WritePhoto(camera_ / "notes.txt", 8, 8, 0, 0, 0);
  SetAge(old, 300);
  SetAge(newer, 10);
  // The time is copied because two SetAge calls would read the clock at slightly different moments
  // and leave no tie.
  fs::last_write_time(tie, fs::last_write_time(newer));
  EXPECT_EQ(FindCameraPhoto(), tie);  // same time: the later name
  // The ages are now 600, 300 and 10 seconds. "b.png" wins although "z-old.jpg" sorts after it, so
  // names count only between equal times.
  SetAge(tie, 600);
  EXPECT_EQ(FindCameraPhoto(), newer);
  const fs::path elsewhere = WritePhoto(home_ / "card.png", 8, 8, 0, 0, 0);
  ::setenv("CARD_CAMERA_PHOTO", elsewhere.c_str(), 1);
  EXPECT_EQ(FindCameraPhoto(), elsewhere);
  auto input = CaptureDeviceInput::deviceInputWithDevice(
      CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType::kVideo));
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->photoPath(), elsewhere.string());
}

// An output belongs to one session at a time and is free for another once it is removed.
TEST_F(CaptureTest, SessionTakesOneInputAndOutputsOfNoOtherSession) {
  WritePhoto(camera_ / "card.jpg", 16, 12, 10, 20, 30);
  Pipeline p = MakePipeline();
  EXPECT_EQ(p.session->sessionPreset(), kCaptureSessionPresetPhoto);
  EXPECT_FALSE(p.session->canAddInput(p.input));
  auto other = CaptureSession::Create();
  EXPECT_FALSE(other->canAddOutput(p.still));
  EXPECT_FALSE(other->canAddInput(nullptr));
  p.session->removeOutput(p.still);
  EXPECT_TRUE(other->canAddOutput(p.still));
  // Only the still output was removed, so the frame output is the one left.
  EXPECT_EQ(p.session->outputs().size(), 1u);
}

TEST_F(CaptureTest, SessionPostsItsNotifications) {
  WritePhoto(camera_ / "card.jpg", 16, 12, 10, 20, 30);
  Pipeline p = MakePipeline();
  std::vector<std::string> names;
  std::optional<CaptureError> reported;
  ObserverToken token(NotificationCenter::defaultCenter().addObserver("", [&](const Notification& n) {
    // rfind with position 0 can match only at the start, so this is a prefix test that drops
    // notifications from elsewhere.
    if (n.name.rfind("CaptureSession", 0) != 0) return;
    names.push_back(n.name);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a sender
    // of the wrong type fails the check below.
    const auto* sender = std::any_cast<const CaptureSession*>(&n.object);
    EXPECT_TRUE(sender && *sender == p.session.get());
    auto it = n.userInfo.find(kCaptureSessionErrorKey);
    if (it != n.userInfo.end() && it->second.object<CaptureError>()) reported = *it->second.object<CaptureError>();
  }));
  p.session->startRunning();
  // A second start, like the second stop below, must post nothing. The exact list at the end would
  // show a repeat.
  p.session->startRunning();
  EXPECT_TRUE(p.session->isRunning());
  // A runtime error does not post a stop of its own: the expected list has a single stop, after
  // the interruption has ended.
  p.session->raiseRuntimeError(CaptureError{-11819, "Media services were reset", "The server died"});
  p.session->raiseInterruption();
  EXPECT_TRUE(p.session->isInterrupted());
  p.session->raiseInterruptionEnded();
  p.session->stopRunning();
  p.session->stopRunning();
  EXPECT_FALSE(p.session->isRunning());
  const std::vector<std::string> expected = {
      kCaptureSessionDidStartRunningNotification, kCaptureSessionRuntimeErrorNotification,
      kCaptureSessionWasInterruptedNotification, kCaptureSessionInterruptionEndedNotification,
      kCaptureSessionDidStopRunningNotification};
  EXPECT_EQ(names, expected);
  ASSERT_TRUE(reported.has_value());
  EXPECT_EQ(reported->code, -11819);
  EXPECT_EQ(reported->localizedFailureReason, "The server died");
}

// Setters work only between lock and unlock, and locks are counted, so each lock needs its own
// unlock.
TEST_F(CaptureTest, SettingsChangeOnlyUnderTheCountedLock) {
  auto device = CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType::kVideo);
  // Empties the log so that the message found below must come from these refused calls.
  ClearDebugLog();
  EXPECT_FALSE(device->setTorchMode(TorchMode::kOn));
  EXPECT_FALSE(device->setFocusMode(FocusMode::kAutoFocus));
  EXPECT_TRUE(DebugLogContains("not locked for configuration"));
  EXPECT_EQ(device->torchMode(), TorchMode::kOff);

  ASSERT_TRUE(device->lockForConfiguration());
  ASSERT_TRUE(device->lockForConfiguration());
  EXPECT_EQ(device->configurationLockCount(), 2);
  EXPECT_TRUE(device->hasFlash() && device->hasTorch());
  EXPECT_TRUE(device->setTorchMode(TorchMode::kAuto));
  EXPECT_TRUE(device->setFlashMode(FlashMode::kOn));
  EXPECT_TRUE(device->isFocusPointOfInterestSupported());
  // The y value is out of range on purpose. Points are held to at most 1, so 1.5 reads back as 1.0
  // below.
  EXPECT_TRUE(device->setFocusPointOfInterest({0.25, 1.5}));
  EXPECT_TRUE(device->setFocusMode(FocusMode::kAutoFocus));
  EXPECT_TRUE(device->isExposureModeSupported(ExposureMode::kContinuousAutoExposure));
  EXPECT_TRUE(device->setExposurePointOfInterest({0.5, 0.5}));
  EXPECT_TRUE(device->setExposureMode(ExposureMode::kLocked));
  EXPECT_TRUE(device->isWhiteBalanceModeSupported(WhiteBalanceMode::kAutoWhiteBalance));
  EXPECT_TRUE(device->setWhiteBalanceMode(WhiteBalanceMode::kAutoWhiteBalance));
  device->unlockForConfiguration();
  // The first unlock takes the count from 2 to 1, so the device stays locked.
  EXPECT_TRUE(device->isLockedForConfiguration());
  device->unlockForConfiguration();
  EXPECT_FALSE(device->isLockedForConfiguration());
  ClearDebugLog();
  // One unlock too many is logged and leaves the count at 0 instead of going negative.
  device->unlockForConfiguration();
  EXPECT_TRUE(DebugLogContains("without a lock"));
  EXPECT_EQ(device->configurationLockCount(), 0);

  // The settings stay in force after the lock is gone.
  EXPECT_EQ(device->torchMode(), TorchMode::kAuto);
  EXPECT_EQ(device->flashMode(), FlashMode::kOn);
  EXPECT_EQ(device->focusMode(), FocusMode::kAutoFocus);
  EXPECT_EQ(device->focusPointOfInterest().x, 0.25);
  EXPECT_EQ(device->focusPointOfInterest().y, 1.0);
  EXPECT_EQ(device->exposureMode(), ExposureMode::kLocked);
  EXPECT_EQ(device->whiteBalanceMode(), WhiteBalanceMode::kAutoWhiteBalance);
}

TEST_F(CaptureTest, HooksRemoveFlashAndTorchAndRefuseTheLock) {
  auto device = CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType::kVideo);
  CaptureDevice::SetFlashAndTorchRemoved(true);
  EXPECT_FALSE(device->hasFlash() || device->hasTorch() || device->isFlashAvailable() || device->isTorchAvailable());
  // Holding the lock shows that the setters refuse because the hardware is missing and not because
  // the device is unlocked.
  ASSERT_TRUE(device->lockForConfiguration());
  EXPECT_FALSE(device->setTorchMode(TorchMode::kOn));
  EXPECT_FALSE(device->setFlashMode(FlashMode::kAuto));
  device->unlockForConfiguration();
  CaptureDevice::SetConfigurationLockRefused(true);
  CaptureError error;
  // A refused lock fills in the error and is not counted, so no unlock is owed for it.
  EXPECT_FALSE(device->lockForConfiguration(&error));
  EXPECT_FALSE(error.localizedDescription.empty());
  EXPECT_EQ(device->configurationLockCount(), 0);
}

TEST_F(CaptureTest, StillPhotoArrivesOnACameraThreadAsJpeg) {
  const fs::path photo = WritePhoto(camera_ / "card.png", 40, 30, 200, 10, 10);
  // An output that is in no session has no connection to capture from.
  auto orphan = CaptureStillImageOutput::Create();
  EXPECT_EQ(orphan->connectionWithMediaType(CaptureMediaType::kVideo), nullptr);
  Pipeline p = MakePipeline();
  auto connection = p.still->connectionWithMediaType(CaptureMediaType::kVideo);
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(p.still->connectionWithMediaType(CaptureMediaType::kAudio), nullptr);
  p.still->setOutputSettings({{kVideoCodecKey, kVideoCodecJPEG}});
  p.session->startRunning();

  struct Result {
    SampleBufferRef buffer;
    std::optional<CaptureError> error;
    std::thread::id thread;
  };
  // Turns the callback into a blocking call. Nothing runs the main loop during the wait, so a
  // completion that was queued there would hang the test.
  auto capture = [&] {
    std::promise<Result> done;
    p.still->captureStillImageAsynchronouslyFromConnection(connection, [&](SampleBufferRef b, const CaptureError* e) {
      done.set_value(Result{b, e ? std::optional<CaptureError>(*e) : std::nullopt, std::this_thread::get_id()});
    });
    return done.get_future().get();
  };
  Result r = capture();
  ASSERT_NE(r.buffer, nullptr);
  EXPECT_NE(r.thread, std::this_thread::get_id());
  // The source is a PNG, so the capture has to encode it as JPEG while keeping its width of 40
  // pixels.
  const std::vector<uint8_t> jpeg = CaptureStillImageOutput::jpegStillImageDataRepresentation(*r.buffer);
  EXPECT_EQ(SniffImageFormat(jpeg.data(), jpeg.size()), ImageFormat::kJpeg);
  const ImageRef decoded = DecodeImage(jpeg);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->pixelWidth(), 40);

  // With the PNG gone, the JPEG is the only photo left to find.
  fs::remove(photo);
  const fs::path jpegPhoto = WritePhoto(camera_ / "card.jpg", 40, 30, 0, 0, 0);
  // A session takes one input, so the old one must go before its replacement is added. The new
  // input picks up the new photo, and the connection fetched earlier is still used for the
  // capture.
  p.session->removeInput(p.input);
  p.session->addInput(CaptureDeviceInput::deviceInputWithDevice(p.input->device()));
  r = capture();
  ASSERT_NE(r.buffer, nullptr);
  std::vector<uint8_t> fileBytes;
  ASSERT_TRUE(ReadFileBytes(jpegPhoto, &fileBytes));
  // A JPEG photo is passed on byte for byte. Encoding it again would normally change the bytes.
  EXPECT_EQ(r.buffer->jpegData, fileBytes);

  // A forced error gives a null buffer and a filled error, still delivered away from the test's
  // own thread.
  CaptureStillImageOutput::SetCaptureError(CaptureError{-11800, "The operation could not be completed", ""});
  r = capture();
  EXPECT_EQ(r.buffer, nullptr);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->code, -11800);
  EXPECT_NE(r.thread, std::this_thread::get_id());
}

// Counts frames; while `hold` is set, each frame waits until released.
class FrameCounter : public CaptureVideoDataOutputSampleBufferDelegate {
 public:
  // Runs on the delegate's queue, so a test should read these fields only after waitIdle. The
  // totals come from the output; this class keeps just the last frame and the queue's label.
  void captureOutput(CaptureOutput*, const SampleBufferRef& buffer, CaptureConnection*) override {
    last = buffer;
    queueLabel = DispatchQueue::CurrentLabel();
    // A promise hands out its future once, so a holding counter can take a single frame.
    if (hold) release.get_future().wait();
  }
  SampleBufferRef last;
  std::string queueLabel;
  // Set this before the session starts, since the queue's thread reads it without a lock.
  bool hold = false;
  std::promise<void> release;
};

TEST_F(CaptureTest, FramesArriveOnTheDelegatesQueueFifteenTimesASecond) {
  WritePhoto(camera_ / "card.png", 64, 48, 200, 10, 30);
  Pipeline p = MakePipeline();
  auto counter = std::make_shared<FrameCounter>();
  auto queue = DispatchQueue::CreateSerial("VideoDataOutputQueue");
  p.frames->setSampleBufferDelegate(counter, queue);
  p.session->startRunning();
  for (int i = 0; i < 15; ++i) {
    // Each step makes one frame due, and the wait lets the delegate finish it. Without the wait
    // the next frame could find the queue busy and be dropped.
    MainLoop::main().advance(1.0 / 15);
    ASSERT_TRUE(queue->waitIdle(10));
  }
  EXPECT_EQ(p.frames->deliveredFrameCount(), 15);
  EXPECT_EQ(p.frames->droppedFrameCount(), 0);
  ASSERT_NE(counter->last, nullptr);
  EXPECT_EQ(counter->queueLabel, "VideoDataOutputQueue");
  // The 64 x 48 photo is scaled up ten times to fill the 640 x 480 frame.
  const PixelBuffer& frame = counter->last->imageBuffer;
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_EQ(frame.format, PixelFormat::kBGRA8);
  // Takes the centre pixel, at four bytes per pixel. The order is blue, green, red, alpha, so the
  // colour 200, 10, 30 reads as 30, 10, 200, 255. PNG is lossless, which allows an exact
  // comparison.
  const uint8_t* px = frame.row(240) + 4 * 320;
  EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{30, 10, 200, 255}));

  p.session->raiseInterruption();
  // A running session would deliver 15 more frames in this second; an interrupted one delivers
  // none.
  MainLoop::main().advance(1);
  ASSERT_TRUE(queue->waitIdle(10));
  EXPECT_EQ(p.frames->deliveredFrameCount(), 15);
  p.session->raiseInterruptionEnded();
  // The clock does not move between the end of the interruption and the stop, so no frame falls
  // due in between.
  p.session->stopRunning();
  MainLoop::main().advance(1);
  ASSERT_TRUE(queue->waitIdle(10));
  EXPECT_EQ(p.frames->deliveredFrameCount(), 15);
}

TEST_F(CaptureTest, LateFramesAreDropped) {
  WritePhoto(camera_ / "card.png", 64, 48, 0, 0, 0);
  Pipeline p = MakePipeline();
  auto counter = std::make_shared<FrameCounter>();
  counter->hold = true;
  auto queue = DispatchQueue::CreateSerial("VideoDataOutputQueue");
  p.frames->setSampleBufferDelegate(counter, queue);
  p.session->startRunning();
  // The fifteenth frame is due at 1.0 s and the sixteenth at about 1.067 s. Stopping at 1.02
  // leaves room for rounding on both sides.
  MainLoop::main().advance(1.02);  // 15 frames fall due
  EXPECT_EQ(p.frames->droppedFrameCount(), 14);  // the first frame is still being handled
  // The release must come before the wait, because the queue cannot become idle while its frame is
  // held.
  counter->release.set_value();
  ASSERT_TRUE(queue->waitIdle(10));
  // Dropped frames are not delivered late: of 15 frames, 14 were lost and one arrived.
  EXPECT_EQ(p.frames->deliveredFrameCount(), 1);
  p.session->stopRunning();
}

}  // namespace
}  // namespace platform
