/*
 * Gives a placeholder screen the common look, then the left button that backButton_ selects.
 */
#include "app/shell/pending_screens.h"

#include "app/shell/screen_skeleton.h"

namespace app {

void PendingScreen::viewDidLoad() {
  ApplyScreenSkeleton(*this, title_);
  if (backButton_) {
    SetBackBarButton(shared_from_this());
  } else {
    SetMenuBarButton(shared_from_this());
  }
}

}  // namespace app
