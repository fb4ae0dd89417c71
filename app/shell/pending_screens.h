// Screens the side menu and the card package open whose own content comes
// later: each has the common skeleton only (the bold white title and the
// menu button). A screen's real class replaces its entry here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/service/card_lists.h"
#include "app/service/card_statistics_view_controller.h"
#include "platform/foundation/geometry.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/view_controller.h"

namespace app {

// A screen with the skeleton: `title` in the title view; the menu button, or
// the back button when `backButton`. A screen with a layout name takes its
// view from that layout of the main bundle.
class PendingScreen : public platform::ui::ViewController {
 public:
  PendingScreen(std::string title, bool backButton, std::string layoutName = "")
      : platform::ui::ViewController(std::move(layoutName), nullptr),
        title_(std::move(title)),
        backButton_(backButton) {}
  void viewDidLoad() override;
  const std::string& screenTitle() const { return title_; }

 private:
  std::string title_;
  bool backButton_ = false;
};

}  // namespace app
