/*
 * Adds the table, navigation bar and share-list cell to the names a layout can use, together with
 * the table's row height, data source and delegate. Register holds the entries and
 * RegisterTableLayoutClasses runs it a single time per process. TargetAs turns the words "owner"
 * and "root" into the live object that the table is to be wired to.
 */
#include "app/local/table_layout_classes.h"

#include <mutex>

#include "app/local/card_share_list_cell.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {
namespace ui = platform::ui;
using nlohmann::json;

namespace {

// The layout target as a shared object of type T: the owner when it is a
// screen, the root when it is a view; nullptr otherwise.
template <class T>
std::shared_ptr<T> TargetAs(const json& value, ui::LayoutContext& ctx) {
  if (!value.is_string()) return nullptr;
  const std::string name = value.get<std::string>();
  if (name == "owner" && ctx.owner != nullptr) {
    // The owner is reached through ViewController because shared_from_this is called on the
    // screen; the second cast then gives nullptr when that screen is not a T.
    if (auto* screen = dynamic_cast<ui::ViewController*>(ctx.owner)) {
      return std::dynamic_pointer_cast<T>(screen->shared_from_this());
    }
  }
  if (name == "root" && ctx.root != nullptr) return std::dynamic_pointer_cast<T>(ctx.root->shared_from_this());
  return nullptr;
}

void Register() {
  ui::RegisterLayoutClass("TableView", [] { return std::make_shared<ui::TableView>(); });
  ui::RegisterLayoutProperty<ui::TableView>("rowHeight", [](ui::TableView& t, const json& v, ui::LayoutContext&) {
    // Zero is accepted. A negative or non-numeric value is refused and the table keeps its height.
    if (!v.is_number() || v.get<double>() < 0) return false;
    t.rowHeight = v.get<double>();
    return true;
  });
  ui::RegisterLayoutProperty<ui::TableView>("dataSource", [](ui::TableView& t, const json& v, ui::LayoutContext& ctx) {
    auto source = TargetAs<ui::TableViewDataSource>(v, ctx);
    if (source == nullptr) return false;
    t.dataSource = source;
    return true;
  });
  ui::RegisterLayoutProperty<ui::TableView>("delegate", [](ui::TableView& t, const json& v, ui::LayoutContext& ctx) {
    auto delegate = TargetAs<ui::TableViewDelegate>(v, ctx);
    if (delegate == nullptr) return false;
    t.setDelegate(delegate);
    return true;
  });
  ui::RegisterLayoutClass("NavigationBar", [] { return std::make_shared<ui::NavigationBar>(); });
  ui::RegisterLayoutClass("CardShareListCell", [] { return std::make_shared<CardShareListCell>(); });
}

}  // namespace

void RegisterTableLayoutClasses() {
  static std::once_flag once;
  // Threads that arrive together wait here until the first has finished registering.
  std::call_once(once, Register);
}

}  // namespace app
