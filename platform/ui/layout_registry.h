// Layouts: view trees described in layouts/NAME.json of a bundle (the main
// bundle's resources/layouts/, the kit's resources/resource.bundle/layouts/),
// made into views and connected to their owner.
//
//   {"objects": [
//     {"class": "View", "outlet": "view", "frame": [0, 0, 320, 568],
//      "backgroundColor": "#ffffff",
//      "subviews": [
//        {"class": "Button", "frame": [10, 10, 60, 30], "outlet": "shutter",
//         "actions": [{"event": "touchUpInside", "selector": "takePhoto:"}]},
//        {"class": "TableView", "dataSource": "owner", "delegate": "owner"}]}]}
//
// Each node names a `class` (one registered here: "View" and whatever the
// platform and the application register), a `frame` [x, y, w, h], other
// properties by name, `subviews`, and optionally an `outlet` of the owner or
// a `rootOutlet` of the first top-level object (cells made from a layout are
// their own first object), and `actions`: an event, a selector, and a target
// of "owner" (the default) or "root". Outlets and selectors must be in the
// binding table of their target (layout_owner.h); the owner's outlets not
// marked optional must appear. Once everything is connected, every object
// that is a LayoutAwakening hears awakeFromNib, in the order they were made.
//
// A missing file, invalid JSON, an unknown class, property, outlet or action,
// or a value of the wrong kind gives one debug line naming the file and the
// JSON path, and no objects; the owner is left untouched.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/bundle.h"
#include "platform/foundation/font.h"
#include "platform/foundation/text_layout.h"
#include "platform/ui/layout_owner.h"
#include "platform/ui/view.h"

namespace platform::ui {

// What a property setter may use besides the value: the owner and the first
// top-level object (for "dataSource": "owner" and the like).
struct LayoutContext {
  LayoutOwner* owner = nullptr;
  View* root = nullptr;
  // The object a target text names ("owner" or "root"); nullptr for others.
  void* target(const std::string& name) const;
};

enum class PropertyResult { kApplied, kBadValue, kNotThisClass };

using LayoutViewFactory = std::function<ViewRef()>;
using LayoutPropertySetter = std::function<PropertyResult(View& view, const nlohmann::json& value, LayoutContext& ctx)>;
// Connects `action` to `view` for one event; false when the view cannot send it.
using LayoutEventConnector = std::function<bool(View& view, std::function<void(View* sender)> action)>;

// Registers a class name a layout may use (replacing an earlier one).
void RegisterLayoutClass(const std::string& name, LayoutViewFactory factory);
// Registers a property for views of class T (and its subclasses).
template <class T>
void RegisterLayoutProperty(const std::string& name, std::function<bool(T&, const nlohmann::json&, LayoutContext&)> set);
void RegisterLayoutPropertySetter(const std::string& name, LayoutPropertySetter setter);
// Registers an event name for "actions" ("touchUpInside"...).
void RegisterLayoutEvent(const std::string& name, LayoutEventConnector connector);

// Loads layouts/`name`.json from `bundle` (nullptr: the main bundle) and
// connects it to `owner` (may be null) with `extra` bindings added to the
// owner's. Returns the top-level objects in order; none on failure.
std::vector<ViewRef> LoadLayout(const std::string& name, const std::shared_ptr<Bundle>& bundle, LayoutOwner* owner,
                                LayoutBinding extra = {});
// The same from JSON text; `file` names it in debug lines.
std::vector<ViewRef> LoadLayoutText(const std::string& text, const std::string& file, LayoutOwner* owner,
                                    LayoutBinding extra = {});

// Registers the platform's own classes (Label, Button, SystemButton,
// ImageView), their properties (text, font {"size", "bold"} or {"name",
// "size"}, textColor, textAlignment, numberOfLines, title, titleColor, image,
// backgroundImage by name, enabled, selected) and the control events
// ("touchUpInside", "valueChanged"...). Loading a layout does it first.
void RegisterPlatformLayoutClasses();
// The lists and inputs: ScrollView, TableView, GroupedTableView, TextField,
// TextView and SearchBar with their properties, among them "dataSource" and
// "delegate" naming "owner" or "root" (called by the above).
void RegisterInputLayoutClasses();

// Reads a frame [x, y, w, h] or colour ("#rrggbb", "#rrggbbaa" or
// [r, g, b, a] in 0..1); false for other values.
bool LayoutFrame(const nlohmann::json& value, Rect* out);
bool LayoutColor(const nlohmann::json& value, Color* out);
// Reads a font {"size": 17} (system), {"size": 17, "bold": true} or
// {"name": "Helvetica-Bold", "size": 14}, and an alignment "left", "center",
// "right", "justified" or "natural".
bool LayoutFont(const nlohmann::json& value, FontRef* out);
bool LayoutTextAlignment(const nlohmann::json& value, TextAlignment* out);

template <class T>
void RegisterLayoutProperty(const std::string& name, std::function<bool(T&, const nlohmann::json&, LayoutContext&)> set) {
  RegisterLayoutPropertySetter(name, [set](View& view, const nlohmann::json& value, LayoutContext& ctx) {
    T* typed = dynamic_cast<T*>(&view);
    if (!typed) return PropertyResult::kNotThisClass;
    return set(*typed, value, ctx) ? PropertyResult::kApplied : PropertyResult::kBadValue;
  });
}

}  // namespace platform::ui
