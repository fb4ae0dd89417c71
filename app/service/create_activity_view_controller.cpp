/*
 * Runs a form that creates, changes or deletes one contact activity and sends the result to a
 * server. Making the screen starts the request for activity types, and the reply may come before
 * or after the view loads, so activityTypesArrived and viewDidLoad both write the type label. The
 * contactactivity record is shared by all steps: its Id decides the mode each time it is asked,
 * and sendActivity adds text and time before sending. Replies go through showStatusAlert, whose
 * tag later tells alertViewClickedButtonAtIndex what was answered. Server callbacks hold the
 * screen weakly, so a late reply is at most logged.
 */
#include "app/service/create_activity_view_controller.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "app/data/activity_http_request_service.h"
#include "app/data/service_records.h"
#include "app/data/time_util.h"
#include "app/local/custom_option_view.h"
#include "app/local/local_layout_classes.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/json.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/touch_catcher.h"

namespace app {

namespace ui = platform::ui;

namespace {

// Alert tags tell alertViewClickedButtonAtIndex which alert was answered. Tag 0 is kept for plain
// notices that need no answer, so a new tag must differ from 0, 1 and 2.
constexpr int kConfirmDeleteTag = 1;
constexpr int kDeletedTag = 2;

// The current time of the platform's clock as a service time text.
std::string NowText() {
  // The floor drops the fraction, so 100.9 becomes 100, because the date is built from whole
  // seconds.
  const auto seconds = static_cast<long long>(std::floor(platform::Now()));
  return TimeUtil::getTargetTime(TimeUtil::Date(std::chrono::seconds(seconds)));
}

// Rounded corners of radius 2, clipped, with a light grey border 0.5 wide.
void RoundButton(const std::shared_ptr<ui::Button>& button) {
  // Callers pass the result of lock() unchecked; an outlet that is not connected arrives here as
  // null and is skipped.
  if (!button) return;
  button->layer().setCornerRadius(2);
  button->setClipsToBounds(true);
  button->layer().setBorderWidth(0.5);
  button->layer().setBorderColor(platform::LightGrayColor());
}

// An empty delegate makes a notice whose button press reaches nobody. The tag is set before
// show(), so it is already in place when a button can be pressed.
void ShowAlert(const std::string& title, const std::string& message, std::weak_ptr<ui::AlertViewDelegate> delegate,
               int tag, const std::string& cancel, const std::vector<std::string>& others = {}) {
  auto alert = std::make_shared<ui::AlertView>(title, message, std::move(delegate), cancel, others);
  alert->setTag(tag);
  alert->show();
}

}  // namespace

std::int64_t ActivityIdValue(const Contactactivity& activity) {
  // An unset Id counts as 0, which isChangeMode reads as a new activity.
  if (!activity.Id) return 0;
  const nlohmann::json& id = *activity.Id;
  // An unsigned value above INT64_MAX would turn negative in the signed result and pass for a
  // stored Id, so 9223372036854775808 gives 0 instead.
  if (id.is_number_integer()) return id.is_number_unsigned() && id.get<std::uint64_t>() > INT64_MAX ? 0 : id.get<std::int64_t>();
  if (id.is_number_float()) {
    // Truncation goes towards zero: 12.7 gives 12, and 0.4 gives 0, which means new mode.
    const double d = std::trunc(id.get<double>());
    // Casting a double outside the int64 range is undefined. The 9e18 limit lies just below 2^63
    // (about 9.22e18), and NaN and infinity fail the first test.
    return std::isfinite(d) && std::fabs(d) < 9e18 ? static_cast<std::int64_t>(d) : 0;
  }
  if (id.is_string()) {
    const std::string& text = id.get_ref<const std::string&>();
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up by the number: "12" gives 12 and "-5" gives -5, while
    // "12a", " 12" and a number too large for 64 bits fall through to 0.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  }
  return 0;
}

std::shared_ptr<CreateActivityViewController> CreateActivityViewController::initWithNibName(
    std::string nibName, std::shared_ptr<platform::Bundle> bundle) {
  auto screen = std::make_shared<CreateActivityViewController>(std::move(nibName), std::move(bundle));
  // The request is made here and not in the constructor because weakSelf needs shared_from_this,
  // which works only once a shared_ptr owns the screen.
  screen->requestActivityTypes();
  return screen;
}

CreateActivityViewController::CreateActivityViewController(std::string nibName,
                                                           std::shared_ptr<platform::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle)) {}

std::weak_ptr<CreateActivityViewController> CreateActivityViewController::weakSelf() {
  // Throws std::bad_weak_ptr if no shared_ptr owns the screen, so nothing that runs during
  // construction may call this.
  return std::static_pointer_cast<CreateActivityViewController>(shared_from_this());
}

void CreateActivityViewController::describeLayoutBindings(ui::LayoutBinding& binding) {
  binding.outlet("theNavigationBar", &theNavigationBar, true);
  binding.outlet("sendActivityButton", &sendActivityButton);
  binding.outlet("cancelButton", &cancelButton);
  binding.outlet("optionButton", &optionButton);
  binding.outlet("contentTextView", &contentTextView);
  binding.outlet("currentActivityTypeLabel", &currentActivityTypeLabel);
  binding.outlet("iconImageView", &iconImageView);
  binding.outlet("updataButton", &updataButton);
  auto weak = weakSelf();
  // Wraps a member function as a layout action. The action captures the screen weakly, so the view
  // does not keep its own controller alive, and an action arriving after the screen is gone does
  // nothing. The binding is captured by reference, so this helper must not outlive the call.
  auto bind = [&binding, weak](const char* selector, void (CreateActivityViewController::*method)()) {
    binding.action(selector, [weak, method](ui::View*) {
      if (auto self = weak.lock()) ((*self).*method)();
    });
  };
  bind("chooseActivityType:", &CreateActivityViewController::chooseActivityType);
  bind("addContact:", &CreateActivityViewController::addContact);
  bind("cancel:", &CreateActivityViewController::cancel);
  bind("updataContact:", &CreateActivityViewController::updataContact);
}

void CreateActivityViewController::loadView() {
  // This has to come before the base call, which loads the layout that needs these classes.
  RegisterLocalLayoutClasses();  // the layout's navigation bar
  ui::ViewController::loadView();
}

// A failed request is only logged. The list then stays unset, and addContact tells the user that
// there is no type to choose.
void CreateActivityViewController::requestActivityTypes() {
  auto weak = weakSelf();
  ActivityHttpRequestService().getActivityTypeListWithSuccess(
      [weak](const std::string& reply) {
        if (auto self = weak.lock()) self->activityTypesArrived(reply);
      },
      [](const std::string& message) { platform::DebugLog("Fail: " + message); });
}

void CreateActivityViewController::activityTypesArrived(const std::string& reply) {
  platform::DebugLog(reply);
  std::optional<nlohmann::json> parsed = platform::ParseJson(reply);
  // A reply that is not a JSON array leaves the former list and selection as they were.
  if (!parsed || !parsed->is_array()) {
    platform::DebugLog("GetActivitytypeList: the reply is not a list");
    return;
  }
  std::vector<ActivityTypeObject> types;
  for (const nlohmann::json& element : *parsed) {
    // Elements that are not objects are dropped, so an index in the list can differ from the index
    // in the reply.
    if (element.is_object()) types.push_back(platform::RecordFromDictionary<ActivityTypeObject>(element));
  }
  activityTypeList = std::move(types);
  // An index into the former list means nothing in the new one, so the selection goes back to the
  // first type, and the label is rewritten below to match.
  selectIndex = 0;
  // In new mode the label names the type that "发送" sends; in change mode it
  // keeps the listed type's name.
  if (!isChangeMode()) {
    if (auto label = currentActivityTypeLabel.lock()) label->setText(selectedTypeName());
  }
}

std::string CreateActivityViewController::selectedTypeName() const {
  // Covers both a list that has not arrived and an empty one, where even index 0 is out of range.
  if (!activityTypeList || selectIndex >= activityTypeList->size()) return "";
  return (*activityTypeList)[selectIndex].Name.value_or("");
}

void CreateActivityViewController::viewDidLoad() {
  for (const auto& weakButton : {sendActivityButton, cancelButton, updataButton}) RoundButton(weakButton.lock());
  auto send = sendActivityButton.lock();
  auto cancelB = cancelButton.lock();
  auto update = updataButton.lock();
  auto option = optionButton.lock();
  auto label = currentActivityTypeLabel.lock();
  const bool change = isChangeMode();
  if (change) {
    if (auto icon = iconImageView.lock()) icon->setHidden(true);
    // In change mode updataButton is the one that sends, so the buttons of new mode are hidden and
    // also disabled.
    for (const auto& b : {send, cancelB}) {
      if (!b) continue;
      b->setHidden(true);
      b->setEnabled(false);
    }
    if (update) {
      update->setHidden(false);
      update->setEnabled(true);
      update->setTitle("提交更新", ui::kControlStateNormal);
    }
    if (option) {
      option->setEnabled(false);
      option->setAlpha(0.4);  // shows that the type cannot change
    }
    if (label) label->setText(contactactivity.ActivitypeName.value_or(""));
    if (auto text = contentTextView.lock()) text->setText(contactactivity.Content.value_or(""));
  } else {
    if (update) {
      update->setHidden(true);
      update->setEnabled(false);
    }
    // The type list may have come before the view.
    if (label) label->setText(selectedTypeName());
  }
  if (auto text = contentTextView.lock()) text->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(weakSelf().lock()));
  navigationItem().setTitleView(MakeTitleLabel(change ? "修改活动" : "新建活动"));
  setupMenuBarButtonItems();
}

void CreateActivityViewController::setupMenuBarButtonItems() {
  auto weak = weakSelf();
  auto back = MakeImageBarButton("return_back_normal", 30, [weak] {
    if (auto self = weak.lock()) self->leftSideMenuButtonPressed();
  }, "return_back_pressed");
  if (auto button = std::dynamic_pointer_cast<ui::Button>(back->customView)) {
    button->titleEdgeInsets = {-1, -55, 0, 0};
  }
  navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), back});
  // Deleting needs a stored activity, so new mode gets no button on the right.
  if (!isChangeMode()) return;
  auto remove = MakeImageBarButton("card_info_delete", 35, [weak] {
    if (auto self = weak.lock()) self->rightSideMenuButtonPressed();
  });
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), remove});
}

void CreateActivityViewController::chooseActivityType() {
  // The window stays set until its closing fade has finished, so a tap during the fade opens no
  // second chooser.
  if (window) return;  // one chooser at a time
  const platform::Rect screen = ui::MainScreenBounds();
  window = std::make_shared<ui::Window>(screen);
  window->setWindowLevel(ui::kWindowLevelNormal + 1);
  window->setBackgroundColor(platform::MakeWhite(0, 0.7));

  // Behind the box: a touch anywhere else closes the chooser.
  auto weak = weakSelf();
  // Added before the box and so lies below it: touches on the list reach the list, and the rest
  // land here. The callback is weak because the screen owns the window that holds this view.
  auto outside = std::make_shared<ui::TouchCatcher>(window->bounds());
  outside->onTap = [weak] {
    if (auto self = weak.lock()) self->removeCurrentWindow();
  };
  window->addSubview(outside);

  const std::vector<ActivityTypeObject> types = activityTypeList.value_or(std::vector<ActivityTypeObject>{});
  // The box leaves a margin of 5 on each side of the list. On a screen 320 wide with 4 types, the
  // list is 176 high, the box 310 by 186 and the panel 300 by 176. With no list yet, the box is 10
  // high and has no rows.
  const double listHeight = kActivityChooserRowHeight * static_cast<double>(types.size());
  const double boxWidth = screen.size.width - 10, boxHeight = listHeight + 10;
  auto box = std::make_shared<ui::View>(platform::MakeRect(0, 0, boxWidth, boxHeight));
  box->setBackgroundColor(platform::ClearColor());
  box->layer().setCornerRadius(5);
  box->layer().setBorderWidth(0.5);
  box->layer().setBorderColor(platform::WhiteColor());
  box->layer().shadowColor = platform::BlackColor();
  box->layer().shadowOffset = {5, 5};
  box->layer().shadowRadius = 5;
  box->layer().shadowOpacity = 0.5;
  box->layer().shadowPath = box->bounds();
  box->setCenter({platform::RectMidX(screen), platform::RectMidY(screen)});
  window->addSubview(box);

  auto panel = std::make_shared<ui::View>(platform::MakeRect(5, 5, boxWidth - 10, listHeight));
  panel->setBackgroundColor(platform::WhiteColor());
  panel->layer().setCornerRadius(5);
  panel->setClipsToBounds(true);
  box->addSubview(panel);

  std::vector<std::string> names;
  for (const ActivityTypeObject& type : types) names.push_back(type.Name.value_or(""));
  auto list = OptionTableView::Make(panel->bounds(), ui::TableViewStyle::kPlain, std::move(names),
                                     static_cast<int>(selectIndex));
  list->didSelectIndexPath([weak](const ui::IndexPath& indexPath, const std::string& text, int) {
    auto self = weak.lock();
    // removeCurrentWindow switches interaction off when the fade starts, so a second pick during
    // the fade cannot change the selection.
    if (!self || !self->window || !self->window->isUserInteractionEnabled()) return;
    // The rows were built in list order, so the row number is also the index into
    // activityTypeList. The index and the label are set together to keep them naming the same
    // type.
    self->selectIndex = static_cast<size_t>(indexPath.row);
    if (auto label = self->currentActivityTypeLabel.lock()) label->setText(text);
    self->removeCurrentWindow();
  });
  panel->addSubview(list);

  window->setAlpha(0);
  window->makeKeyAndVisible();
  // The animation holds its own reference, so it does not depend on the window member still being
  // set.
  ui::WindowRef shown = window;
  ui::View::animate(kActivityChooserFadeSeconds, [shown] { shown->setAlpha(1); });
}

void CreateActivityViewController::removeCurrentWindow() {
  ui::WindowRef closing = window;
  // A tap outside and a pick can both ask to close; disabled interaction marks a close already
  // under way, and the later request returns here.
  if (!closing || !closing->isUserInteractionEnabled()) return;
  closing->setUserInteractionEnabled(false);  // one close only
  auto weak = weakSelf();
  // The closure holds the window until the fade ends, even if the screen goes first. Resetting the
  // member at the end lets chooseActivityType open again, and the comparison keeps a different
  // window from being dropped.
  ui::View::animate(kActivityChooserFadeSeconds, [closing] { closing->setAlpha(0); }, [weak, closing](bool) {
    closing->setHidden(true);
    closing->removeFromSuperview();
    if (auto self = weak.lock(); self && self->window == closing) self->window.reset();
  });
}

void CreateActivityViewController::addContact() {
  // The type comes from the list, so without one the method stops before it touches
  // contactactivity.
  if (!activityTypeList || activityTypeList->empty()) {
    ShowAlert("提示", "没有可选的活动类型", {}, 0, "确定");
    return;
  }
  // selectIndex is a public field, so it is checked again before it is used to index the list.
  if (selectIndex >= activityTypeList->size()) selectIndex = 0;
  contactactivity.Id = 0;  // new mode always stores a new activity
  const std::optional<std::int64_t>& typeId = (*activityTypeList)[selectIndex].Id;
  contactactivity.Activitytype = typeId ? nlohmann::json(*typeId) : nlohmann::json("");
  sendActivity();
}

// Leaves Id and Activitytype as the pushing screen set them; the Id that is not 0 is what sets
// this request apart from the one addContact makes.
void CreateActivityViewController::updataContact() { sendActivity(); }

void CreateActivityViewController::sendActivity() {
  auto text = contentTextView.lock();
  // The text view is read at the moment of sending, and the time is replaced on updates as well as
  // on new activities. Both overwrite what the record held, even if the request then fails.
  contactactivity.Content = text ? text->text() : "";
  contactactivity.Activitytime = NowText();
  auto weak = weakSelf();
  ActivityHttpRequestService().addContactByContivity(
      contactactivity,
      [weak](const std::string& reply) {
        platform::DebugLog(reply);
        if (auto self = weak.lock()) self->showStatusAlert(reply, 0);
      },
      [](const std::string& message) { platform::DebugLog("AddContact failed: " + message); });
}

void CreateActivityViewController::showStatusAlert(const std::string& reply, int tag) {
  const ExceptionInfo info = ExceptionInfoFromText(reply);
  std::weak_ptr<ui::AlertViewDelegate> delegate;
  // Only a tagged alert reports back to the screen. With tag 0 the button just closes the alert
  // and the form stays open.
  if (tag != 0) delegate = std::static_pointer_cast<ui::AlertViewDelegate>(weakSelf().lock());
  ShowAlert("", info.Info.value_or(""), delegate, tag, "确定");
}

void CreateActivityViewController::cancel() { leftSideMenuButtonPressed(); }

void CreateActivityViewController::leftSideMenuButtonPressed() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void CreateActivityViewController::rightSideMenuButtonPressed() {
  // The mode is asked again because this method is public and can be called without the delete
  // button.
  if (!isChangeMode()) return;
  const std::string message = "你确定要删除" + contactactivity.ActivitypeName.value_or("") + "吗?";
  ShowAlert("删除操作", message, std::static_pointer_cast<ui::AlertViewDelegate>(weakSelf().lock()),
            kConfirmDeleteTag, "取消", {"确定"});
}

void CreateActivityViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) {
  // The prompt has a cancel button and one other, "确定", and only index 1 goes on to delete. The
  // alert tagged kDeletedTag has a single button, so its index is not checked before the screen is
  // popped.
  if (alert.tag() == kConfirmDeleteTag && index == 1) {
    deleteActivity();
  } else if (alert.tag() == kDeletedTag) {
    leftSideMenuButtonPressed();
  }
}

void CreateActivityViewController::deleteActivity() {
  auto weak = weakSelf();
  ActivityHttpRequestService().deleteContactByContactId(
      ActivityIdValue(contactactivity),
      [weak](const std::string& reply) {
        platform::DebugLog(reply);
        auto self = weak.lock();
        if (!self) return;
        // The screen closes only after a reported success. A result of 1 gives kDeletedTag, so
        // confirming the alert pops the screen; a result of 0 gives tag 0, and the user stays on
        // the form with the message.
        self->showStatusAlert(reply, ExceptionInfoFromText(reply).resultValue() > 0 ? kDeletedTag : 0);
      },
      [](const std::string& message) { platform::DebugLog("DeleteContact failed: " + message); });
}

bool CreateActivityViewController::textViewShouldBeginEditing(ui::TextView&) {
  // An existing cover is reused, so beginning to edit again does not stack a second one.
  if (!screenCover) {
    screenCover = std::make_shared<ui::Button>(ui::MainScreenBounds());
    screenCover->setBackgroundColor(platform::ClearColor());
    auto weak = weakSelf();
    screenCover->addAction([weak](ui::Control&) {
      if (auto self = weak.lock()) self->clearScreen();
    }, ui::kControlEventTouchUpInside);
  }
  // Added last, the cover lies above the form's controls, so the first tap ends editing instead of
  // pressing a button beneath it.
  view()->addSubview(screenCover);
  return true;
}

void CreateActivityViewController::clearScreen() {
  ui::EndEditing(view().get(), true);
  if (screenCover) screenCover->removeFromSuperview();
  // Dropping the cover restores the rule that it exists only while editing; the next edit makes a
  // new one.
  screenCover.reset();
}

}  // namespace app
