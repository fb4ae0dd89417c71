// CardStatisticsViewController: how many cards the card service holds, as a
// line chart of card growth over a date window (by day or by month) and a
// pie chart by industry or region, for the user's own cards or all cards.
//
// The view comes from the layout "CardStatisticsViewController". The charts
// are pages built by chart_pages.h in two web views. While nobody is logged
// in the screen offers the pop-up login and sends nothing; the source
// buttons then change only their colours and flags.
//
// The date window: by day it ends at `endDate` and starts 518,400 s (six
// days) earlier; by month it starts at 00:00:00 on the first day of the
// month six months before `endDate`. A horizontal swipe of more than 30
// points on the line chart moves it (right: earlier; left: later), once per
// loaded page.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/geometry.h"
#include "platform/ui/button.h"
#include "platform/ui/gesture.h"
#include "platform/ui/label.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/web_view.h"

namespace app {

class StatisticOptionList;

// The window of one day count: 518,400 seconds.
inline constexpr double kStatisticsDayWindowSeconds = 518400;

class CardStatisticsViewController : public platform::ui::ViewController,
                                     public platform::ui::PopoverMenuDelegate,
                                     public platform::ui::WebViewDelegate {
 public:
  // The screen from the main bundle's layout `nibName` ("CardStatisticsViewController";
  // `bundle` nullptr: the main bundle), with the state at creation and its bar.
  CardStatisticsViewController(std::string nibName, std::shared_ptr<platform::Bundle> bundle);
  std::string className() const override { return "CardStatisticsViewController"; }

  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;
  void viewDidLoad() override;
  // Logged in: takes the user id and asks for the growth chart. Otherwise
  // the login prompt, whose pop-up brings the screen back (and so here).
  void viewDidAppear(bool animated) override;

  // True when a user is logged in; enables the two chooser buttons when
  // true and disables them when false. Shows nothing.
  bool isUserLogin();
  // The user id a request carries: `userid` for the user's own cards, "0"
  // for all cards.
  std::string getSourceByUserOrSystem() const;
  // The growth request over the window recomputed from `endDate`.
  void getSourceData();
  // The pie request, by industry or by region.
  void getDataSourceOfPieChart();

  // Layout actions.
  void showTypeList();
  void pieChartChooseOtherType();
  void switchMyCardAndSysCard(platform::ui::View* sender);

  // The chart-kind menu of the right bar button.
  void rightSideMenuButtonPressed();
  void menuPopoverDidSelectMenuItemAtIndex(platform::ui::PopoverMenu& menu, int index) override;
  void menuPopoverDidDismiss(platform::ui::PopoverMenu& menu) override;

  // The swipe on the line chart.
  void handlePan(platform::ui::GestureRecognizer& recognizer);
  void wheatherGetNewData();
  // The swipe recogniser, made on first use.
  const std::shared_ptr<platform::ui::PanGestureRecognizer>& panGestureRecognizer();

  // ---- State ----
  bool isShowingLineChartView = true;
  bool isShowByDay = true;
  bool isShowByMonth = false;
  bool isShowByBusiness = true;
  bool isShowByRegion = false;
  bool isShowMyCard = true;
  bool isShowSysCard = false;
  bool isShowDefaultCard = true;  // follows isShowMyCard; never read
  std::string startDate;
  std::string endDate;  // the time of creation at first
  std::optional<std::string> userid;
  platform::Point panStartPoint;
  platform::Point panEndedPoint;
  std::shared_ptr<platform::ui::PopoverMenu> menuPopover;
  bool isPopup = false;

  // ---- Outlets ----
  std::weak_ptr<platform::ui::Button> chooseShowTypeButton;
  std::weak_ptr<platform::ui::Label> showTypeLabel;
  std::weak_ptr<platform::ui::Button> myCardButton;
  std::weak_ptr<platform::ui::Button> sysCardButton;
  std::weak_ptr<platform::ui::WebView> contentView;
  std::weak_ptr<platform::ui::View> LineChartView;
  std::weak_ptr<platform::ui::View> pieChartView;
  std::weak_ptr<platform::ui::Label> pieChartInfoLabel;
  std::weak_ptr<platform::ui::WebView> pieChartWebView;
  std::weak_ptr<platform::ui::Button> pieChartShowTypeButton;

 private:
  void setupMenuBarButtonItems();
  void setSourceColours(bool myCards);
  void lineChartLoaded();
  void showOptions(std::vector<std::string> texts, int marked, std::function<void(int)> chosen);
  std::weak_ptr<CardStatisticsViewController> weakSelf();

  std::shared_ptr<platform::ui::PanGestureRecognizer> pan_;
};

}  // namespace app
