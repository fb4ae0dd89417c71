// SystemSettingViewController: the side menu's "系统设置", one switch for
// the "wifi" default (upload local cards only over Wi-Fi). Every change is
// stored at once.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/switch.h"
#include "platform/ui/view_controller.h"

namespace app {

class SystemSettingViewController : public platform::ui::ViewController {
 public:
  std::string className() const override { return "SystemSettingViewController"; }

  // The switch changed: stores "1" when it is on, "0" when off.
  void switchAction(platform::ui::Switch& sender);

  void viewDidLoad() override;

 private:
  // The menu button, set again each time the side menu has slid.
  void setLeftBarButtonItem();
};

}  // namespace app
