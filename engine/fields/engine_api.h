/*
 * The engine's calling interface, usable from C and C++.
 *
 * Calling order, once per photograph: EngineInit; when it returned 1,
 * EngineRecognize once; for each slot i below the count it returned,
 * EngineGetFieldText(i), EngineGetFieldType(i) and, for a slot kept,
 * EngineGetFieldImage(i), copying recognizedFieldText and FieldThumbnail out
 * before the next call; finally EngineRelease. One recognition at a time.
 */
#ifndef ENGINE_FIELDS_ENGINE_API_H_
#define ENGINE_FIELDS_ENGINE_API_H_

#ifdef __cplusplus
#include <cstdint>
namespace engine {
extern "C" {
#else
#include <stdint.h>
#endif

/* Units of recognizedFieldText, terminator included. */
#define ENGINE_FIELD_TEXT_UNITS 200
/* Bytes of FieldThumbnail's pixel buffer. */
#define ENGINE_THUMBNAIL_BYTES 180000
/* Smallest buffer EngineRecognize may be given: it receives the 960 x 1600 page. */
#define ENGINE_MIN_GRAY_BYTES 1536000
/* Largest rows x cols EngineRecognize accepts. */
#define ENGINE_MAX_GRAY_PIXELS 4608000

/* One slot's image: rows x cols grey bytes, rows of exactly cols bytes. */
typedef struct FieldThumbnailImage {
  int32_t rows;
  int32_t cols;
  uint8_t* pixels;
} FieldThumbnailImage;

/* The text of the latest EngineGetFieldText, zero-terminated UTF-16. */
extern uint16_t recognizedFieldText[ENGINE_FIELD_TEXT_UNITS];
/* The image of the latest EngineGetFieldImage. */
extern FieldThumbnailImage FieldThumbnail;

/* Allocates the buffers and loads the models. Returns 1 ready, 0 failed
 * (everything it allocated is freed). A second call starts afresh. */
int32_t EngineInit(void);

/* Recognises the card in the rows x cols grey image gray and overwrites its
 * first 1,536,000 bytes with the normalised page.
 * REQUIRES: gray holds max(rows x cols, 1,536,000) bytes.
 * Returns the slot count (>= 1), or 0 for a failure, for a call without a
 * successful EngineInit, and for a missing image or a size outside
 * 1,536,000 .. 4,608,000 pixels. */
int32_t EngineRecognize(uint8_t* gray, int32_t rows, int32_t cols);

/* Copies slot i's text into recognizedFieldText. Returns 1 when it is not
 * empty; 0 (and an empty text) otherwise, also for i outside the slots. */
int32_t EngineGetFieldText(int32_t i);

/* Slot i's field code, or -1 for i outside 0 .. count - 1. */
int32_t EngineGetFieldType(int32_t i);

/* Fills FieldThumbnail with slot i's image, shrunk below 180,000 pixels; a
 * slot without area gives 0 rows and 0 columns. Nothing happens for i
 * outside the slots or without a successful EngineInit. */
void EngineGetFieldImage(int32_t i);

/* Frees everything EngineInit allocated. A second call does nothing. */
void EngineRelease(void);

/* The text orientation of the latest recognition in degrees (0, 90, 180,
 * 270); 180: the card lay upside down. */
int32_t EngineGetTextOrientation(void);

/* Shrinks the w x h image into FieldThumbnail by the smallest whole factor
 * that brings it below 180,000 pixels, keeping each square's darkest pixel.
 * A missing image changes nothing; a non-positive size gives 0 x 0. */
void MakeFieldThumbnail(const uint8_t* image, int32_t w, int32_t h);

/* Writes text and a line break to standard output. */
void DebugPrint(const char* text);
/* Writes label as it stands (never as a format), ": ", value, a line break. */
void DebugPrintInt(const char* label, int32_t value);

#ifdef __cplusplus
}  // extern "C"
}  // namespace engine
#endif

#endif  // ENGINE_FIELDS_ENGINE_API_H_
