/*
 * Turns taps, menu choices and swipes into requests for growth or pie data and hands each reply to
 * the page builder for its web view. An action that needs new data first changes the flags or
 * `endDate` and then calls getSourceData or getDataSourceOfPieChart, which read that state afresh,
 * so the state must be set before the call. `endDate` is the anchor of the growth window, and
 * `startDate` is derived from it for each growth request. A swipe takes its own recogniser off the
 * chart, and the growth reply puts it back. The callbacks made here hold the screen weakly and do
 * nothing once it is gone.
 */
#include "app/service/card_statistics_view_controller.h"

#include <chrono>
#include <cmath>

#include "app/data/statistic_http_request_service.h"
#include "app/data/time_util.h"
#include "app/service/chart_pages.h"
#include "app/service/statistic_option_list.h"
#include "app/shell/login_defaults.h"
#include "app/shell/login_prompt.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {

// Counting kinds of the growth request.
constexpr int kAnalyseByMonth = 1;
constexpr int kAnalyseByDay = 2;
// Sections of the pie request.
constexpr int kSectionByIndustry = 1;
constexpr int kSectionByRegion = 2;
// A swipe moves the window only beyond this many points.
constexpr double kSwipeThreshold = 30;

// Backgrounds of the two source buttons: the lighter grey marks the source being shown, the darker
// one the other.
const platform::Color kShownSourceColour = ColorFrom255(64, 63, 63);
const platform::Color kOtherSourceColour = ColorFrom255(40, 40, 40);

// Rounds down before the cast, because the cast alone cuts toward zero: -0.5 becomes -1 here, not
// 0.
TimeUtil::Date DateOfSeconds(double seconds) {
  return TimeUtil::Date(std::chrono::seconds(static_cast<long long>(std::floor(seconds))));
}

// The current time of the platform's clock as a service time text.
std::string NowText() { return TimeUtil::getTargetTime(DateOfSeconds(platform::Now())); }

// The logged-in user's id as decimal text; nullopt while nobody is logged in.
std::optional<std::string> LoggedInUserIdText() {
  std::optional<std::int32_t> id = LoginDefaults::loggedInUserId();
  if (!id) return std::nullopt;
  return std::to_string(*id);
}

}  // namespace

// `endDate` is filled here so that the first growth request already has a window end. The bar
// buttons wait for viewDidLoad, since their callbacks need weakSelf, and shared_from_this does not
// work until a shared_ptr owns the object.
CardStatisticsViewController::CardStatisticsViewController(std::string nibName, std::shared_ptr<platform::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle)), endDate(NowText()) {
  navigationItem().setTitleView(MakeTitleLabel("名片统计"));
}

// Needs the screen to be owned by a shared_ptr already, so it must not be called from the
// constructor.
std::weak_ptr<CardStatisticsViewController> CardStatisticsViewController::weakSelf() {
  return std::static_pointer_cast<CardStatisticsViewController>(shared_from_this());
}

void CardStatisticsViewController::describeLayoutBindings(ui::LayoutBinding& binding) {
  binding.outlet("chooseShowTypeButton", &chooseShowTypeButton);
  binding.outlet("showTypeLabel", &showTypeLabel);
  binding.outlet("myCardButton", &myCardButton);
  binding.outlet("sysCardButton", &sysCardButton);
  binding.outlet("contentView", &contentView);
  binding.outlet("LineChartView", &LineChartView);
  binding.outlet("pieChartView", &pieChartView);
  binding.outlet("pieChartInfoLabel", &pieChartInfoLabel);
  binding.outlet("pieChartWebView", &pieChartWebView);
  binding.outlet("pieChartShowTypeButton", &pieChartShowTypeButton);
  // The actions capture a weak pointer, so a binding that outlives the screen neither keeps it
  // alive nor calls into a destroyed object.
  auto weak = weakSelf();
  binding.action("showTypeList:", [weak](ui::View*) {
    if (auto self = weak.lock()) self->showTypeList();
  });
  binding.action("pieChartChooseOtherType:", [weak](ui::View*) {
    if (auto self = weak.lock()) self->pieChartChooseOtherType();
  });
  binding.action("switchMyCardAndSysCard:", [weak](ui::View* sender) {
    if (auto self = weak.lock()) self->switchMyCardAndSysCard(sender);
  });
}

void CardStatisticsViewController::setupMenuBarButtonItems() {
  auto self = std::static_pointer_cast<CardStatisticsViewController>(shared_from_this());
  SetMenuBarButton(self);
  auto weak = weakSelf();
  auto sort = MakeImageBarButton("icon_sort", 35, [weak] {
    if (auto s = weak.lock()) s->rightSideMenuButtonPressed();
  });
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), sort});
}

void CardStatisticsViewController::viewDidLoad() {
  if (auto nav = navigationController()) {
    nav->navigationBar()->setBarTintColor(platform::BlackColor());
    nav->navigationBar()->setTranslucent(true);
  }
  setupMenuBarButtonItems();
  // The colours, and the hidden pie view below, must agree with the starting flags isShowMyCard
  // and isShowingLineChartView, which are both true.
  setSourceColours(true);
  if (auto b = myCardButton.lock()) {
    // switchMyCardAndSysCard tells the two buttons apart by these tags alone and ignores a sender
    // with any other tag.
    b->setTag(1);
    b->setHighlighted(false);
  }
  if (auto b = sysCardButton.lock()) {
    b->setTag(2);
    b->setHighlighted(false);
  }
  if (auto v = pieChartView.lock()) v->setHidden(true);
  for (const auto& weakWeb : {contentView, pieChartWebView}) {
    if (auto web = weakWeb.lock()) {
      // The line page is built to the size of its web view, and a drag across it is meant for the
      // swipe recogniser, not for scrolling.
      web->scrollView()->setScrollEnabled(false);
      web->delegate = weakSelf();
    }
  }
}

void CardStatisticsViewController::viewDidAppear(bool /*animated*/) {
  // Inside the class this name means the member, which only checks and shows nothing. The free
  // function of the same name, which shows the prompt, has to be written with its namespace.
  if (isUserLogin()) {
    // Read again at each appearance, so a login made since the last one is picked up before the
    // request is built.
    userid = LoggedInUserIdText();
    getSourceData();
    return;
  }
  // The prompt's pop-up login brings this screen back, and so here.
  app::isUserLogin(*this);
}

// Reads the login state at each call and brings the chooser buttons into line with it, so calling
// it before a request also refreshes them.
bool CardStatisticsViewController::isUserLogin() {
  bool loggedIn = LoggedInUserIdText().has_value();
  for (const auto& weakButton : {chooseShowTypeButton, pieChartShowTypeButton}) {
    if (auto b = weakButton.lock()) b->setEnabled(loggedIn);
  }
  return loggedIn;
}

// The empty text is not sent by either request method: both return early when own cards are wanted
// and `userid` is not set.
std::string CardStatisticsViewController::getSourceByUserOrSystem() const {
  return isShowMyCard ? userid.value_or("") : "0";
}

void CardStatisticsViewController::getSourceData() {
  // Own cards cannot be asked for without a user id.
  if (isShowMyCard && !userid) return;
  // The window is kept as text and parsed for each request. If the text cannot be read, the window
  // falls back to one ending now, and if that fails too, no request is sent.
  std::optional<TimeUtil::Date> end = TimeUtil::getTargetDate(endDate);
  if (!end) {
    endDate = NowText();
    end = TimeUtil::getTargetDate(endDate);
    if (!end) return;
  }
  int analyType = kAnalyseByDay;
  if (isShowByDay) {
    // 518,400 is 6 times 86,400, so an end of 10 May 12:00 gives a start of 4 May 12:00. The
    // result is stored in the member because wheatherGetNewData later uses it as the end of the
    // earlier window.
    startDate = TimeUtil::getTargetTime(*end - std::chrono::seconds(static_cast<long long>(kStatisticsDayWindowSeconds)));
  } else {
    // By month, an end of 15 July gives a start of 00:00:00 on 1 January.
    startDate = TimeUtil::newDate(6, *end);
    analyType = kAnalyseByMonth;
  }
  auto weak = weakSelf();
  StatisticHttpRequestService().getCardGrowthByUserID(getSourceByUserOrSystem(), analyType, startDate, endDate,
      [weak](const std::string& reply) {
        // The reply may come after the screen has been closed, in which case it is dropped.
        auto self = weak.lock();
        if (!self) return;
        if (auto web = self->contentView.lock()) {
          loadLinePage(reply, *web);
          // Comes after the page has been handed to the web view, so the next swipe is accepted
          // only once this reply has been used.
          self->lineChartLoaded();
        }
      },
      [](const std::string& message) { platform::DebugLog("GetCardGrowth failed: " + message); });
}

// Unlike the growth request this one carries no dates, so swipes and the day or month choice have
// no effect on the pie.
void CardStatisticsViewController::getDataSourceOfPieChart() {
  if (isShowMyCard && !userid) return;
  auto weak = weakSelf();
  StatisticHttpRequestService().getCardPieByUserID(getSourceByUserOrSystem(),
      isShowByBusiness ? kSectionByIndustry : kSectionByRegion,
      [weak](const std::string& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (auto web = self->pieChartWebView.lock()) loadPiePage(reply, *web);
      },
      [](const std::string& message) { platform::DebugLog("GetCardPie failed: " + message); });
}

// Also runs for replies that no swipe asked for, when the recogniser is still attached. Taking it
// off before adding it keeps it attached just once. The first call creates the recogniser, so
// there is no swiping before the first growth reply.
void CardStatisticsViewController::lineChartLoaded() {
  auto web = contentView.lock();
  if (!web) return;
  auto& pan = panGestureRecognizer();
  web->scrollView()->removeGestureRecognizer(pan.get());
  web->scrollView()->addGestureRecognizer(pan);
}

// The chosen index follows the order of the texts: 0 is by day, 1 by month. The same order gives
// the marked entry, so the texts, the mark and the test in the callback must change together.
void CardStatisticsViewController::showTypeList() {
  auto weak = weakSelf();
  StatisticOptionList::Show({"按天显示", "按月显示"}, isShowByDay ? 0 : 1, [weak](int index, const std::string&) {
    auto self = weak.lock();
    if (!self) return;
    self->isShowByDay = index == 0;
    self->isShowByMonth = index != 0;
    if (auto label = self->showTypeLabel.lock()) label->setText(index == 0 ? "  按天显示" : "  按月显示");
    self->startDate.clear();
    // Returns to the present: a window moved by swipes is given up when the display type is
    // chosen.
    self->endDate = NowText();
    self->getSourceData();
  });
}

void CardStatisticsViewController::pieChartChooseOtherType() {
  auto weak = weakSelf();
  StatisticOptionList::Show({"按行业统计", "按地区统计"}, isShowByRegion ? 1 : 0, [weak](int index, const std::string&) {
    auto self = weak.lock();
    if (!self) return;
    // The two flags are written together as opposites. The request reads isShowByBusiness while
    // the list's mark reads isShowByRegion, so setting just one would make them disagree.
    self->isShowByBusiness = index == 0;
    self->isShowByRegion = index != 0;
    if (auto label = self->pieChartInfoLabel.lock()) label->setText(index == 0 ? "  按行业统计" : "  按地区统计");
    self->getDataSourceOfPieChart();
  });
}

// Paints both buttons in one call, so one of them has the shown colour and the other does not. It
// leaves the flags alone; the caller sets those.
void CardStatisticsViewController::setSourceColours(bool myCards) {
  auto mine = myCardButton.lock();
  auto all = sysCardButton.lock();
  if (mine) mine->setBackgroundColor(myCards ? kShownSourceColour : kOtherSourceColour);
  if (all) all->setBackgroundColor(myCards ? kOtherSourceColour : kShownSourceColour);
}

void CardStatisticsViewController::switchMyCardAndSysCard(ui::View* sender) {
  if (!sender) return;
  if (sender->tag() == 1) {
    // A tap on the source already shown ends here and sends no second request.
    if (isShowMyCard) return;
    setSourceColours(true);
    isShowMyCard = isShowDefaultCard = true;
    isShowSysCard = false;
  } else if (sender->tag() == 2) {
    if (isShowSysCard) return;
    setSourceColours(false);
    isShowSysCard = true;
    isShowMyCard = isShowDefaultCard = false;
  } else {
    return;
  }
  // While nobody is logged in only the colours and flags change.
  if (!isUserLogin()) return;
  if (isShowingLineChartView) {
    getSourceData();
  } else {
    getDataSourceOfPieChart();
  }
}

// Works as a toggle: a press while the menu is open closes it. `isPopup` is the only record of
// that, so every way of closing the menu has to clear it.
void CardStatisticsViewController::rightSideMenuButtonPressed() {
  if (isPopup) {
    if (menuPopover) menuPopover->dismissMenuPopover();
    isPopup = false;
    return;
  }
  // The menu is 180 points wide and starts 200 points from the right edge, which leaves a margin
  // of 20: on a screen 320 wide it runs from 120 to 300.
  double width = ui::MainScreenBounds().size.width;
  menuPopover = isShowingLineChartView
                    ? std::make_shared<ui::PopoverMenu>(platform::MakeRect(width - 200, 50, 180, 44),
                                                        std::vector<std::string>{"饼状图"},
                                                        std::vector<std::string>{"bingzhuang"})
                    : std::make_shared<ui::PopoverMenu>(platform::MakeRect(width - 200, 50, 180, 44),
                                                        std::vector<std::string>{"折线图"},
                                                        std::vector<std::string>{"zhexian"});
  // Set before the menu is shown, so that no choice or dismissal can go unreported.
  menuPopover->delegate = weakSelf();
  menuPopover->showInView(view());
  isPopup = true;
}

// The index is not needed, because the menu has a single entry, the chart kind not on screen.
// Choosing it therefore means changing to the other one.
void CardStatisticsViewController::menuPopoverDidSelectMenuItemAtIndex(ui::PopoverMenu& menu, int /*index*/) {
  menu.dismissMenuPopover();
  isPopup = false;
  auto line = LineChartView.lock();
  auto pie = pieChartView.lock();
  if (isShowingLineChartView) {
    if (line) line->setHidden(true);
    if (pie) pie->setHidden(false);
    isShowingLineChartView = false;
    if (isUserLogin()) getDataSourceOfPieChart();
  } else {
    if (line) line->setHidden(false);
    if (pie) pie->setHidden(true);
    isShowingLineChartView = true;
  }
}

// Without this, a menu closed in some other way would leave the flag set, and the next press of
// the bar button would only try to close it again.
void CardStatisticsViewController::menuPopoverDidDismiss(ui::PopoverMenu& /*menu*/) { isPopup = false; }

// The same object is returned each time, so the remove and add calls elsewhere act on one
// recogniser.
const std::shared_ptr<ui::PanGestureRecognizer>& CardStatisticsViewController::panGestureRecognizer() {
  if (!pan_) {
    pan_ = std::make_shared<ui::PanGestureRecognizer>();
    pan_->maximumNumberOfTouches = 1;
    pan_->addTarget(std::static_pointer_cast<CardStatisticsViewController>(shared_from_this()),
                    &CardStatisticsViewController::handlePan);
  }
  return pan_;
}

// Stores the translation at the start and at the end of the drag, both measured in the scroll view
// so that they can be subtracted. The states in between are only logged, and a drag that does not
// reach kEnded leaves the window as it is.
void CardStatisticsViewController::handlePan(ui::GestureRecognizer& recognizer) {
  auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
  auto web = contentView.lock();
  if (!pan || !web) return;
  const ui::View* space = web->scrollView().get();
  switch (recognizer.state()) {
    case ui::GestureState::kBegan:
      panStartPoint = pan->translationInView(space);
      platform::DebugLogf("begin x: %f, y: %f", panStartPoint.x, panStartPoint.y);
      break;
    case ui::GestureState::kEnded:
      panEndedPoint = pan->translationInView(space);
      platform::DebugLogf("ended x: %f, y: %f", panEndedPoint.x, panEndedPoint.y);
      break;
    default:
      break;
  }
  platform::DebugLog("do something");
  if (recognizer.state() == ui::GestureState::kEnded) wheatherGetNewData();
}

void CardStatisticsViewController::wheatherGetNewData() {
  double dx = panEndedPoint.x - panStartPoint.x;
  // Only the horizontal distance counts, and exactly 30 points either way is still too short. A
  // start of 2 and an end of 45 give 43, a move to the earlier window.
  if (dx >= -kSwipeThreshold && dx <= kSwipeThreshold) return;
  // Stops further swipes from moving the window while the request is under way; lineChartLoaded
  // puts the recogniser back.
  if (auto web = contentView.lock(); web && pan_) web->scrollView()->removeGestureRecognizer(pan_.get());
  // By day, a window of 4 to 10 May becomes one ending on 4 May, and getSourceData then works out
  // its start as 28 April. Neighbouring windows share their boundary.
  if (dx > kSwipeThreshold) {
    // Earlier window: it now ends where it started.
    if (auto start = TimeUtil::getTargetDate(startDate)) endDate = TimeUtil::getTargetTime(*start);
  } else if (auto end = TimeUtil::getTargetDate(endDate)) {
    // Later window.
    endDate = isShowByDay ? TimeUtil::getTargetTime(
                                *end + std::chrono::seconds(static_cast<long long>(kStatisticsDayWindowSeconds)))
                          : TimeUtil::newDate(-6, *end);
  }
  // Only `endDate` has been moved so far; this call derives the matching `startDate` before it
  // sends the request.
  getSourceData();
}

}  // namespace app
