/*
 * Builds a modal picker from layers in a window of its own: a full-screen control that catches
 * outside taps lies beneath a box holding the list. A tapped row travels from the list's callback
 * to the picker's, then into the closing fade. The picker holds a reference to itself from being
 * shown until that fade completes, while its callbacks refer to it weakly. Callers set their own
 * callback on the returned picker, when it is already on screen.
 */
#include "app/local/custom_option_view.h"

#include "platform/ui/control.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {
constexpr const char* kCellIdentifier = "OptionTableViewCellIdentifier";
constexpr double kFadeSeconds = 0.2;
}  // namespace

std::shared_ptr<OptionTableView> OptionTableView::Make(const platform::Rect& frame, ui::TableViewStyle style,
                                                       std::vector<std::string> params, int selectedIndex) {
  auto list = std::make_shared<OptionTableView>(frame, style);
  list->cellArr = std::move(params);
  list->selectedIndex = selectedIndex;
  list->dataSource = list;
  list->setDelegate(list);
  return list;
}

int OptionTableView::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(cellArr.size());
}

ui::TableViewCellRef OptionTableView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                     const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, kCellIdentifier);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::kNone;
  const size_t row = static_cast<size_t>(indexPath.row);
  cell->textLabel()->setText(row < cellArr.size() ? cellArr[row] : "");
  // A reused cell keeps its old accessory, so kNone has to be set as well. A selectedIndex of -1
  // matches no row.
  cell->setAccessoryType(indexPath.row == selectedIndex ? ui::TableViewCellAccessoryType::kCheckmark
                                                        : ui::TableViewCellAccessoryType::kNone);
  return cell;
}

void OptionTableView::tableViewDidSelectRowAtIndexPath(ui::TableView& /*table*/, const ui::IndexPath& indexPath) {
  const size_t row = static_cast<size_t>(indexPath.row);
  if (didSelectedBlock && row < cellArr.size()) didSelectedBlock(indexPath, cellArr[row], tag());
}

// Three entries give 132 and four give 176; from five on the height stays at 5 * 44 = 220.
double CustomOptionView::ListHeight(size_t count) { return count < 5 ? 44.0 * static_cast<double>(count) : 220; }

std::shared_ptr<CustomOptionView> CustomOptionView::initWithParams(const std::vector<std::string>& params,
                                                                   int defaultSelectIndex) {
  auto picker = std::make_shared<CustomOptionView>();
  const platform::Rect screen = ui::MainScreenBounds();
  const double W = screen.size.width, L = ListHeight(params.size());
  picker->window = std::make_shared<ui::Window>(screen);
  picker->window->setBackgroundColor(platform::MakeColor(0, 0, 0, 0.7));

  // Centred on the screen: with W = 320 and three entries (L = 132) on a height of 480, the box is
  // 310 by 142 at (5, 169).
  auto box = std::make_shared<ui::View>(platform::MakeRect((W - (W - 10)) / 2, (screen.size.height - (L + 10)) / 2,
                                                           W - 10, L + 10));
  box->setBackgroundColor(platform::ClearColor());
  box->layer().setCornerRadius(5);
  box->layer().setBorderWidth(0.5);
  box->layer().setBorderColor(platform::WhiteColor());
  box->layer().shadowColor = platform::BlackColor();
  box->layer().shadowOffset = platform::MakeSize(5, 5);
  box->layer().shadowRadius = 5;
  box->layer().shadowOpacity = 0.5;
  box->layer().shadowPath = box->bounds();
  auto inner = std::make_shared<ui::View>(platform::MakeRect(5, 5, W - 20, L));
  inner->setBackgroundColor(platform::WhiteColor());
  inner->layer().setCornerRadius(5);
  // Clipping is set on the inner view because on the box it would cut off the shadow, which is
  // drawn outside the bounds.
  inner->setClipsToBounds(true);
  box->addSubview(inner);

  std::weak_ptr<CustomOptionView> weak = picker;
  picker->list = OptionTableView::Make(platform::MakeRect(0, 0, W - 20, L), ui::TableViewStyle::kPlain, params,
                                       defaultSelectIndex);
  picker->list->didSelectIndexPath([weak](const ui::IndexPath& indexPath, const std::string& text, int tag) {
    auto me = weak.lock();
    // Taps on the list during the fade-out report nothing.
    if (!me || me->closing_) return;
    if (me->didSelectedBlock) me->didSelectedBlock(indexPath, text, tag);
    me->removeCurrentWindow();
  });
  inner->addSubview(picker->list);

  auto catcher = std::make_shared<ui::Control>(screen);
  catcher->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->removeCurrentWindow();
  }, ui::kControlEventTouchUpInside);
  // Later subviews lie on top, so the box must come second; the other way round the catcher would
  // take the taps meant for the list.
  picker->window->addSubview(catcher);
  picker->window->addSubview(box);

  picker->window->setAlpha(0);
  picker->window->makeKeyAndVisible();
  picker->list->layoutIfNeeded();
  auto window = picker->window;
  ui::View::animate(kFadeSeconds, [window] { window->setAlpha(1); });
  // This cycle is broken only in the completion of removeCurrentWindow, so any new way of closing
  // the picker has to go through it.
  picker->keepAlive_ = picker;
  return picker;
}

void CustomOptionView::removeCurrentWindow() {
  if (closing_ || !window) return;
  closing_ = true;
  // Held by the completion so that the picker outlives the reset of keepAlive_, which may be the
  // last other reference.
  auto self = shared_from_this();
  auto fading = window;
  ui::View::animate(kFadeSeconds, [fading] { fading->setAlpha(0); }, [self](bool) {
    if (self->window) self->window->setHidden(true);
    self->window.reset();
    self->list.reset();
    self->keepAlive_.reset();
  });
}

}  // namespace app
