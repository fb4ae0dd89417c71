// The one way the recognition run reaches the engine: the corner search, the
// colour enhancement, the six calls of the calling interface and the text
// orientation. Tests put a scripted engine in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/process_state.h"

namespace kit {

// One slot's field image: rows x cols grey bytes, rows of cols bytes.
struct FieldImage {
  int rows = 0;
  int cols = 0;
  std::vector<uint8_t> pixels;
};

class recognitionEngine {
 public:
  virtual ~recognitionEngine() = default;
  // 1 when the card's corners were found in the rows x cols colour preview.
  virtual int DetectCardCorners(const uint8_t* preview, int* rows, int* cols, engine::cardCornerPoints* corners) = 0;
  // Replaces the start of image with the straightened card, 0.6 x cols rows
  // of cols pixels; 1 when it did.
  virtual int EnhanceCardImage(uint8_t* image, int rows, int cols, const engine::cardCornerPoints* corners) = 0;
  virtual int EngineInit() = 0;
  // The slot count, below 1 for a failure.
  virtual int EngineRecognize(uint8_t* gray, int rows, int cols) = 0;
  // Slot i's text, the units before the terminating zero.
  virtual std::u16string EngineGetFieldText(int i) = 0;
  virtual int EngineGetFieldType(int i) = 0;
  virtual FieldImage EngineGetFieldImage(int i) = 0;
  virtual void EngineRelease() = 0;
  // Degrees the latest recognition's text was turned (180: upside down).
  virtual int TextOrientation() = 0;
};

// The engine itself, through its calling interface.
std::shared_ptr<recognitionEngine> MakeEngineCalls();

}  // namespace kit
