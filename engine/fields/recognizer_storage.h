// The recognizer context together with the stage records it refers to.
//
// RecognizerContext (core/) holds a reference to each working record that a
// single stage owns, so core needs only their declarations. The records are
// defined beside their stage; this struct, at the driver level where every
// stage may be included, keeps them and binds the context's references to them
// once, when it is built. The initialise call allocates one (so the engine's
// memory stays allocated once per initialisation); tests build their own.
// Everything starts at zero.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/binarization_records.h"
#include "engine/image/layout_records.h"
#include "engine/image/line_records.h"
#include "engine/recognition/char_model_record.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/latin_records.h"
#include "engine/recognition/line_table_record.h"

namespace engine {

struct RecognizerStorage : RecognizerContext {
  RecognizerStorage();
  // The context's references point into this object: it is never copied.
  RecognizerStorage(const RecognizerStorage&) = delete;
  RecognizerStorage& operator=(const RecognizerStorage&) = delete;

  // One record per reference of the context, under the same name.
  struct StageRecords {
    LayoutWorkspace layout;
    TextBlock blockRecords[kTextBlockSlots];
    BinarizationWork binarizationWork;
    LineSet lineSet;
    PieceGrid pieceGrid;
    CharSegments charSegments;
    SlantHistograms slantHistograms;
    LineTable lineTable;
    LatinHeightModes latinHeightModes;
    CharModel charModel;
    GlyphImage glyphImage;
    GlyphResult glyphResult;
  } records{};
};

}  // namespace engine
