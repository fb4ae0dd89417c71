// selectcategoryViewController: the list screen for choosing an item
// category by its title. Move use: the chosen title goes to `delegate`
// (getSelectItem) and the picker pops itself. Add use: an item edit screen
// for a new item of the chosen category goes to `addnewItemDelegate`
// (itemEdit), which pushes it and dismisses the picker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/cardmodel/card_edit_protocols.h"
#include "kit/common_ui_base_view_controller.h"
#include "platform/ui/table_view.h"

namespace kit {

class selectcategoryViewController : public commonUIBaseViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
 public:
  selectcategoryViewController() = default;
  std::string className() const override { return "selectcategoryViewController"; }

  const std::vector<std::string>& categoryList() const { return categoryList_; }
  void setCategoryList(std::vector<std::string> list) { categoryList_ = std::move(list); }
  int currentSelectIndex() const { return currentSelectIndex_; }
  void setCurrentSelectIndex(int index) { currentSelectIndex_ = index; }
  // The move use: the delegate and the bar title.
  void setDelegateAndTitle(std::weak_ptr<getSelectItem> delegate, const std::string& title);
  // The add use: the delegate and the bar title "Add".
  void setAddnewItemDelegate(std::weak_ptr<itemEdit> delegate);
  std::shared_ptr<getSelectItem> delegate() const { return delegate_.lock(); }
  std::shared_ptr<itemEdit> addnewItemDelegate() const { return addnewItemDelegate_.lock(); }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

  void viewDidLoad() override;
  // The bar's left button.
  void back();

  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

 private:
  std::vector<std::string> categoryList_;
  std::weak_ptr<getSelectItem> delegate_;
  std::weak_ptr<itemEdit> addnewItemDelegate_;
  int currentSelectIndex_ = -1;
  std::shared_ptr<platform::ui::TableView> tableView_;
};

}  // namespace kit
