/*
 * Connects the layout-built row to its named views and builds the other row kind by hand. In both,
 * the cell's fields are weak pointers, so a view lives only as long as something else, such as the
 * content view, holds it. RegisterCardListCellClass has to run before a table loads the layout
 * that names the class.
 */
#include "app/service/card_list_cell.h"

#include <cmath>
#include <mutex>

#include "platform/foundation/font.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

void CardListCell::describeLayoutBindings(ui::LayoutBinding& binding) {
  binding.outlet("nameLabel", &nameLabel);
  binding.outlet("companyLabel", &companyLabel);
  binding.outlet("createTimeLabel", &createTimeLabel);
  binding.outlet("closeValueLabel", &closeValueLabel);
  binding.outlet("cardImage", &cardImage);
}

void RegisterCardListCellClass() {
  static std::once_flag once;
  std::call_once(once, [] { ui::RegisterLayoutClass("CardListCell", [] { return std::make_shared<CardListCell>(); }); });
}

namespace {

// The returned pointer may be kept weakly, since the label has already been added to the content
// view.
std::shared_ptr<ui::Label> AddLabel(ui::View& content, const platform::Rect& frame, const char* font, double size) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(platform::Font::Named(font, size));
  content.addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<CardListTableViewCell> CardListTableViewCell::Make(ui::TableViewCellStyle style,
                                                                   const std::string& reuseIdentifier) {
  auto cell = std::make_shared<CardListTableViewCell>(style, reuseIdentifier);
  // At a width of 375 the title and company lines are 250 wide and run from 70 to 320, which
  // leaves 55 points free on the right.
  const double W = std::floor(ui::MainScreenBounds().size.width);
  ui::View& content = *cell->contentView();
  auto logo = std::make_shared<ui::ImageView>(platform::MakeRect(10, 20, 50, 35));
  content.addSubview(logo);
  cell->logoImageView = logo;
  cell->nameLabel = AddLabel(content, platform::MakeRect(70, 5, 80, 30), "Helvetica-BoldOblique", 16);
  cell->titleLabel = AddLabel(content, platform::MakeRect(70, 35, W - 125, 20), "Helvetica", 12);
  cell->companyLabel = AddLabel(content, platform::MakeRect(70, 55, W - 125, 20), "Helvetica", 12);
  return cell;
}

}  // namespace app
