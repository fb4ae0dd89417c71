// Table cells: a content view with a text label, a detail label (by style)
// and an image view; an accessory on the right (none, disclosure indicator,
// check mark, or any view); a selection background shown while highlighted
// or selected (unless the selection style is none); and the delete button a
// swipe shows on an editable row.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/view.h"

namespace platform::ui {

enum class TableViewCellStyle { kDefault, kValue1, kValue2, kSubtitle };
enum class TableViewCellAccessoryType { kNone, kDisclosureIndicator, kDetailDisclosureButton, kCheckmark };
enum class TableViewCellSelectionStyle { kNone, kBlue, kGray, kDefault };

class TableViewCell : public View {
 public:
  // The accessory's width and the gap to the content's right edge.
  static constexpr double kAccessoryWidth = 20, kAccessoryMargin = 10;

  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::kDefault, std::string reuseIdentifier = "");
  std::string className() const override { return "TableViewCell"; }

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }

  // Subviews go into the content view; it clips to its bounds.
  const ViewRef& contentView() const { return contentView_; }
  const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
  // nullptr for the default style.
  const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // A view shown instead of the accessory type's (nullptr: the type's).
  const ViewRef& accessoryView() const { return accessoryView_; }
  void setAccessoryView(ViewRef view);
  TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::kBlue;

  bool isHighlighted() const { return highlighted_; }
  bool isSelected() const { return selected_; }
  // Subclasses may override these and call them.
  virtual void setHighlighted(bool highlighted, bool animated);
  virtual void setSelected(bool selected, bool animated);
  void layoutSubviews() override;
  void didMoveToSuperview() override;
  ViewRef hitTest(const Point& point, const Event* event) override;
  // Called when the table hands the cell out again.
  virtual void prepareForReuse();

  // The delete button a swipe shows ("删除" or "Delete"), nullptr while hidden.
  const std::shared_ptr<Button>& deleteButton() const { return deleteButton_; }
  bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }
  // Called by the table: shows or hides the delete button; `onDelete` runs on its tap.
  void showDeleteConfirmation(std::function<void()> onDelete);
  void hideDeleteConfirmation();
  // The title of the delete button for the user's first preferred language.
  static std::string DeleteButtonTitle();

  std::string displayedText() const override { return ""; }
  bool isShownSelected() const override { return selected_; }

 private:
  void updateSelectionBackground();
  void attachParts();

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  ViewRef contentView_;
  ViewRef selectionBackground_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::kNone;
  ViewRef accessoryView_;
  ViewRef typeAccessory_;  // drawn for the accessory type
  std::shared_ptr<Button> deleteButton_;
  bool highlighted_ = false;
  bool selected_ = false;
};

using TableViewCellRef = std::shared_ptr<TableViewCell>;

}  // namespace platform::ui
