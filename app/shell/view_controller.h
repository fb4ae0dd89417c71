// ViewController: a screen class that adds nothing to the platform's screen;
// the application creates it nowhere.
#pragma once

#include <string>

#include "platform/ui/view_controller.h"

namespace app {

class ViewController : public platform::ui::ViewController {
 public:
  std::string className() const override { return "ViewController"; }
  void viewDidLoad() override { platform::ui::ViewController::viewDidLoad(); }
  void didReceiveMemoryWarning() override { platform::ui::ViewController::didReceiveMemoryWarning(); }
};

}  // namespace app
