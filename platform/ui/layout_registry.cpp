/*
 * Turns a JSON layout into a tree of views and connects it to an owner. LoadLayout finds the file
 * in a bundle, and LoadLayoutText parses the text and hands it to a Builder, which makes the
 * views, sets their properties, connects actions and outlets and last wakes the views that ask for
 * it. The names a layout may use come from one shared registry of classes, property setters and
 * events, filled by the Register functions and guarded by Mutex(). A failure at any step is logged
 * with its place in the JSON and gives an empty list.
 */
#include "platform/ui/layout_registry.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/json.h"

namespace platform::ui {

namespace {

using nlohmann::json;

// A class or event name has one entry, and a later registration replaces it. A property name has a
// list, because several view classes may share the name; the order of the list is the order of
// trial.
struct Registry {
  std::map<std::string, LayoutViewFactory> classes;
  std::map<std::string, std::vector<LayoutPropertySetter>> properties;
  std::map<std::string, LayoutEventConnector> events;
};

bool Number(const json& v, double* out) {
  if (!v.is_number()) return false;
  *out = v.get<double>();
  return true;
}

// Wraps a setter that works on any view, so it never answers kNotThisClass and always ends the
// search. It therefore has to stay behind the setters of more specific classes, which are inserted
// at the front.
template <class F>
void ViewProperty(Registry& r, const std::string& name, F f) {
  r.properties[name].push_back([f](View& view, const json& value, LayoutContext&) {
    return f(view, value) ? PropertyResult::kApplied : PropertyResult::kBadValue;
  });
}

// Takes the registry as a parameter because it runs while TheRegistry() is still building it, with
// Mutex() held by the caller. Calling TheRegistry() or a Register function from here would enter
// the unfinished initialization or lock the mutex twice.
void RegisterViewBasics(Registry& r) {
  r.classes["View"] = [] { return std::make_shared<View>(); };
  ViewProperty(r, "frame", [](View& v, const json& j) {
    Rect f;
    if (!LayoutFrame(j, &f)) return false;
    v.setFrame(f);
    return true;
  });
  ViewProperty(r, "backgroundColor", [](View& v, const json& j) {
    Color c;
    if (!LayoutColor(j, &c)) return false;
    v.setBackgroundColor(c);
    return true;
  });
  ViewProperty(r, "hidden", [](View& v, const json& j) {
    if (!j.is_boolean()) return false;
    v.setHidden(j.get<bool>());
    return true;
  });
  ViewProperty(r, "alpha", [](View& v, const json& j) {
    double a;
    if (!Number(j, &a)) return false;
    v.setAlpha(a);
    return true;
  });
  ViewProperty(r, "tag", [](View& v, const json& j) {
    // 3 is a tag, 3.5 and "3" are not.
    if (!j.is_number_integer()) return false;
    v.setTag(j.get<int>());
    return true;
  });
  ViewProperty(r, "userInteractionEnabled", [](View& v, const json& j) {
    if (!j.is_boolean()) return false;
    v.setUserInteractionEnabled(j.get<bool>());
    return true;
  });
  ViewProperty(r, "clipsToBounds", [](View& v, const json& j) {
    if (!j.is_boolean()) return false;
    v.setClipsToBounds(j.get<bool>());
    return true;
  });
  ViewProperty(r, "autoresizingMask", [](View& v, const json& j) {
    // The mask is given as one number with its bits already combined; a negative number is
    // refused.
    if (!j.is_number_unsigned()) return false;
    v.setAutoresizingMask(j.get<unsigned>());
    return true;
  });
  ViewProperty(r, "cornerRadius", [](View& v, const json& j) {
    double d;
    if (!Number(j, &d)) return false;
    // The layer turns a negative radius into 0, so -5 is accepted and gives square corners. The
    // border width is treated the same way.
    v.layer().setCornerRadius(d);
    return true;
  });
  ViewProperty(r, "borderWidth", [](View& v, const json& j) {
    double d;
    if (!Number(j, &d)) return false;
    v.layer().setBorderWidth(d);
    return true;
  });
  ViewProperty(r, "borderColor", [](View& v, const json& j) {
    Color c;
    if (!LayoutColor(j, &c)) return false;
    v.layer().setBorderColor(c);
    return true;
  });
}

// A local static, so it exists even for a registration that runs during static initialization. It
// is not recursive: no code that may register or load something can be called while it is held.
std::mutex& Mutex() {
  static std::mutex mu;
  return mu;
}

// Built on first use with the basic view properties in place, and never deleted. The caller must
// hold Mutex() for as long as it uses the reference.
Registry& TheRegistry() {
  static Registry* registry = [] {
    auto* r = new Registry;
    RegisterViewBasics(*r);
    return r;
  }();
  return *registry;
}

// Keys of a node that are not properties.
bool IsStructuralKey(const std::string& key) {
  // make() reads these keys, except "comment", which is ignored. A new key handled there must be
  // added here too, or setProperties() refuses it as an unknown property.
  return key == "class" || key == "subviews" || key == "outlet" || key == "rootOutlet" || key == "actions" ||
         key == "comment";
}

// An outlet found by make() and held back until connect(), when all views exist and have their
// properties. The path serves the error message.
struct PendingOutlet {
  bool onRoot = false;
  std::string name;
  ViewRef view;
  std::string path;
};

// An action entry as read from the node. make() checks only that its parts are strings; whether
// target, selector and event exist is checked in connect().
struct PendingAction {
  ViewRef view;
  std::string event, selector, target;
  std::string path;
};

// Builds one layout and is then thrown away, since its lists only grow. make() collects nodes,
// outlets and actions; setProperties() and connect() work through them. The parsed document must
// outlive build(), because the nodes point into it.
class Builder {
 public:
  Builder(std::string file, LayoutOwner* owner, LayoutBinding extra)
      : file_(std::move(file)), owner_(owner), ownerBinding_(std::move(extra)) {
    // The binding already holds the caller's extra entries, so where both use a name the owner's
    // entry replaces the extra one.
    if (owner_) owner_->describeLayoutBindings(ownerBinding_);
  }

  std::vector<ViewRef> build(const json& doc) {
    const json* objects = nullptr;
    if (doc.is_object() && doc.contains("objects")) objects = &doc["objects"];
    // An empty array passes. If no required outlet is missing, build() then returns an empty list,
    // which looks the same to the caller as a failure.
    if (!objects || !objects->is_array()) return fail("$.objects", "expected an array of objects");
    std::vector<ViewRef> top;
    for (size_t i = 0; i < objects->size(); ++i) {
      ViewRef v = make((*objects)[i], "$.objects[" + std::to_string(i) + "]");
      if (!v) return {};
      top.push_back(v);
    }
    // Must be set before the next two steps: setProperties() offers the root as a target and
    // connect() asks it for its own binding table.
    if (!top.empty()) root_ = top.front();
    if (!setProperties()) return {};
    if (!connect()) return {};
    // Parents come before their subviews here, in the order make() created them. A view is woken
    // only after everything is connected, so it can use its outlets.
    for (auto& v : made_) {
      if (auto* a = dynamic_cast<LayoutAwakening*>(v.get())) a->awakeFromNib();
    }
    return top;
  }

  std::vector<ViewRef> fail(const std::string& path, const std::string& message) {
    DebugLog("layout " + file_ + ": " + path + ": " + message);
    return {};
  }

 private:
  // Makes the view for a node and then, by recursion, its subviews. nullptr means that the error
  // has already been logged, so callers just pass it on. Paths grow on the way down, as in
  // "$.objects[0].subviews[1].actions[0]".
  ViewRef make(const json& node, const std::string& path) {
    if (!node.is_object()) return failView(path, "expected an object");
    auto cls = node.find("class");
    if (cls == node.end() || !cls->is_string()) return failView(path + ".class", "missing class name");
    LayoutViewFactory factory;
    {
      // The factory is copied under the lock and called after its release, so a factory may itself
      // register something or load a layout without a deadlock. Setters and connectors are handled
      // the same way.
      std::lock_guard<std::mutex> lock(Mutex());
      auto it = TheRegistry().classes.find(cls->get<std::string>());
      if (it != TheRegistry().classes.end()) factory = it->second;
    }
    if (!factory) return failView(path + ".class", "unknown class \"" + cls->get<std::string>() + "\"");
    ViewRef view = factory();
    if (!view) return failView(path + ".class", "class \"" + cls->get<std::string>() + "\" made nothing");
    made_.push_back(view);
    // Recorded before the subviews are made, so a parent's properties are set before those of its
    // children.
    nodes_.push_back({view, &node, path});
    // A node may have both keys and then fills an outlet of the owner and one of the root.
    for (const char* key : {"outlet", "rootOutlet"}) {
      if (!node.contains(key)) continue;
      if (!node[key].is_string()) return failView(path + "." + key, "expected a name");
      outlets_.push_back({std::string(key) == "rootOutlet", node[key].get<std::string>(), view, path + "." + key});
    }
    if (node.contains("actions")) {
      const json& actions = node["actions"];
      if (!actions.is_array()) return failView(path + ".actions", "expected an array");
      for (size_t i = 0; i < actions.size(); ++i) {
        const json& a = actions[i];
        std::string p = path + ".actions[" + std::to_string(i) + "]";
        if (!a.is_object() || !a.contains("event") || !a["event"].is_string() || !a.contains("selector") ||
            !a["selector"].is_string()) {
          return failView(p, "expected {\"event\", \"selector\"}");
        }
        if (a.contains("target") && !a["target"].is_string()) return failView(p + ".target", "expected a name");
        // Without a "target" the action goes to the owner.
        std::string target = a.value("target", std::string("owner"));
        actions_.push_back({view, a["event"].get<std::string>(), a["selector"].get<std::string>(), target, p});
      }
    }
    if (node.contains("subviews")) {
      const json& subs = node["subviews"];
      if (!subs.is_array()) return failView(path + ".subviews", "expected an array");
      for (size_t i = 0; i < subs.size(); ++i) {
        ViewRef sub = make(subs[i], path + ".subviews[" + std::to_string(i) + "]");
        if (!sub) return nullptr;
        // The subview has its own subtree by now. Subviews are added in the order of the array.
        view->addSubview(sub);
      }
    }
    return view;
  }

  ViewRef failView(const std::string& path, const std::string& message) {
    fail(path, message);
    return nullptr;
  }

  bool setProperties() {
    LayoutContext ctx{owner_, root_.get()};
    for (auto& [view, node, path] : nodes_) {
      // The JSON library keeps an object's keys sorted, so properties are set in alphabetical
      // order and not as written: "backgroundColor" before "frame", "font" before "text".
      for (auto it = node->begin(); it != node->end(); ++it) {
        if (IsStructuralKey(it.key())) continue;
        std::vector<LayoutPropertySetter> setters;
        {
          std::lock_guard<std::mutex> lock(Mutex());
          auto found = TheRegistry().properties.find(it.key());
          if (found != TheRegistry().properties.end()) setters = found->second;
        }
        // This starting value also covers a key with no setters at all, which then gets the same
        // "unknown property" error as one meant for other classes.
        PropertyResult result = PropertyResult::kNotThisClass;
        for (auto& set : setters) {
          result = set(*view, it.value(), ctx);
          // The first setter that knows the view's class decides. A bad value ends the search too,
          // so a subclass's refusal is not passed on to a setter of its base class.
          if (result != PropertyResult::kNotThisClass) break;
        }
        if (result == PropertyResult::kNotThisClass) {
          fail(path + "." + it.key(), "unknown property of " + view->className());
          return false;
        }
        if (result == PropertyResult::kBadValue) {
          fail(path + "." + it.key(), "bad value " + DumpJson(it.value()));
          return false;
        }
      }
    }
    return true;
  }

  // Works in two passes: the first checks names, classes and required outlets without changing
  // anything, the second connects. The lookups with at() in the second pass rely on the checks of
  // the first.
  bool connect() {
    LayoutBinding rootBinding;
    // The root view may be a layout owner too; otherwise its binding stays empty, and each outlet
    // or action aimed at it is refused.
    auto* rootOwner = dynamic_cast<LayoutOwner*>(root_.get());
    if (rootOwner) rootOwner->describeLayoutBindings(rootBinding);
    // Check everything before changing anything.
    std::map<std::string, bool> seen;
    for (auto& o : outlets_) {
      const LayoutBinding& b = o.onRoot ? rootBinding : ownerBinding_;
      // This only picks a clearer message for when there is nobody to connect to. With no owner
      // but outlets passed in `extra`, the test is false and the lookup goes on as usual.
      if ((o.onRoot ? rootOwner == nullptr : owner_ == nullptr) && b.outlets().empty()) {
        fail(o.path, "no " + std::string(o.onRoot ? "root object" : "owner") + " takes outlet \"" + o.name + "\"");
        return false;
      }
      auto it = b.outlets().find(o.name);
      if (it == b.outlets().end()) {
        fail(o.path, "unknown outlet \"" + o.name + "\"");
        return false;
      }
      if (it->second.accepts && !it->second.accepts(o.view)) {
        fail(o.path, "outlet \"" + o.name + "\" does not take a " + o.view->className());
        return false;
      }
      if (!o.onRoot) seen[o.name] = true;
    }
    // The table includes the entries passed in `extra`, so a required outlet from there must also
    // be named by the layout.
    for (auto& [name, outlet] : ownerBinding_.outlets()) {
      if (!outlet.optional && !seen.count(name)) {
        fail("$", "outlet \"" + name + "\" is not connected");
        return false;
      }
    }
    for (auto& a : actions_) {
      // "owner" and "root" are the only targets; anything else gives nullptr and is refused here,
      // so the second pass can treat whatever is not "owner" as the root.
      const LayoutBinding* b = a.target == "owner" ? &ownerBinding_ : a.target == "root" ? &rootBinding : nullptr;
      if (!b) {
        fail(a.path + ".target", "unknown target \"" + a.target + "\"");
        return false;
      }
      if (!b->actions().count(a.selector)) {
        fail(a.path + ".selector", "unknown action \"" + a.selector + "\"");
        return false;
      }
      bool known;
      {
        std::lock_guard<std::mutex> lock(Mutex());
        known = TheRegistry().events.count(a.event) > 0;
      }
      if (!known) {
        fail(a.path + ".event", "unknown event \"" + a.event + "\"");
        return false;
      }
    }
    // Actions first: connecting one changes only the layout's own views, so a
    // view that cannot send its event is refused before the owner changes.
    for (auto& a : actions_) {
      const LayoutBinding& b = a.target == "owner" ? ownerBinding_ : rootBinding;
      LayoutEventConnector connector;
      {
        std::lock_guard<std::mutex> lock(Mutex());
        // The lock was released since the check, but entries are never removed from the registry,
        // so at() still finds the event.
        connector = TheRegistry().events.at(a.event);
      }
      if (!connector(*a.view, b.actions().at(a.selector))) {
        fail(a.path + ".event", a.view->className() + " does not send \"" + a.event + "\"");
        return false;
      }
    }
    // Outlets are set in document order. If two views name the same outlet, its setter runs for
    // both, and a plain slot ends up with the later view.
    for (auto& o : outlets_) {
      const LayoutBinding& b = o.onRoot ? rootBinding : ownerBinding_;
      // An outlet added without an `accepts` test was not checked in the first pass, so its
      // setter's answer is the first word on the view's class.
      if (!b.outlets().at(o.name).setter(o.view)) {
        fail(o.path, "outlet \"" + o.name + "\" does not take a " + o.view->className());
        return false;
      }
    }
    return true;
  }

  struct Node {
    ViewRef view;
    // Not owned; points into the document that LoadLayoutText holds until build() returns.
    const json* node;
    std::string path;
  };

  std::string file_;
  LayoutOwner* owner_;
  LayoutBinding ownerBinding_;
  ViewRef root_;
  std::vector<ViewRef> made_;
  std::vector<Node> nodes_;
  std::vector<PendingOutlet> outlets_;
  std::vector<PendingAction> actions_;
};

}  // namespace

// The void* drops the type. Cast it back to the declared type of the owner or root field before
// any dynamic_cast; a direct cast to another class could give a wrong address. Other names give
// nullptr.
void* LayoutContext::target(const std::string& name) const {
  if (name == "owner") return owner;
  if (name == "root") return root;
  return nullptr;
}

// A name registered again replaces the earlier factory, the built-in "View" included.
void RegisterLayoutClass(const std::string& name, LayoutViewFactory factory) {
  std::lock_guard<std::mutex> lock(Mutex());
  TheRegistry().classes[name] = std::move(factory);
}

void RegisterLayoutPropertySetter(const std::string& name, LayoutPropertySetter setter) {
  std::lock_guard<std::mutex> lock(Mutex());
  // Later registrations (more specific classes) are tried first.
  auto& list = TheRegistry().properties[name];
  // With "delegate" registered for ScrollView and then for TableView, the list is TableView,
  // ScrollView. The basic view setters were there from the start and so stay at the end.
  list.insert(list.begin(), std::move(setter));
}

void RegisterLayoutEvent(const std::string& name, LayoutEventConnector connector) {
  std::lock_guard<std::mutex> lock(Mutex());
  TheRegistry().events[name] = std::move(connector);
}

std::vector<ViewRef> LoadLayoutText(const std::string& text, const std::string& file, LayoutOwner* owner,
                                    LayoutBinding extra) {
  // Must come before the build, which looks its class names up in the registry.
  RegisterPlatformLayoutClasses();
  // Made before the text is parsed so that fail() can log a parse error with the file name. The
  // owner is thus asked for its bindings even when the text turns out not to be JSON.
  Builder builder(file, owner, std::move(extra));
  std::string error;
  auto doc = ParseJson(text, JsonLimits{4u << 20, 64}, &error);
  if (!doc) return builder.fail("$", "not valid JSON (" + error + ")");
  return builder.build(*doc);
}

std::vector<ViewRef> LoadLayout(const std::string& name, const std::shared_ptr<Bundle>& bundle, LayoutOwner* owner,
                                LayoutBinding extra) {
  std::string file = "layouts/" + name + ".json";
  auto b = bundle ? bundle : Bundle::mainBundle();
  // The name must be that of a file directly in "layouts": "main" gives layouts/main.json, while
  // an empty name, "a/b" or "../a" is reported as no such layout.
  bool safeName = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
  auto path = b && safeName ? b->pathForResource(name, "json", "layouts") : std::nullopt;
  std::string text;
  if (path) {
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // The text is kept only if the file could be opened. An unreadable file and an empty one both
    // leave it empty and are reported like a missing layout.
    if (in) text = s.str();
  }
  if (!path || text.empty()) {
    DebugLog("layout " + file + ": $: no such layout" + (b ? " in " + b->bundlePath().string() : ""));
    return {};
  }
  return LoadLayoutText(text, file, owner, std::move(extra));
}

// Exactly four numbers in the order MakeRect takes them, as in [10, 20, 100, 44]. Their range is
// not checked, and *out is written only once all four are read.
bool LayoutFrame(const nlohmann::json& value, Rect* out) {
  if (!value.is_array() || value.size() != 4) return false;
  double v[4];
  for (int i = 0; i < 4; ++i) {
    if (!Number(value[i], &v[i])) return false;
  }
  *out = MakeRect(v[0], v[1], v[2], v[3]);
  return true;
}

// Takes a hex string or an array of three or four numbers. *out is written only on success, which
// the setters that pass a view's field directly depend on.
bool LayoutColor(const nlohmann::json& value, Color* out) {
  if (value.is_string()) {
    bool ok = false;
    Color c = ColorFromHex(value.get<std::string>(), &ok);
    if (!ok) return false;
    *out = c;
    return true;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
  // The last entry is the alpha used when the array has three numbers: [1, 0, 0] becomes 1, 0, 0,
  // 1, an opaque red.
  double v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!Number(value[i], &v[i])) return false;
  }
  *out = MakeColor(v[0], v[1], v[2], v[3]);
  return true;
}

}  // namespace platform::ui
