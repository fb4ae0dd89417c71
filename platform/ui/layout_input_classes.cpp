// The lists and text inputs that layouts may name, with their properties.
#include <map>

#include <nlohmann/json.hpp>

#include "platform/ui/layout_registry.h"
#include "platform/ui/search_bar.h"
#include "platform/ui/table_view.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_view.h"
#include "platform/ui/view_controller.h"

namespace platform::ui {

namespace {

using nlohmann::json;

// The object "owner" or "root" names, as a T (nullptr when it is none, is
// not a T, or is not held by a shared pointer).
template <class T>
std::shared_ptr<T> TargetAs(const json& v, LayoutContext& ctx) {
  // Anything but the strings "owner" and "root" gives nullptr, which the delegate and data source
  // setters report as a bad value.
  if (!v.is_string()) return nullptr;
  std::string name = v.get<std::string>();
  if (name == "owner") {
    // The owner may be a controller or a view, and the cast finds out which.
    // weak_from_this().lock() gives nullptr for an object no shared pointer holds, where
    // shared_from_this() would throw.
    if (auto* controller = dynamic_cast<ViewController*>(ctx.owner)) {
      // The result points at the T part but shares ownership of the whole controller. It is
      // nullptr when the controller does not implement T.
      return std::dynamic_pointer_cast<T>(controller->weak_from_this().lock());
    }
    if (auto* view = dynamic_cast<View*>(ctx.owner)) return std::dynamic_pointer_cast<T>(view->weak_from_this().lock());
    return nullptr;
  }
  // The root is the layout's first top-level view. The builder makes all views before it sets any
  // property, so a node deep in the tree can already name it.
  if (name == "root" && ctx.root) return std::dynamic_pointer_cast<T>(ctx.root->weak_from_this().lock());
  return nullptr;
}

// Looks a string up in a table of enum names. An unknown name or a value that is not a string
// returns false and leaves *out alone, so the setters can pass the address of a view's field.
template <class E>
bool Named(const json& v, const std::map<std::string, E>& names, E* out) {
  if (!v.is_string() || !names.count(v.get<std::string>())) return false;
  *out = names.at(v.get<std::string>());
  return true;
}

// Takes only JSON true and false; 1 and "true" are refused, and *out then keeps its value.
bool Flag(const json& v, bool* out) {
  if (!v.is_boolean()) return false;
  *out = v.get<bool>();
  return true;
}

bool InputText(const json& v, std::string* out) {
  if (!v.is_string()) return false;
  *out = v.get<std::string>();
  return true;
}

// Registers a property that is a plain public bool of T. The pointer to member says which field to
// write, and no setter of the view runs, so a flag whose change must have an effect at once needs
// a property of its own, as "scrollEnabled" has.
template <class T>
void RegisterFlag(const std::string& name, bool T::*member) {
  RegisterLayoutProperty<T>(name, [member](T& view, const json& v, LayoutContext&) { return Flag(v, &(view.*member)); });
}

// Both table names make a TableView and differ only in the style given to the constructor, so the
// properties below serve both.
void RegisterTables() {
  RegisterLayoutClass("TableView", [] { return std::make_shared<TableView>(); });
  RegisterLayoutClass("GroupedTableView", [] { return std::make_shared<TableView>(Rect{}, TableViewStyle::kGrouped); });
  RegisterLayoutProperty<TableView>("dataSource", [](TableView& t, const json& v, LayoutContext& ctx) {
    // The result is assigned even when it is nullptr; the false returned then tells the builder
    // that the value was bad. The other delegate setters in these functions work the same way.
    auto source = TargetAs<TableViewDataSource>(v, ctx);
    t.dataSource = source;
    return source != nullptr;
  });
  RegisterLayoutProperty<TableView>("delegate", [](TableView& t, const json& v, LayoutContext& ctx) {
    auto d = TargetAs<TableViewDelegate>(v, ctx);
    t.setDelegate(d);
    return d != nullptr;
  });
  RegisterLayoutProperty<TableView>("rowHeight", [](TableView& t, const json& v, LayoutContext&) {
    // Above 0 and up to 10000: 44 and 10000 pass, 0 and 10001 do not.
    if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > 10000) return false;
    t.rowHeight = v.get<double>();
    return true;
  });
  RegisterLayoutProperty<TableView>("separatorStyle", [](TableView& t, const json& v, LayoutContext&) {
    static const std::map<std::string, TableViewCellSeparatorStyle> kNames = {
        {"none", TableViewCellSeparatorStyle::kNone}, {"singleLine", TableViewCellSeparatorStyle::kSingleLine}};
    // Writes straight into the table's field, which keeps its old style when the name is unknown.
    return Named(v, kNames, &t.separatorStyle);
  });
}

void RegisterTextViews() {
  RegisterLayoutClass("TextView", [] { return std::make_shared<TextView>(); });
  RegisterLayoutProperty<TextView>("delegate", [](TextView& t, const json& v, LayoutContext& ctx) {
    auto d = TargetAs<TextViewDelegate>(v, ctx);
    t.setDelegate(d);
    return d != nullptr;
  });
  RegisterLayoutProperty<TextView>("text", [](TextView& t, const json& v, LayoutContext&) {
    std::string s;
    if (!InputText(v, &s)) return false;
    t.setText(s);
    return true;
  });
  RegisterLayoutProperty<TextView>("font", [](TextView& t, const json& v, LayoutContext&) {
    FontRef f;
    if (!LayoutFont(v, &f)) return false;
    t.setFont(f);
    return true;
  });
  RegisterLayoutProperty<TextView>("textColor", [](TextView& t, const json& v, LayoutContext&) {
    // LayoutColor writes its result only on success, so the field can be passed directly and keeps
    // its color after a bad value. A font needs a local, because LayoutFont may write null before
    // it fails.
    return LayoutColor(v, &t.textColor);
  });
  RegisterFlag<TextView>("editable", &TextView::editable);
}

void RegisterScrollView() {
  RegisterLayoutClass("ScrollView", [] { return std::make_shared<ScrollView>(); });
  RegisterLayoutProperty<ScrollView>("delegate", [](ScrollView& s, const json& v, LayoutContext& ctx) {
    auto d = TargetAs<ScrollViewDelegate>(v, ctx);
    s.delegate = d;
    return d != nullptr;
  });
  RegisterLayoutProperty<ScrollView>("contentSize", [](ScrollView& s, const json& v, LayoutContext&) {
    // Exactly two numbers, width then height, each from 0 to 1e6. [320, 1200] gives a size of 320
    // by 1200; [320] and [-1, 100] are refused. The array test comes before the indexing, which
    // relies on it.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    double w = v[0].get<double>(), h = v[1].get<double>();
    if (w < 0 || h < 0 || w > 1e6 || h > 1e6) return false;
    s.setContentSize({w, h});
    return true;
  });
  RegisterLayoutProperty<ScrollView>("scrollEnabled", [](ScrollView& s, const json& v, LayoutContext&) {
    // Goes through setScrollEnabled and so cannot use RegisterFlag. The starting value of the
    // local is never used: Flag either overwrites it or the setter returns.
    bool on = true;
    if (!Flag(v, &on)) return false;
    s.setScrollEnabled(on);
    return true;
  });
  RegisterFlag<ScrollView>("pagingEnabled", &ScrollView::pagingEnabled);
  RegisterFlag<ScrollView>("bounces", &ScrollView::bounces);
  RegisterFlag<ScrollView>("showsHorizontalScrollIndicator", &ScrollView::showsHorizontalScrollIndicator);
  RegisterFlag<ScrollView>("showsVerticalScrollIndicator", &ScrollView::showsVerticalScrollIndicator);
}

// Builds the name table from KeyboardTypeName, so layouts use the same spelling as that function.
// It is made on the first call and never deleted, so the reference stays valid until the program
// ends.
const std::map<std::string, KeyboardType>& KeyboardNames() {
  static const auto* names = [] {
    auto* m = new std::map<std::string, KeyboardType>();
    // A keyboard type left out of this list cannot be named by a layout, so a new one has to be
    // added here.
    for (KeyboardType t : {KeyboardType::kDefault, KeyboardType::kASCIICapable, KeyboardType::kNumbersAndPunctuation,
                           KeyboardType::kURL, KeyboardType::kNumberPad, KeyboardType::kPhonePad,
                           KeyboardType::kNamePhonePad, KeyboardType::kEmailAddress}) {
      (*m)[KeyboardTypeName(t)] = t;
    }
    return m;
  }();
  return *names;
}

// Text, placeholder and font go through the field's setters, while the color, the alignment and
// the enum properties are written straight into its public members by helpers that change nothing
// on failure.
void RegisterTextField() {
  RegisterLayoutClass("TextField", [] { return std::make_shared<TextField>(); });
  RegisterLayoutProperty<TextField>("delegate", [](TextField& f, const json& v, LayoutContext& ctx) {
    auto d = TargetAs<TextFieldDelegate>(v, ctx);
    f.delegate = d;
    return d != nullptr;
  });
  RegisterLayoutProperty<TextField>("text", [](TextField& f, const json& v, LayoutContext&) {
    std::string s;
    if (!InputText(v, &s)) return false;
    f.setText(s);
    return true;
  });
  RegisterLayoutProperty<TextField>("placeholder", [](TextField& f, const json& v, LayoutContext&) {
    std::string s;
    if (!InputText(v, &s)) return false;
    f.setPlaceholder(s);
    return true;
  });
  RegisterLayoutProperty<TextField>("font", [](TextField& f, const json& v, LayoutContext&) {
    FontRef font;
    if (!LayoutFont(v, &font)) return false;
    f.setFont(font);
    return true;
  });
  RegisterLayoutProperty<TextField>("textColor", [](TextField& f, const json& v, LayoutContext&) {
    return LayoutColor(v, &f.textColor);
  });
  RegisterLayoutProperty<TextField>("textAlignment", [](TextField& f, const json& v, LayoutContext&) {
    return LayoutTextAlignment(v, &f.textAlignment);
  });
  RegisterLayoutProperty<TextField>("borderStyle", [](TextField& f, const json& v, LayoutContext&) {
    static const std::map<std::string, TextBorderStyle> kNames = {{"none", TextBorderStyle::kNone},
                                                                  {"line", TextBorderStyle::kLine},
                                                                  {"bezel", TextBorderStyle::kBezel},
                                                                  {"roundedRect", TextBorderStyle::kRoundedRect}};
    return Named(v, kNames, &f.borderStyle);
  });
  RegisterLayoutProperty<TextField>("keyboardType", [](TextField& f, const json& v, LayoutContext&) {
    return Named(v, KeyboardNames(), &f.keyboardType);
  });
  RegisterLayoutProperty<TextField>("returnKeyType", [](TextField& f, const json& v, LayoutContext&) {
    // The table is built when the property is first used, not when it is registered, and is then
    // shared by all text fields.
    static const std::map<std::string, ReturnKeyType> kNames = {
        {"default", ReturnKeyType::kDefault}, {"go", ReturnKeyType::kGo},     {"next", ReturnKeyType::kNext},
        {"search", ReturnKeyType::kSearch},   {"send", ReturnKeyType::kSend}, {"done", ReturnKeyType::kDone}};
    return Named(v, kNames, &f.returnKeyType);
  });
  RegisterFlag<TextField>("secureTextEntry", &TextField::secureTextEntry);
}

// Names such as "text" are registered by several classes, each with a setter for its own. On a
// Label node, the "text" setters of the search bar, text field and text view are passed over until
// the label's own is reached.
void RegisterSearchBar() {
  RegisterLayoutClass("SearchBar", [] { return std::make_shared<SearchBar>(); });
  RegisterLayoutProperty<SearchBar>("delegate", [](SearchBar& b, const json& v, LayoutContext& ctx) {
    auto d = TargetAs<SearchBarDelegate>(v, ctx);
    b.delegate = d;
    return d != nullptr;
  });
  RegisterLayoutProperty<SearchBar>("placeholder", [](SearchBar& b, const json& v, LayoutContext&) {
    std::string s;
    if (!InputText(v, &s)) return false;
    b.setPlaceholder(s);
    return true;
  });
  RegisterLayoutProperty<SearchBar>("text", [](SearchBar& b, const json& v, LayoutContext&) {
    std::string s;
    if (!InputText(v, &s)) return false;
    b.setText(s);
    return true;
  });
}

}  // namespace

// Has no guard of its own against running twice; RegisterPlatformLayoutClasses, which calls it,
// provides that.
void RegisterInputLayoutClasses() {
  // Subclasses last: a property's later setters are tried first.
  RegisterScrollView();
  // "delegate" is registered by all five functions, so their order is the reverse of the order of
  // trial: SearchBar, TextField, TextView, TableView, ScrollView. If ScrollView came last, its
  // setter would be tried first and would take any view derived from it.
  RegisterTables();
  RegisterTextViews();
  RegisterTextField();
  RegisterSearchBar();
}

}  // namespace platform::ui
