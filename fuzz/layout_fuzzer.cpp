// Layout JSON through the layout registry: views made from the text,
// connected to an owner's outlets and actions, their properties set.
//
// Besides "never crash": a layout that gives no objects leaves the owner
// untouched, and one that gives objects has connected every outlet the owner
// requires.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/layout_registry.h"

namespace {

using platform::ui::LayoutBinding;
using platform::ui::LayoutContext;
using platform::ui::View;

// A view with an outlet of its own, a "tap" event and a data source.
class Pad : public View, public platform::ui::LayoutOwner, public platform::ui::LayoutAwakening {
 public:
  std::string className() const override { return "Pad"; }
  void awakeFromNib() override { ++awakenings; }
  void describeLayoutBindings(LayoutBinding& b) override { b.outlet("caption", &caption, true); }
  std::function<void(View*)> tap;
  void* dataSource = nullptr;
  std::shared_ptr<View> caption;
  int awakenings = 0;
};

class Owner : public platform::ui::LayoutOwner {
 public:
  void describeLayoutBindings(LayoutBinding& b) override {
    b.outlet("view", &view);
    b.outlet("pad", &pad, true);
    b.outlet("extra", &extra, true);
    b.action("padTapped:", [this](View*) { ++taps; });
  }
  std::shared_ptr<View> view;
  std::shared_ptr<Pad> pad;
  std::weak_ptr<View> extra;
  int taps = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::ui::RegisterLayoutClass("Pad", [] { return std::make_shared<Pad>(); });
  platform::ui::RegisterLayoutEvent("tap", [](View& v, std::function<void(View*)> action) {
    auto* pad = dynamic_cast<Pad*>(&v);
    if (pad == nullptr) return false;
    pad->tap = std::move(action);
    return true;
  });
  platform::ui::RegisterLayoutProperty<Pad>("dataSource", [](Pad& p, const nlohmann::json& value, LayoutContext& ctx) {
    if (!value.is_string() || ctx.target(value.get<std::string>()) == nullptr) return false;
    p.dataSource = ctx.target(value.get<std::string>());
    return true;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Owner owner;
  const std::vector<platform::ui::ViewRef> objects = platform::ui::LoadLayoutText(text, "layouts/Fuzz.json", &owner);
  if (objects.empty()) {
    if (owner.view != nullptr || owner.pad != nullptr || !owner.extra.expired()) std::abort();
    return 0;
  }
  if (owner.view == nullptr) std::abort();
  // Use what was made: fire the pad's action and lay the views out.
  if (owner.pad != nullptr && owner.pad->tap) owner.pad->tap(owner.pad.get());
  for (const platform::ui::ViewRef& v : objects) {
    v->frame();
    v->layoutIfNeeded();
  }
  return 0;
}
