// RecognizeResultViewController: the application's result screen for the
// recognition kit. It keeps the recognizeDict it is handed and, once shown,
// shows the card picture and the recognised fields as rows of a
// label and a value; rows can be edited, cleared and added ("添加属性"), a
// group picked, and the card saved: format checks, duplicate test, the
// CardImageFile, required fields, then the t_card row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "app/local/group_picker.h"
#include "app/local/recognized_card_save.h"
#include "kit/recognize_dict.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {

class RecognitionResultTableViewCell : public platform::ui::TableViewCell {
 public:
  RecognitionResultTableViewCell(std::string reuseIdentifier, double width);
  std::string className() const override { return "RecognitionResultTableViewCell"; }
  std::weak_ptr<platform::ui::Label> titleLabel;
  std::weak_ptr<platform::ui::Label> contentLabel;
};

class RecognizeResultViewController : public platform::ui::ViewController,
                                      public kit::cardSDKProtocol,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public platform::ui::AlertViewDelegate {
 public:
  std::string className() const override { return "RecognizeResultViewController"; }

  // From the add-card screen: source 1 and the centre stack, which a save
  // then leaves holding one new card package.
  void setSource(int value) { source = value; }
  void setNavigation(const std::shared_ptr<platform::ui::NavigationController>& nav) { navigation = nav; }

  // Keeps the dictionary; the rows are built from it once the screen is laid
  // out after the kit's push (at once when it already is).
  bool respondsToSetRecognizedData() const override { return true; }
  void setRecognizedData(const kit::recognizeDictRef& dict) override;

  void viewDidLoad() override;
  // The first layout builds the views, filled from `result` when it is set.
  void viewDidLayoutSubviews() override;

  // The save of the bar's save button.
  void saveCardData();
  // The rows as a card, checked and stored the way saveCardData does, without
  // showing anything: the stored row, or the alert's title and message.
  CardSaveOutcome saveRows();
  // YES when name, company and mobile are present; else the alert of the first missing one.
  bool checkCard(const DBCard& card);
  void addProperty();
  void leftSideMenuButtonPressed();

  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(platform::ui::TableView& table,
                                          const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;
  void alertViewClickedButtonAtIndex(platform::ui::AlertView& alert, int index) override;
  void alertViewDidDismissWithButtonIndex(platform::ui::AlertView& alert, int index) override;

  kit::recognizeDictRef result;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  std::vector<DBGroup> groupArray;
  std::optional<std::int64_t> groupId;
  std::string groupTitle = "未分组";
  std::string strName, strTitle, strCompany;
  int source = 0;
  // Held weakly: the stack holds this screen.
  std::weak_ptr<platform::ui::NavigationController> navigation;
  platform::ImageRef image;
  std::vector<std::string> defaultPropertyName;
  std::unique_ptr<DBOperation> db;
  std::shared_ptr<platform::ui::TableView> tableView;
  std::shared_ptr<platform::ui::ScrollView> scrollView;
  std::shared_ptr<platform::ui::PageControl> pageControl;
  std::shared_ptr<ListPicker> groupPicker;

 private:
  std::shared_ptr<RecognizeResultViewController> self();
  void loadRows();
  void buildLayout();
  void showResult();
  void editRow(int row);
  void showAlert(const std::string& title, const std::string& message, const std::string& button, int tag);
  bool laidOut_ = false;
  bool rowsLoaded_ = false;
  std::shared_ptr<platform::ui::ImageView> cardPicture_;
  std::shared_ptr<platform::ui::Label> pageTwoLabels_[3];
};

}  // namespace app
