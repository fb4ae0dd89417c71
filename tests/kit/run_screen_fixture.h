// A run screen over the scripted engine on the virtual clock: the stack
// root, caller; a result screen that adopts cardSDKProtocol; cheap preview
// and grey images (the grey one counted); every hold released at the end.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "kit/global_resource.h"
#include "kit/select_view_controller.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/dispatch_queue.h"
#include "platform/foundation/worker_thread.h"
#include "tests/kit/kit_screen_fixture.h"
#include "tests/kit/scripted_engine.h"

namespace kittest {

// The caller's result screen: keeps every dictionary it is handed.
class ResultScreen : public platform::ui::ViewController, public kit::cardSDKProtocol {
 public:
  std::string className() const override { return "ResultScreen"; }
  bool respondsToSetRecognizedData() const override { return true; }
  void setRecognizedData(const kit::recognizeDictRef& dict) override { received.push_back(dict); }
  std::vector<kit::recognizeDictRef> received;
};

class RunScreenTest : public KitScreenTest {
 protected:
  void SetUp() override {
    KitScreenTest::SetUp();
    platform::ClearDebugLog();
    greyImages = 0;
    nav->setViewControllers({root, caller});
    fake = std::make_shared<ScriptedEngine>();
    fake->slots = {{0, u"王伟"}};
    result = std::make_shared<ResultScreen>();
    auto settings = kit::globalResource::shareInstance();
    settings->setShowResultController(result);
    settings->setBackController(caller);
    photo = platform::Image::Make(platform::PixelBuffer::Make(1024, 768, platform::PixelFormat::kRGB8));
  }
  void TearDown() override {
    for (const char* call : {"DetectCardCorners", "EnhanceCardImage", "EngineInit", "EngineRecognize"}) {
      fake->release(call);
    }
    // Every strand ends before the next test: a strand may start another
    // (the grey image starts the worker and the enhancement).
    for (int round = 0; round < 2; ++round) {
      for (auto priority : {platform::QueuePriority::kDefault, platform::QueuePriority::kLow}) {
        platform::DispatchQueue::Global(priority).waitIdle(30);
      }
      platform::MainLoop::main().runUntilIdle();
      if (run != nullptr) Pump([&] { return !run->workerRunning(); });
      platform::WorkerThread::WaitForAll(30);
    }
    screen.reset();
    run.reset();
    KitScreenTest::TearDown();
  }

  // A run screen given the photo (its preview stage starts at once).
  void Make() {
    screen = kit::SelectViewController::Make(fake);
    run = screen->run();
    run->setPreviewMaker([](const platform::Image&) { return std::vector<uint8_t>(960 * 720 * 3, 128); });
    run->setGreyImageMaker([this](const platform::Image&) {
      ++greyImages;
      return std::vector<uint8_t>(2048 * 1536, 128);
    });
    screen->setSelectimg(photo);
  }
  // Made and pushed without animation: the first phase starts now.
  void Show() {
    Make();
    nav->pushViewController(screen, false);
  }
  // Runs the loop (the clock stands still) until done; false after a minute.
  static bool Pump(const std::function<bool()>& done) { return platform::MainLoop::main().runUntil(done, 60); }
  static void Advance(double seconds) { platform::MainLoop::main().advance(seconds); }
  static double Now() { return platform::MainLoop::main().now(); }
  double progress() const { return screen->progressbar()->progress(); }
  const std::string& barTitle() const { return screen->progressbar()->title(); }
  kit::DHWarpView& warpView() const { return *screen->seview()->dhWrapView; }
  bool handedOff() { return Stack().back() == result; }
  // The recognition and the enhancement have reported their ends.
  bool StrandsEnded() const {
    return !run->workerRunning() && (run->bRecognizeFinished() || run->bCardRecognizeFail()) &&
           run->bEnhanceImageDone();
  }

  std::shared_ptr<ScriptedEngine> fake;
  std::shared_ptr<ResultScreen> result;
  platform::ImageRef photo;
  std::shared_ptr<kit::SelectViewController> screen;
  std::shared_ptr<kit::recognitionRun> run;
  std::atomic<int> greyImages{0};
};

}  // namespace kittest
