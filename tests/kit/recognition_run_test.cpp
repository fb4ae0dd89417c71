// The recognition run over a scripted engine: the dictionary it builds, its
// failures, the worker's start, and the end test over every order of the
// warp, the enhancement and the recognition.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "kit/recognition_run.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "tests/kit/scripted_engine.h"

namespace kit {
namespace {

using kittest::ScriptedEngine;

// Records what the run reports.
class Owner : public recognitionRunOwner {
 public:
  // Each callback only adds its name to one list, so tests can check both the order of the reports
  // and which came last.
  void runPreviewStageEnded(bool found) override { events.push_back(found ? "preview found" : "preview none"); }
  void runEngineReturned() override { events.push_back("engine returned"); }
  void runEnhancedCardReady(const platform::ImageRef&) override { events.push_back("enhanced"); }
  void runHandOff(const recognizeDictRef& d) override {
    events.push_back("hand-off");
    dict = d;
  }
  void runFailed(recognitionFailure why) override {
    events.push_back("failed");
    failure = why;
  }
  // Hand-off and failure are the two ways a run can end. Counting them together lets a test demand
  // exactly one end, whichever kind it is.
  int ends() const { return static_cast<int>(std::count(events.begin(), events.end(), "hand-off") +
                                             std::count(events.begin(), events.end(), "failed")); }
  std::vector<std::string> events;
  recognizeDictRef dict;
  recognitionFailure failure = recognitionFailure::kNone;
};

platform::ImageRef Photo(int width, int height) {
  // The pixels have no content of interest, since the scripted engine supplies corners and texts.
  // Only the size of the photo matters.
  return platform::Image::Make(platform::PixelBuffer::Make(width, height, platform::PixelFormat::kRGB8));
}

class RecognitionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loop is reset before the virtual clock is switched on, so nothing queued by an earlier
    // test runs in this one.
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(true);
    platform::ClearDebugLog();
    fake = std::make_shared<ScriptedEngine>();
    owner = std::make_shared<Owner>();
  }
  void TearDown() override {
    // Held calls must be released before waiting: a worker blocked inside one would never finish.
    // The loop is reset last, once the workers have ended and can no longer post to it.
    for (const char* call : {"DetectCardCorners", "EnhanceCardImage", "EngineInit", "EngineRecognize"}) fake->release(call);
    // A test that never called Start has no run, hence the null test.
    WaitFor([&] { return run == nullptr || !run->workerRunning(); });
    platform::WorkerThread::WaitForAll(30);
    platform::MainLoop::main().reset();
  }
  // Pumps the main loop until the condition holds and gives false if the time limit passes first.
  // Callers have to assert the result, or the checks after it would run on an unfinished state.
  static bool WaitFor(const std::function<bool()>& done) { return platform::MainLoop::main().runUntil(done, 60); }

  // Starts a run on photo; the preview stage has ended when it returns.
  void Start(bool greyImageFails = false) {
    platform::ImageRef photo = Photo(2048, 1536);
    photo_ = photo;
    run = recognitionRun::Make(fake, owner);
    // An empty byte vector stands for a grey image that could not be made. The replacement goes in
    // before the photo is handed over, so the run cannot use its own maker first.
    if (greyImageFails) run->setGreyImageMaker([](const platform::Image&) { return std::vector<uint8_t>{}; });
    run->getImageData(photo, {320, 192});
    ASSERT_TRUE(WaitFor([&] { return run->processPreviewImageFinished(); }));
  }
  // The whole run with the warp ending at once; true when it ended.
  bool RunThrough() {
    Start();
    // The warp is reported as ended before recognition is even started, so the end depends only on
    // the enhancement and the recognition.
    run->animationDone();
    run->recognizeProcess();
    return WaitFor([&] { return owner->ends() > 0; });
  }

  std::shared_ptr<ScriptedEngine> fake;
  std::shared_ptr<Owner> owner;
  std::shared_ptr<recognitionRun> run;
  platform::ImageRef photo_;
};

std::vector<std::string> PairTexts(const cardPairList* list) {
  std::vector<std::string> out;
  if (list != nullptr) {
    for (const auto& pair : *list) out.push_back(pair->strText());
  }
  return out;
}

TEST_F(RecognitionRunTest, SlotsBecomePairsInSlotOrder) {
  fake->slots = {{0, u"王伟", 4, 6}, {1, u"王"}, {2, u"伟"}, {6, u"13800138000", 3, 5},
                 {6, u"13900139000", 5, 3}, {7, u""}, {13, u"note", 0, 0}};
  ASSERT_TRUE(RunThrough());
  ASSERT_EQ(owner->events.back(), "hand-off");
  const recognizeDictRef& dict = owner->dict;
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict, run->recognizeDict());
  // Keys 0, 6 and 13 come from the slots. Slots 1 and 2 are left out although they hold text, and
  // 7 because its text is empty. Keys 18 and 19 are the card image and the upside-down flag.
  EXPECT_EQ(dict->keys(), (std::vector<int>{0, 6, 13, 18, 19}));
  EXPECT_EQ(PairTexts(dict->pairs(0)), (std::vector<std::string>{"王伟"}));
  EXPECT_EQ(PairTexts(dict->pairs(6)), (std::vector<std::string>{"13800138000", "13900139000"}));
  ASSERT_EQ(PairTexts(dict->pairs(13)), (std::vector<std::string>{"note"}));
  // A slot with a size of 0 x 0 still becomes a pair with its text, only without picture data.
  EXPECT_FALSE((*dict->pairs(13))[0]->imageData().has_value());
  // The number is the position in the scripted list, not the key: positions 3 and 4 both have key
  // 6 and become its first and second pair.
  const std::pair<int, const cardPairRef*> withImages[] = {
      {0, &(*dict->pairs(0))[0]}, {3, &(*dict->pairs(6))[0]}, {4, &(*dict->pairs(6))[1]}};
  for (const auto& [slotIndex, pair] : withImages) {
    const kittest::ScriptedSlot& slot = fake->slots[slotIndex];
    ASSERT_TRUE((*pair)->imageData().has_value());
    platform::ImageRef image = platform::DecodeImage(*(*pair)->imageData());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), slot.cols);
    EXPECT_EQ(image->pixelHeight(), slot.rows);
    EXPECT_EQ(image->bitmap().format, platform::PixelFormat::kGrey8);
    // The script marks each slot's pixels by its position, so position 3 must show 31 and position
    // 4 must show 41. Mixed up pictures would fail here even if their sizes matched.
    EXPECT_EQ(image->bitmap().pixels[1], 10 * slotIndex + 1);
  }
  ASSERT_NE(dict->cardImage(), nullptr);
  // The enhanced card is three times the 320 x 192 card view on each side: 960 x 576.
  EXPECT_EQ(dict->cardImage()->pixelWidth(), 960);
  EXPECT_EQ(dict->cardImage()->pixelHeight(), 576);
  EXPECT_EQ(dict->upsideDown(), false);
  EXPECT_EQ(fake->count("EngineRelease"), 1);
}

TEST_F(RecognitionRunTest, AllSlotsSkippedHandOverTheCardImageAndFlagOnly) {
  fake->slots = {{1, u"王"}, {2, u"伟"}, {7, u""}};
  fake->cornersFound = false;
  // An orientation of 180 from the engine is what sets the upside-down flag in the dictionary.
  fake->orientation = 180;
  ASSERT_TRUE(RunThrough());
  ASSERT_NE(owner->dict, nullptr);
  EXPECT_EQ(owner->dict->keys(), (std::vector<int>{18, 19}));
  EXPECT_EQ(owner->dict->cardImage(), photo_);  // no corners: the photo itself
  EXPECT_EQ(owner->dict->upsideDown(), true);
  EXPECT_EQ(fake->count("EnhanceCardImage"), 0);
}

TEST_F(RecognitionRunTest, WithoutTheEnhancementTheCardImageIsThePhoto) {
  fake->slots = {{0, u"王伟", 4, 6}};
  Start();
  // Switched off after the preview stage but before recognition starts. The end test must then not
  // wait for an enhancement, and the preview bytes still have to be freed, as the last check
  // shows.
  run->setEnhancement(false);
  run->animationDone();
  run->recognizeProcess();
  ASSERT_TRUE(WaitFor([&] { return owner->ends() > 0; }));
  ASSERT_NE(owner->dict, nullptr);
  EXPECT_EQ(owner->dict->keys(), (std::vector<int>{0, 18, 19}));
  EXPECT_EQ(owner->dict->cardImage(), photo_);
  EXPECT_EQ(fake->count("EnhanceCardImage"), 0);
  EXPECT_EQ(run->previewBytes(), 0u);
}

TEST_F(RecognitionRunTest, FailuresEndWithOneFailureAndTheEngineReleasedWhenInitialised) {
  struct Case {
    const char* name;
    int init;
    // 0 makes the engine report that it found nothing. The value -1 is used by the runs in which
    // the scripted slots are to be recognised.
    int recognize;
    std::string throwIn;
    recognitionFailure failure;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"init fails", 0, -1, "", recognitionFailure::kEngineInit, {"EngineInit"}},
      {"nothing recognised", 1, 0, "", recognitionFailure::kNoSlots,
       {"EngineInit", "EngineRecognize", "EngineRelease"}},
      {"a field read throws", 1, -1, "EngineGetFieldText", recognitionFailure::kException,
       {"EngineInit", "EngineRecognize", "EngineGetFieldText", "EngineRelease"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine and owner for each case keep the recorded calls and events from adding up
    // across cases.
    fake = std::make_shared<ScriptedEngine>();
    owner = std::make_shared<Owner>();
    fake->slots = {{0, u"王伟"}};
    fake->initResult = c.init;
    fake->recognizeResult = c.recognize;
    fake->throwIn = c.throwIn;
    platform::ClearDebugLog();
    ASSERT_TRUE(RunThrough());
    EXPECT_EQ(owner->events.back(), "failed");
    EXPECT_EQ(owner->ends(), 1);
    EXPECT_EQ(owner->failure, c.failure);
    std::vector<std::string> engineCalls = fake->calls();
    // Corner detection and enhancement belong to the image work and can fall between the
    // recognition calls, so they are taken out before the exact order is compared. What remains
    // shows the rule: EngineRelease follows every successful init, also after an exception, and
    // never a failed one.
    std::erase_if(engineCalls, [](const std::string& s) { return s == "DetectCardCorners" || s == "EnhanceCardImage"; });
    EXPECT_EQ(engineCalls, c.calls);
    EXPECT_EQ(run->greyImageBytes(), 0u);
    EXPECT_EQ(owner->dict, nullptr);
    // The message has to appear only in the case that throws, which is why the log is cleared at
    // the top of each round.
    EXPECT_EQ(platform::DebugLogContains("exception happens = scripted failure"), !c.throwIn.empty());
    platform::WorkerThread::WaitForAll(30);
  }
}

TEST_F(RecognitionRunTest, TheWorkerStartsOnTheGreyImageAtPriorityPointThree) {
  Start();
  // The count says how many start conditions are met. The finished preview stage gives 1 and
  // recognizeProcess the second, and the worker starts only then, so the engine is still untouched
  // here.
  EXPECT_EQ(run->nRecognizedThreadStartRequirement(), 1);
  EXPECT_EQ(fake->count("EngineInit"), 0);
  // Holding the init call stops the worker at a known point, so its state and the grey image can
  // be examined while it is running.
  fake->hold("EngineInit");
  run->recognizeProcess();
  ASSERT_TRUE(WaitFor([&] { return fake->waiting("EngineInit"); }));
  EXPECT_EQ(run->nRecognizedThreadStartRequirement(), 2);
  EXPECT_TRUE(run->workerRunning());
  // The grey image takes one byte per pixel of the full photo, 3,145,728 bytes, and is freed by
  // the time the worker has ended.
  EXPECT_EQ(run->greyImageBytes(), 2048u * 1536u);
  fake->release("EngineInit");
  ASSERT_TRUE(WaitFor([&] { return !run->workerRunning(); }));
  EXPECT_DOUBLE_EQ(fake->initPriority(), 0.3);
  EXPECT_EQ(fake->count("EngineInit"), 1);
  EXPECT_EQ(run->greyImageBytes(), 0u);
}

TEST_F(RecognitionRunTest, CornersAreMirroredBackOntoTheCardView) {
  // The engine gives x and y pairs around the card on the 960 x 720 preview: top left, top right,
  // bottom right, bottom left.
  fake->corners = {{96, 72, 864, 144, 816, 648, 48, 576}};
  Start();
  EXPECT_TRUE(run->bGetCornerOK());
  // view TL = engine TR, view TR = engine TL, view BL = engine BR, view BR = engine BL
  const std::array<float, 8> expected{320 - 288.0f, 38.4f, 320 - 32.0f, 19.2f,
                                      320 - 272.0f, 172.8f, 320 - 16.0f, 153.6f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(run->viewCorners()[i], expected[i], 1e-4) << i;
  // The preview is 960 x 720 with three bytes per pixel and is still held at this stage, because
  // the enhancement reads it later.
  EXPECT_EQ(run->previewBytes(), 960u * 720u * 3u);
}

TEST_F(RecognitionRunTest, AGreyImageThatCannotBeMadeFailsAfterTheWarp) {
  Start(true);
  run->recognizeProcess();
  ASSERT_TRUE(WaitFor([&] { return run->bCardRecognizeFail(); }));
  // The enhancement counts as done although EnhanceCardImage is never called. Without that the end
  // test would wait for it forever and the failure would never be reported.
  EXPECT_TRUE(run->bEnhanceImageDone());
  EXPECT_EQ(owner->ends(), 0);  // the warp has not ended
  // The end of the warp is the last of the three conditions, so the failure is reported within
  // this call and needs no further turn of the loop.
  run->animationDone();
  EXPECT_EQ(owner->events.back(), "failed");
  EXPECT_EQ(owner->failure, recognitionFailure::kGreyImage);
  EXPECT_EQ(fake->count("EngineInit"), 0);
  EXPECT_EQ(fake->count("EnhanceCardImage"), 0);
  EXPECT_EQ(run->previewBytes(), 0u);
}

// The warp, the enhancement and the recognition end in every order; the run
// ends once, after the last of them.
TEST_F(RecognitionRunTest, TheEndTestEndsOnceAfterTheLastOfTheThree) {
  for (bool succeeds : {true, false}) {
    // The letters stand for enhancement, recognition and warp. They must start in sorted order,
    // because next_permutation stops after the last ordering: from here it visits all 6, which
    // makes 12 runs with both outcomes.
    std::array<char, 3> order{'E', 'R', 'W'};
    do {
      SCOPED_TRACE(std::string(order.begin(), order.end()) + (succeeds ? " success" : " failure"));
      fake = std::make_shared<ScriptedEngine>();
      owner = std::make_shared<Owner>();
      fake->slots = {{0, u"王伟"}};
      fake->recognizeResult = succeeds ? -1 : 0;
      // Both calls are held before the run starts, so neither can finish ahead of its turn and the
      // order is set by the loop below alone.
      fake->hold("EnhanceCardImage");
      fake->hold("EngineInit");
      Start();
      run->recognizeProcess();
      // Waiting until both calls are blocked proves that they run side by side. Only then are all
      // three parts open at the same time.
      ASSERT_TRUE(WaitFor([&] { return fake->waiting("EnhanceCardImage") && fake->waiting("EngineInit"); }));
      for (size_t step = 0; step < order.size(); ++step) {
        // Checked before every step, so an end after only one or two of the three parts is caught.
        EXPECT_EQ(owner->ends(), 0);
        if (order[step] == 'W') {
          run->animationDone();
        } else if (order[step] == 'E') {
          fake->release("EnhanceCardImage");
          ASSERT_TRUE(WaitFor([&] { return run->bEnhanceImageDone(); }));
        } else {
          fake->release("EngineInit");
          // The failing runs never set the finished flag, so either flag counts as the end of the
          // recognition.
          ASSERT_TRUE(WaitFor([&] { return run->bRecognizeFinished() || run->bCardRecognizeFail(); }));
        }
      }
      EXPECT_EQ(owner->ends(), 1);
      EXPECT_EQ(owner->events.back(), succeeds ? "hand-off" : "failed");
      // Late or repeated signals after the end must change nothing: the owner still sees a single
      // end.
      run->processEnd(1);
      run->animationDone();
      EXPECT_EQ(owner->ends(), 1);
      if (succeeds) {
        // This holds in every order, also when recognition finished before the enhancement, so the
        // card image has to be put into the dictionary at the end and not when the texts are read.
        EXPECT_EQ(owner->dict->cardImage(), run->savedEnhanceImage());
      }
      // The workers of this round have to be gone before the engine and the owner are replaced for
      // the next one.
      platform::WorkerThread::WaitForAll(30);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(UIImageWithCharTest, NoImageWithoutAreaOrPixels) {
  // Twelve bytes are exactly enough for 3 x 4 pixels of one byte each. A size of 4 x 4 would need
  // 16 and must give no image instead of reading past the end.
  const std::vector<uint8_t> pixels(12, 7);
  EXPECT_FALSE(recognitionRun::UIImageWithChar(0, 0, pixels.data(), pixels.size()).has_value());
  EXPECT_FALSE(recognitionRun::UIImageWithChar(0, 4, pixels.data(), pixels.size()).has_value());
  EXPECT_FALSE(recognitionRun::UIImageWithChar(3, 0, pixels.data(), pixels.size()).has_value());
  EXPECT_FALSE(recognitionRun::UIImageWithChar(4, 4, pixels.data(), pixels.size()).has_value());
  EXPECT_FALSE(recognitionRun::UIImageWithChar(3, 4, nullptr, 12).has_value());
  EXPECT_TRUE(recognitionRun::UIImageWithChar(3, 4, pixels.data(), pixels.size()).has_value());
}

}  // namespace
}  // namespace kit
