// The option picker: CustomOptionView opens a window of its own over the
// whole screen, dims it, and shows a white rounded box holding an
// OptionTableView of the texts; the default entry carries a check mark.
// Choosing an entry reports it and closes the picker (0.2 s fade); a tap
// outside the box closes it without a choice.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/table_view.h"
#include "platform/ui/window.h"

namespace app {

// The chosen row, its text and the list's tag (0: nothing sets it).
using OptionSelected = std::function<void(const platform::ui::IndexPath& indexPath, const std::string& text, int tag)>;

class OptionTableView : public platform::ui::TableView,
                        public platform::ui::TableViewDataSource,
                        public platform::ui::TableViewDelegate {
 public:
  // A list of `params` with row `selectedIndex` checked (none outside the
  // rows), its own data source and delegate.
  static std::shared_ptr<OptionTableView> Make(const platform::Rect& frame, platform::ui::TableViewStyle style,
                                               std::vector<std::string> params, int selectedIndex);
  OptionTableView(const platform::Rect& frame, platform::ui::TableViewStyle style)
      : platform::ui::TableView(frame, style) {}
  std::string className() const override { return "OptionTableView"; }

  void didSelectIndexPath(OptionSelected block) { didSelectedBlock = std::move(block); }

  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;

  std::vector<std::string> cellArr;
  int selectedIndex = -1;
  OptionSelected didSelectedBlock;
};

class CustomOptionView : public std::enable_shared_from_this<CustomOptionView> {
 public:
  // Builds and shows the picker. It lives until its window has gone; the
  // caller need not keep it.
  static std::shared_ptr<CustomOptionView> initWithParams(const std::vector<std::string>& params, int defaultSelectIndex);

  void didSelectIndexPath(OptionSelected block) { didSelectedBlock = std::move(block); }
  // Fades the window out over 0.2 s, then drops it (and with it the picker).
  void removeCurrentWindow();

  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<OptionTableView> list;
  OptionSelected didSelectedBlock;

  // The list's height for n entries: 44 a row below five, else 220.
  static double ListHeight(size_t count);

 private:
  std::shared_ptr<CustomOptionView> keepAlive_;  // until the window has gone
  bool closing_ = false;
};

}  // namespace app
