/*
 * Defines the shared recognition values and resets the stored corners with their row count.
 */
#include "engine/core/process_state.h"

namespace engine {

cardCornerPoints StoredCardQuad = {};
int PreviewRows = 1;
int RecognitionProgress = 0;
int TextOrientation = 0;

void ResetStoredCardQuad() {
  StoredCardQuad = {};
  PreviewRows = 1;
}

}  // namespace engine
