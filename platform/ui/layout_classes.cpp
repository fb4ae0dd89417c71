// The platform's view classes, properties and control events that layouts
// may name (beside "View" and its properties, which the registry knows).
#include <map>

#include <nlohmann/json.hpp>

#include "platform/foundation/image_named.h"
#include "platform/ui/button.h"
#include "platform/ui/control.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/web_view.h"

namespace platform::ui {

namespace {

using nlohmann::json;

// Numbers and booleans are refused rather than turned into text, so a title of 5 must be written
// "5".
bool Text(const json& v, std::string* out) {
  if (!v.is_string()) return false;
  *out = v.get<std::string>();
  return true;
}

// Fails only on a value that is not a string. The result of ImageNamed is passed on unchecked, so
// a name without an image does not refuse the layout.
bool LayoutImage(const json& v, ImageRef* out) {
  if (!v.is_string()) return false;
  *out = ImageNamed(v.get<std::string>());
  return true;  // a missing image shows nothing, as on the phone
}

// Each setter here parses into a local and calls the label only when that worked, so a bad value
// returns false and leaves the label as it was.
void RegisterLabel() {
  RegisterLayoutClass("Label", [] { return std::make_shared<Label>(); });
  RegisterLayoutProperty<Label>("text", [](Label& l, const json& v, LayoutContext&) {
    std::string s;
    if (!Text(v, &s)) return false;
    l.setText(s);
    return true;
  });
  RegisterLayoutProperty<Label>("font", [](Label& l, const json& v, LayoutContext&) {
    FontRef f;
    if (!LayoutFont(v, &f)) return false;
    l.setFont(f);
    return true;
  });
  RegisterLayoutProperty<Label>("textColor", [](Label& l, const json& v, LayoutContext&) {
    Color c;
    if (!LayoutColor(v, &c)) return false;
    l.setTextColor(c);
    return true;
  });
  RegisterLayoutProperty<Label>("textAlignment", [](Label& l, const json& v, LayoutContext&) {
    TextAlignment a;
    if (!LayoutTextAlignment(v, &a)) return false;
    l.setTextAlignment(a);
    return true;
  });
  RegisterLayoutProperty<Label>("numberOfLines", [](Label& l, const json& v, LayoutContext&) {
    // Whole numbers from 0 up pass; -1 and 2.5 are refused. The type test must come first, because
    // get<int>() throws on a string.
    if (!v.is_number_integer() || v.get<int>() < 0) return false;
    l.setNumberOfLines(v.get<int>());
    return true;
  });
}

// Registers the button names and also what belongs to every Control: the "enabled" and "selected"
// properties and the control events. "Button" and "SystemButton" make the same C++ class, so one
// set of properties serves both.
void RegisterButton() {
  RegisterLayoutClass("Button", [] { return std::make_shared<Button>(); });
  RegisterLayoutClass("SystemButton", [] { return std::make_shared<Button>(Rect{}, ButtonType::kSystem); });
  RegisterLayoutProperty<Button>("title", [](Button& b, const json& v, LayoutContext&) {
    std::string s;
    if (!Text(v, &s)) return false;
    b.setTitle(s, kControlStateNormal);
    return true;
  });
  RegisterLayoutProperty<Button>("titleColor", [](Button& b, const json& v, LayoutContext&) {
    Color c;
    if (!LayoutColor(v, &c)) return false;
    b.setTitleColor(c, kControlStateNormal);
    return true;
  });
  RegisterLayoutProperty<Button>("font", [](Button& b, const json& v, LayoutContext&) {
    FontRef f;
    if (!LayoutFont(v, &f)) return false;
    // The font goes to the title label itself, while title, color and images are set for the
    // normal control state.
    b.titleLabel().setFont(f);
    return true;
  });
  RegisterLayoutProperty<Button>("image", [](Button& b, const json& v, LayoutContext&) {
    ImageRef i;
    if (!LayoutImage(v, &i)) return false;
    b.setImage(i, kControlStateNormal);
    return true;
  });
  RegisterLayoutProperty<Button>("backgroundImage", [](Button& b, const json& v, LayoutContext&) {
    ImageRef i;
    if (!LayoutImage(v, &i)) return false;
    b.setBackgroundImage(i, kControlStateNormal);
    return true;
  });
  // Registered for Control, not Button, so that other controls can take "enabled" and "selected"
  // too.
  RegisterLayoutProperty<Control>("enabled", [](Control& c, const json& v, LayoutContext&) {
    if (!v.is_boolean()) return false;
    c.setEnabled(v.get<bool>());
    return true;
  });
  RegisterLayoutProperty<Control>("selected", [](Control& c, const json& v, LayoutContext&) {
    if (!v.is_boolean()) return false;
    c.setSelected(v.get<bool>());
    return true;
  });
  // The event names an entry of a node's "actions" may use, with the control event each stands
  // for.
  static const std::map<std::string, unsigned> kEvents = {
      {"touchDown", kControlEventTouchDown},           {"touchUpInside", kControlEventTouchUpInside},
      {"touchUpOutside", kControlEventTouchUpOutside}, {"valueChanged", kControlEventValueChanged},
      {"editingChanged", kControlEventEditingChanged}, {"editingDidBegin", kControlEventEditingDidBegin},
      {"editingDidEnd", kControlEventEditingDidEnd},   {"editingDidEndOnExit", kControlEventEditingDidEndOnExit},
  };
  for (const auto& [name, events] : kEvents) {
    // A lambda cannot capture a structured binding before C++20, so the value is copied into a
    // plain variable first.
    unsigned e = events;
    RegisterLayoutEvent(name, [e](View& view, std::function<void(View*)> action) {
      // A view that is not a Control makes the connector return false, and the layout builder then
      // refuses the layout. Only the class is tested, not whether this control ever raises the
      // event.
      auto* control = dynamic_cast<Control*>(&view);
      if (!control) return false;
      // The closure keeps its own copy of the action, so it does not depend on the binding table
      // it came from. The control is passed on as the View* sender.
      control->addAction([action](Control& sender) { action(&sender); }, e);
      return true;
    });
  }
}

void RegisterImageView() {
  RegisterLayoutClass("ImageView", [] { return std::make_shared<ImageView>(); });
  RegisterLayoutProperty<ImageView>("image", [](ImageView& iv, const json& v, LayoutContext&) {
    ImageRef i;
    if (!LayoutImage(v, &i)) return false;
    iv.setImage(i);
    return true;
  });
}

}  // namespace

// {"size": 17} (system), {"size": 17, "bold": true}, {"name": "Helvetica-Bold", "size": 14}.
bool LayoutFont(const json& v, FontRef* out) {
  // "size" is required even with a name. It must be above 0 and at most 500: 500 passes, 0 and 501
  // do not.
  if (!v.is_object() || !v.contains("size") || !v["size"].is_number()) return false;
  double size = v["size"].get<double>();
  if (size <= 0 || size > 500) return false;
  // A name takes precedence: with {"name": "Helvetica-Bold", "size": 14, "bold": false} the "bold"
  // key is not read.
  if (v.contains("name")) {
    if (!v["name"].is_string()) return false;
    *out = Font::Named(v["name"].get<std::string>(), size);
  } else {
    *out = v.value("bold", false) ? Font::BoldSystemFont(size) : Font::SystemFont(size);
  }
  // A font that could not be made counts as a bad value. By then *out has been overwritten with
  // null, which is why the setters pass a local and not the view's own font.
  return *out != nullptr;
}

// Names match exactly, so "Left" is refused. *out is written only on success, so a caller may pass
// a view's field directly.
bool LayoutTextAlignment(const json& v, TextAlignment* out) {
  static const std::map<std::string, TextAlignment> kNames = {
      {"left", TextAlignment::kLeft}, {"center", TextAlignment::kCenter}, {"right", TextAlignment::kRight},
      {"justified", TextAlignment::kJustified}, {"natural", TextAlignment::kNatural}};
  if (!v.is_string() || !kNames.count(v.get<std::string>())) return false;
  *out = kNames.at(v.get<std::string>());
  return true;
}

void RegisterPlatformLayoutClasses() {
  // Every layout load calls this function, but the work is done once. A second run would put
  // another copy of each property setter at the front of its list.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterLabel();
  RegisterButton();
  RegisterImageView();
  RegisterWebViewLayoutClass();
  RegisterInputLayoutClasses();
}

}  // namespace platform::ui
