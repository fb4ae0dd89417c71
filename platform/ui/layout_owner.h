// Layout owners: objects that a layout connects its views to, by outlet name,
// and whose actions it wires to controls, by selector. An owner lists both in
// its binding table (describeLayoutBindings); a layout naming an outlet or
// action missing from the table is refused (see layout_registry.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {

class View;

class LayoutBinding {
 public:
  using OutletSetter = std::function<bool(const std::shared_ptr<View>&)>;  // false: wrong class
  using Action = std::function<void(View* sender)>;

  // An outlet held strongly or weakly. The view must be a T (else the layout
  // is refused). An optional outlet may be absent from the layout.
  template <class T>
  void outlet(const std::string& name, std::shared_ptr<T>* slot, bool optional = false) {
    addOutlet(name, [slot](const std::shared_ptr<View>& v) {
      auto typed = std::dynamic_pointer_cast<T>(v);
      if (!typed) return false;
      *slot = typed;
      return true;
    }, optional, IsA<T>);
  }
  template <class T>
  void outlet(const std::string& name, std::weak_ptr<T>* slot, bool optional = false) {
    addOutlet(name, [slot](const std::shared_ptr<View>& v) {
      auto typed = std::dynamic_pointer_cast<T>(v);
      if (!typed) return false;
      *slot = typed;
      return true;
    }, optional, IsA<T>);
  }
  // `accepts` tells beforehand whether the setter takes a view (nullptr: any).
  void addOutlet(const std::string& name, OutletSetter setter, bool optional = false,
                 std::function<bool(const std::shared_ptr<View>&)> accepts = nullptr);
  // An action the layout may send by its selector (e.g. "takePhoto:").
  void action(const std::string& selector, Action action);

  struct Outlet {
    OutletSetter setter;
    bool optional = false;
    std::function<bool(const std::shared_ptr<View>&)> accepts;
  };
  const std::map<std::string, Outlet>& outlets() const { return outlets_; }
  const std::map<std::string, Action>& actions() const { return actions_; }

 private:
  template <class T>
  static bool IsA(const std::shared_ptr<View>& v) {
    return std::dynamic_pointer_cast<T>(v) != nullptr;
  }
  std::map<std::string, Outlet> outlets_;
  std::map<std::string, Action> actions_;
};

class LayoutOwner {
 public:
  virtual ~LayoutOwner() = default;
  // Adds this object's outlets and actions to `binding`.
  virtual void describeLayoutBindings(LayoutBinding& /*binding*/) {}
};

// Views made by a layout that want a call once every outlet and action of
// the layout is connected.
class LayoutAwakening {
 public:
  virtual ~LayoutAwakening() = default;
  virtual void awakeFromNib() = 0;
};

}  // namespace platform::ui
