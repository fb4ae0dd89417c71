// engine_api.cpp: the engine's calling interface.
//
//   Life cycle
//     EngineInit           allocate, decipher and bind the models
//     EngineRelease        free everything, clear every pointer
//   Recognition
//     EngineRecognize      warp, first step (with one quarter-turn retry),
//                          second step
//   Results
//     EngineGetFieldText, EngineGetFieldType, EngineGetFieldImage,
//     EngineGetTextOrientation, MakeFieldThumbnail
//   Diagnostics
//     DebugPrint, DebugPrintInt
//
// All state is process-wide: one engine, one recognition at a time, on the
// caller's thread. Every buffer is allocated by EngineInit and freed by
// EngineRelease; after a release (or a failed initialisation) every pointer
// is null again, so later calls find nothing and fail instead of touching
// freed memory.

#include "engine/fields/engine_api.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/huge_pages.h"
#include "engine/core/model_region.h"
#include "engine/core/process_state.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/engine_state.h"
#include "engine/fields/second_pass/company_named_host.h"
#include "engine/fields/second_pass/field_image.h"
#include "engine/fields/page_stages.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/recognize_card.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/fields/second_pass/refine_fields.h"
#include "engine/fields/small_print_side_read.h"
#include "engine/image/grey_image.h"
#include "engine/image/warp.h"
#include "engine/recognition/descramble.h"
#include "engine/recognition/language_models.h"

namespace engine {

uint16_t recognizedFieldText[ENGINE_FIELD_TEXT_UNITS];
FieldThumbnailImage FieldThumbnail;

namespace {

constexpr int kThumbnailPixels = ENGINE_THUMBNAIL_BYTES;
constexpr int kMaxGrayPixels = ENGINE_MAX_GRAY_PIXELS;
constexpr int kPageBytes = kPageRows * kPageCols;
static_assert(kMaxGrayPixels == kWorkBufferBytes - kFullPageOffset);
static_assert(ENGINE_MIN_GRAY_BYTES == kPageBytes);
static_assert(kPageBytes <= kMaxGrayPixels);

InputData* gHandle = nullptr;
RecognizerStorage* gStorage = nullptr;  // the memory behind gHandle->pGlobal
uint8_t* gModelCopy = nullptr;
int gModelLength = 0;  // the deciphered model's length in gModelCopy
uint8_t* gModelArena = nullptr;
ModelArena* gModels = nullptr;
RecognitionResult gResultRecord;
RecognitionResult* gResult = nullptr;

constexpr size_t ContextBytes() {
  return sizeof(RecognizerStorage) > static_cast<size_t>(kContextBytes) ? sizeof(RecognizerStorage)
                                                                       : static_cast<size_t>(kContextBytes);
}

// Frees whatever is allocated and clears every pointer. Safe to call at any
// time, any number of times.
void FreeEverything() {
  if (gModels != nullptr) ReleaseLanguageModels(gModels);
  gModels = nullptr;
  if (gHandle != nullptr) {
    if (gStorage != nullptr) {
      gStorage->~RecognizerStorage();
      std::free(gStorage);
    }
    std::free(gHandle->work);
    delete gHandle;
  }
  gHandle = nullptr;
  gStorage = nullptr;
  std::free(gModelCopy);
  gModelCopy = nullptr;
  gModelLength = 0;
  std::free(gModelArena);
  gModelArena = nullptr;
  std::free(FieldThumbnail.pixels);
  FieldThumbnail.pixels = nullptr;
  FieldThumbnail.rows = 0;
  FieldThumbnail.cols = 0;
  gResult = nullptr;
}

bool SlotInRange(int32_t i) {
  return gResult != nullptr && i >= 0 && i < gResult->count && i < kResultSlots;
}

}  // namespace

/*
 * EngineInit
 * Return: 1 ready; 0 failed, with everything it allocated freed.
 * Notes:
 *   1. Order: handle and context, deciphered model copy, recogniser set-up
 *      (alignment, keywords, character model), model arena and language
 *      models, the published classifier, the work buffer, the result record
 *      and the thumbnail pixels.
 *   2. A model region that does not split into its two blocks, a block A that
 *      does not decipher, and a block B the language models refuse all fail
 *      the initialisation: recognising with half-bound models would read
 *      through null tables.
 *   3. An engine still initialised from an earlier call is released first.
 */
int32_t EngineInit(void) {
  FreeEverything();
  gHandle = new (std::nothrow) InputData{};
  if (gHandle == nullptr) return 0;
  void* contextMemory = std::calloc(1, ContextBytes());
  if (contextMemory == nullptr) {
    FreeEverything();
    return 0;
  }
  gStorage = new (contextMemory) RecognizerStorage();
  gHandle->pGlobal = gStorage;

  const uint8_t* blockA = nullptr;
  const uint8_t* blockB = nullptr;
  int lengthA = 0;
  int lengthB = 0;
  if (SplitModelRegion(ModelRegionData(), ModelRegionLength(), &blockA, &lengthA, &blockB, &lengthB) < 0 ||
      lengthA <= 0) {
    FreeEverything();
    return 0;
  }
  gModelCopy = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(lengthA)));
  int imageLength = 0;
  if (gModelCopy == nullptr ||
      DescrambleModel(gModelCopy, blockA, lengthA, &imageLength, kModelCipherPeriod) < 0 ||
      InitRecognizer(gHandle, gModelCopy, imageLength) < 0) {
    FreeEverything();
    return 0;
  }
  gModelLength = imageLength;

  gModelArena = static_cast<uint8_t*>(std::malloc(kModelArenaBytes));
  if (gModelArena == nullptr ||
      LoadLanguageModels(&gModels, gModelArena, kModelArenaBytes, blockB, lengthB) < 0) {
    FreeEverything();
    return 0;
  }
  PublishCharModel(gModels);

  gHandle->work = static_cast<uint8_t*>(std::calloc(1, kWorkBufferBytes));
  AdviseHugePages(gHandle->work, kWorkBufferBytes);
  FieldThumbnail.pixels = static_cast<uint8_t*>(std::malloc(kThumbnailPixels));
  if (gHandle->work == nullptr || FieldThumbnail.pixels == nullptr) {
    FreeEverything();
    return 0;
  }
  FieldThumbnail.rows = 0;
  FieldThumbnail.cols = 0;
  ClearRecognitionResult(&gResultRecord);
  gResultRecord.blockCount = 0;
  gResult = &gResultRecord;
  return 1;
}

/*
 * EngineRecognize
 *   gray:  the grey photograph, rows x cols bytes, row-major, no padding
 *   rows, cols:  its size
 * Return: the slot count (>= 1); 0 for any failure (after the line
 *   "recognize failed, errorno: ..." when a step failed).
 * Notes:
 *   1. The size is checked before anything is copied: the work buffer holds
 *      4,608,000 pixels behind its offset, and the normalised page
 *      (1,536,000 bytes) is written back into gray, so smaller or larger
 *      images, a missing image and an engine not initialised give 0.
 *   2. TextOrientation starts at 0: a value left by an earlier card must not
 *      send this card's failed first step into the quarter-turn retry.
 *   3. The preprocessed flag is kept here and written back to work byte 0
 *      before the retry: the first attempt's reduced page lies over it by
 *      then.
 *   4. After a failure the slot count is 0, so the field calls give nothing.
 *   5. An upright card whose e-mail and web lines do not agree is read once
 *      more on a side page of those lines enlarged twice
 *      (small_print_side_read.h); the side readings are taken only where
 *      they are clearly better. Hosts the side page reads alike may then
 *      spell a company word the company line got a letter or two off: the
 *      company is mended from them once more (MendCompanyBrandFromHosts).
 *   6. A page whose words decided no orientation is read as it lies; when
 *      the second step keeps nothing of that reading (an upside-down card in
 *      a face whose letters show no clear up and down), the page is read
 *      again turned by 180 degrees. Only a card that would give nothing pays
 *      for the second reading.
 */
int32_t EngineRecognize(uint8_t* gray, int32_t rows, int32_t cols) {
  TextOrientation = 0;
  if (gHandle == nullptr || gHandle->work == nullptr || gResult == nullptr) return 0;
  gResult->count = 0;
  if (gray == nullptr || rows <= 0 || cols <= 0) return 0;
  const int64_t pixels = static_cast<int64_t>(rows) * cols;
  if (pixels > kMaxGrayPixels || pixels < kPageBytes) return 0;

  DebugPrintInt("input_height is %d \n", rows);
  DebugPrintInt("input_width is %d \n", cols);
  uint8_t* work = gHandle->work;
  uint8_t* page = work + kFullPageOffset;
  std::memcpy(page, gray, static_cast<size_t>(pixels));
  int pageRows = rows;
  int pageCols = cols;
  const int normalized = NormalizeCardImage(page, &pageRows, &pageCols);
  if (normalized < 0 || pageRows != kPageRows || pageCols != kPageCols) {
    DebugPrintInt("recognize failed, errorno: %d\n", normalized < 0 ? normalized : -1);
    return 0;
  }
  std::memcpy(gray, page, static_cast<size_t>(kPageBytes));
  if (normalized > 0) DebugPrint("successful_Preprocess!");
  const uint8_t flag = normalized > 0 ? 1 : 0;
  work[kPreprocessedFlagOffset] = flag;

  gHandle->rows = pageRows;
  gHandle->cols = pageCols;
  int r = RecognizeCardImage(gHandle, gResult);
  DebugPrint("first step finished!");
  RecognitionProgress = 70;
  if (r < 0 && (TextOrientation == 90 || TextOrientation == 270)) {
    DebugPrint("reverse!\n");
    RotateImage90(gray, kPageRows, kPageCols);
    std::memcpy(page, gray, static_cast<size_t>(kPageBytes));
    gHandle->rows = kPageCols;
    gHandle->cols = kPageRows;
    work[kPreprocessedFlagOffset] = flag;
    r = RecognizeCardImage(gHandle, gResult);
  }
  if (r > 0) {
    r = RefineFields(gResult, gModels);
    // Nothing kept from a page read as it lies, its orientation undecided: it
    // is read once more turned end to end (note 6).
    RecognizerContext* context = gHandle->pGlobal;
    if (r <= 0 && context->orientationUndecided == 1) {
      std::memcpy(page, gray, static_cast<size_t>(kPageBytes));
      work[kPreprocessedFlagOffset] = flag;
      context->readUndecidedTurned = 1;
      r = RecognizeCardImage(gHandle, gResult);
      context->readUndecidedTurned = 0;
      if (r > 0) r = RefineFields(gResult, gModels);
    }
    DebugPrint("second step finished!");
    ClampSlotRectsToTextFrame(gResult, gHandle->cols, gHandle->rows, TextOrientation);
    if (r > 0 && TextOrientation == 0) {
      // Small e-mail and web lines read again at twice the size (note 5).
      const int reread = ReadSmallPrintAgain(gHandle->pGlobal, gResult, gray, gHandle->cols, gHandle->rows,
                                             gModelCopy, gModelLength, gModels);
      const Lexicon* latinWords =
          gModels != nullptr && gModels->models != nullptr ? &gModels->models->latinWords : nullptr;
      if (reread > 0) {
        // an e-mail host the side page read well names the web note beside it (TakeWebNoteOfMailHost)
        TakeWebNoteOfMailHost(gResult);
        MendCompanyBrandFromHosts(gResult, latinWords);
      }
    }
    if (r > 0) return gResult->count;
  } else {
    DebugPrint("second step finished!");
  }
  DebugPrintInt("recognize failed, errorno: %d\n", r);
  gResult->count = 0;
  return 0;
}

/*
 * EngineGetFieldText
 *   i:  slot index
 * Return: 1 when slot i has text (copied into recognizedFieldText), else 0
 *   with an empty recognizedFieldText.
 * Notes:
 *   1. A negative index is outside the slots like one past the count.
 */
int32_t EngineGetFieldText(int32_t i) {
  recognizedFieldText[0] = 0;
  if (!SlotInRange(i) || gResult->text[i][0] == 0) return 0;
  int n = 0;
  for (; n < ENGINE_FIELD_TEXT_UNITS - 1 && gResult->text[i][n] != 0; ++n) {
    recognizedFieldText[n] = gResult->text[i][n];
  }
  recognizedFieldText[n] = 0;
  return 1;
}

int32_t EngineGetFieldType(int32_t i) {
  if (!SlotInRange(i)) return -1;
  return gResult->FieldCode[i];
}

/*
 * EngineGetFieldImage
 *   i:  slot index
 * Notes:
 *   1. Outside the slots (a negative index included) FieldThumbnail keeps
 *      what it held.
 *   2. A slot without width or height gives a 0 x 0 thumbnail; no crop of a
 *      negative size is ever allocated, nor one larger than a page (the
 *      slots are clamped to the page after the second step).
 */
void EngineGetFieldImage(int32_t i) {
  if (FieldThumbnail.pixels == nullptr || !SlotInRange(i)) return;
  const int w = gResult->rect[i].w;
  const int h = gResult->rect[i].h;
  if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxGrayPixels) {
    FieldThumbnail.rows = 0;
    FieldThumbnail.cols = 0;
    return;
  }
  std::vector<uint8_t> crop(static_cast<size_t>(w) * h, 255);
  CropFieldImage(crop.data(), h, w, gResult, i);
  MakeFieldThumbnail(crop.data(), w, h);
}

/*
 * MakeFieldThumbnail
 *   image:  w x h grey pixels
 *   w, h:   its size
 * Notes:
 *   1. b is the smallest whole factor with (w x h) / (b x b) below 180,000;
 *      the thumbnail is (h / b) x (w / b), which then always fits the buffer.
 *   2. Each thumbnail pixel is the darkest of its b x b square, so thin
 *      strokes survive the shrinking.
 *   3. A side that shrinks to nothing gives a 0 x 0 thumbnail.
 */
void MakeFieldThumbnail(const uint8_t* image, int32_t w, int32_t h) {
  if (image == nullptr || FieldThumbnail.pixels == nullptr) return;
  if (w <= 0 || h <= 0) {
    FieldThumbnail.rows = 0;
    FieldThumbnail.cols = 0;
    return;
  }
  const int64_t area = static_cast<int64_t>(w) * h;
  int64_t b = 1;
  while (area / (b * b) >= kThumbnailPixels) ++b;
  const int rows = static_cast<int>(h / b);
  const int cols = static_cast<int>(w / b);
  if (rows == 0) {
    DebugPrintInt("iHeight", h);
    DebugPrintInt("ratio", static_cast<int32_t>(b));
  }
  if (rows == 0 || cols == 0) {
    FieldThumbnail.rows = 0;
    FieldThumbnail.cols = 0;
    return;
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      uint8_t darkest = 255;
      for (int64_t y = r * b; y < (r + 1) * b; ++y) {
        const uint8_t* row = image + y * w + c * b;
        for (int64_t x = 0; x < b; ++x) {
          if (row[x] < darkest) darkest = row[x];
        }
      }
      FieldThumbnail.pixels[r * cols + c] = darkest;
    }
  }
  FieldThumbnail.rows = rows;
  FieldThumbnail.cols = cols;
}

void EngineRelease(void) { FreeEverything(); }

InputData* EngineHandle() { return gHandle; }

RecognitionResult* EngineResultRecord() { return gResult; }

int32_t EngineGetTextOrientation(void) { return TextOrientation; }

void DebugPrint(const char* text) {
  if (text != nullptr) std::fputs(text, stdout);
  std::fputc('\n', stdout);
}

void DebugPrintInt(const char* label, int32_t value) {
  if (label != nullptr) std::fputs(label, stdout);
  std::printf(": %d\n", static_cast<int>(value));
}

}  // namespace engine
