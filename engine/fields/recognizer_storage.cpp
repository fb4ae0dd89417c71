#include "engine/fields/recognizer_storage.h"

namespace engine {

// The members of the context not named here start at zero, as in any aggregate
// initialisation; the warning would list every one of them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
RecognizerStorage::RecognizerStorage()
    : RecognizerContext{
          .lineTable = records.lineTable,
          .latinHeightModes = records.latinHeightModes,
          .layout = records.layout,
          .blockRecords = records.blockRecords,
          .binarizationWork = records.binarizationWork,
          .lineSet = records.lineSet,
          .pieceGrid = records.pieceGrid,
          .charSegments = records.charSegments,
          .slantHistograms = records.slantHistograms,
          .charModel = records.charModel,
          .glyphImage = records.glyphImage,
          .glyphResult = records.glyphResult,
      } {}
#pragma GCC diagnostic pop

}  // namespace engine
