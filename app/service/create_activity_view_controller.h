// CreateActivityViewController: records a new contact activity against a
// server card, or changes or deletes a stored one.
//
// The view comes from the layout "CreateActivityViewController". The pushing
// screen sets `contactactivity` before the view loads: an activity whose Id
// reads as the integer 0 opens the screen in new mode ("新建活动": a type
// chooser, "发送" and "取消"); any other Id in change mode ("修改活动": the
// listed type fixed, "提交更新" and a delete button). The type list is asked
// for as soon as the screen is made.
//
// In new mode the type label always names the type "发送" sends (the first
// listed type until another is chosen); with no type list "发送" sends
// nothing and says so. Every status reply shows its Info in an alert.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/contact_activity.h"
#include "platform/foundation/bundle.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/text_view.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace app {

// Fade of the type chooser's window, in and out.
inline constexpr double kActivityChooserFadeSeconds = 0.2;
// Height of one type in the chooser.
inline constexpr double kActivityChooserRowHeight = 44;

// The integer an activity's Id holds: a JSON number (whole part) or a text of
// decimal digits; 0 for anything else, and when unset.
std::int64_t ActivityIdValue(const Contactactivity& activity);

class CreateActivityViewController : public platform::ui::ViewController,
                                     public platform::ui::TextViewDelegate,
                                     public platform::ui::AlertViewDelegate {
 public:
  // The screen from the main bundle's layout `nibName` (`bundle` nullptr:
  // the main bundle); asks for the activity types at once. Use this, not the
  // constructor.
  static std::shared_ptr<CreateActivityViewController> initWithNibName(std::string nibName,
                                                                       std::shared_ptr<platform::Bundle> bundle);
  CreateActivityViewController(std::string nibName, std::shared_ptr<platform::Bundle> bundle);
  std::string className() const override { return "CreateActivityViewController"; }

  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;
  void loadView() override;
  void viewDidLoad() override;

  // True when the activity's Id is not 0.
  bool isChangeMode() const { return ActivityIdValue(contactactivity) != 0; }

  // Layout actions.
  void chooseActivityType();
  void addContact();
  void updataContact();
  void cancel();

  // Fades the chooser's window out; it goes when the fade ends.
  void removeCurrentWindow();
  // Pops the screen, animated.
  void leftSideMenuButtonPressed();
  // Asks whether to delete the activity.
  void rightSideMenuButtonPressed();
  void alertViewClickedButtonAtIndex(platform::ui::AlertView& alert, int index) override;

  // Editing the text lays a clear screen-sized button over the view; a tap on
  // it (clearScreen) ends editing and removes it.
  bool textViewShouldBeginEditing(platform::ui::TextView& view) override;
  void clearScreen();

  // ---- State ----
  Contactactivity contactactivity;
  std::optional<std::vector<ActivityTypeObject>> activityTypeList;
  size_t selectIndex = 0;
  platform::ui::WindowRef window;  // the type chooser's, while it shows

  // ---- Outlets ----
  std::weak_ptr<platform::ui::NavigationBar> theNavigationBar;
  std::weak_ptr<platform::ui::Button> sendActivityButton;
  std::weak_ptr<platform::ui::Button> cancelButton;
  std::weak_ptr<platform::ui::Button> optionButton;
  std::weak_ptr<platform::ui::TextView> contentTextView;
  std::weak_ptr<platform::ui::Label> currentActivityTypeLabel;
  std::weak_ptr<platform::ui::ImageView> iconImageView;
  std::weak_ptr<platform::ui::Button> updataButton;

  // The clear button laid while the text is edited (nullptr otherwise).
  std::shared_ptr<platform::ui::Button> screenCover;

 private:
  void requestActivityTypes();
  void activityTypesArrived(const std::string& reply);
  // The Name of the type at selectIndex; "" when there is none.
  std::string selectedTypeName() const;
  void setupMenuBarButtonItems();
  void sendActivity();
  void deleteActivity();
  void showStatusAlert(const std::string& reply, int tag);
  std::weak_ptr<CreateActivityViewController> weakSelf();
};

}  // namespace app
