// Layouts: objects, outlets, actions, data sources, awakening, and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/foundation/debug_log.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/screens/screen_test_fixture.h"

namespace platform::ui {
namespace {

// A view that sends "tap" actions, takes a data source and hears awakeFromNib.
class Pad : public View, public LayoutOwner, public LayoutAwakening {
 public:
  std::string className() const override { return "Pad"; }
  // Records whether the caption was already there at the time of the call. Looking at the caption
  // afterwards could not tell the order of connecting and awakening.
  void awakeFromNib() override { awakeSawCaption = caption != nullptr; }
  // The view is an owner in its own right: a nested object's "rootOutlet" is connected here, while
  // "outlet" goes to the owner passed to the loader.
  void describeLayoutBindings(LayoutBinding& b) override { b.outlet("caption", &caption); }
  std::function<void(View*)> tap;
  // An untyped address, used just to compare identity with the target the layout named.
  void* dataSource = nullptr;
  std::shared_ptr<View> caption;
  bool awakeSawCaption = false;
};

class Owner : public LayoutOwner {
 public:
  // "pad" is required and "extra" is optional, which is why nearly all the layouts below contain a
  // pad even when they test something else.
  void describeLayoutBindings(LayoutBinding& b) override {
    b.outlet("pad", &pad);
    b.outlet("extra", &extra, true);
    b.action("padTapped:", [this](View* sender) { tappedBy = sender; });
  }
  std::shared_ptr<Pad> pad;
  std::weak_ptr<View> extra;
  View* tappedBy = nullptr;
};

class LayoutTest : public ScreenTest {
 protected:
  // Runs once before the first test of the suite, so the class, event and property are registered
  // before a layout names them.
  static void SetUpTestSuite() {
    RegisterLayoutClass("Pad", [] { return std::make_shared<Pad>(); });
    RegisterLayoutEvent("tap", [](View& v, std::function<void(View*)> action) {
      auto* pad = dynamic_cast<Pad*>(&v);
      // Returning false tells the loader that this view has no such event, which it reports as
      // "View does not send "tap"" for a plain view.
      if (!pad) return false;
      pad->tap = std::move(action);
      return true;
    });
    RegisterLayoutProperty<Pad>("dataSource", [](Pad& p, const nlohmann::json& value, LayoutContext& ctx) {
      // A value that is not a string, or that names no known target, is refused before the view is
      // changed. The type check comes first because get<std::string>() throws on other JSON types.
      if (!value.is_string() || !ctx.target(value.get<std::string>())) return false;
      p.dataSource = ctx.target(value.get<std::string>());
      return true;
    });
  }
  std::vector<ViewRef> Load(const std::string& text) {
    ClearDebugLog();
    // The path given here is a label for messages; the layout itself comes from the text.
    return LoadLayoutText(text, "layouts/Test.json", &owner);
  }
  Owner owner;
};

constexpr const char* kGood = R"({"objects": [
  {"class": "Pad", "outlet": "pad", "frame": [0, 64, 320, 50], "backgroundColor": "#ff0000", "tag": 5,
   "dataSource": "owner",
   "actions": [{"event": "tap", "selector": "padTapped:"}],
   "subviews": [{"class": "View", "rootOutlet": "caption", "frame": [10, 5, 50, 30]}]},
  {"class": "View", "frame": [0, 0, 10, 10], "hidden": true}]})";

TEST_F(LayoutTest, BuildsObjectsInOrderAndConnectsThem) {
  auto objects = Load(kGood);
  // An assertion and not an expectation, because objects[0] and objects[1] are read below.
  ASSERT_EQ(objects.size(), 2u);
  ASSERT_TRUE(owner.pad);
  EXPECT_EQ(objects[0], owner.pad);
  EXPECT_EQ(owner.pad->frame(), MakeRect(0, 64, 320, 50));
  EXPECT_EQ(owner.pad->tag(), 5);
  EXPECT_EQ(owner.pad->backgroundColor(), MakeColor(1, 0, 0));
  EXPECT_TRUE(objects[1]->isHidden());
  // The target "owner" resolves to the address of the object passed to the loader.
  EXPECT_EQ(owner.pad->dataSource, &owner);
  EXPECT_EQ(owner.pad->caption, owner.pad->subviews().at(0));  // the root object's outlet
  EXPECT_TRUE(owner.pad->awakeSawCaption);                      // awakened after connecting
  EXPECT_TRUE(owner.extra.expired());                           // optional, absent
  ASSERT_TRUE(owner.pad->tap);
  // Calls the stored action directly, without a touch, and the sender has to arrive at the owner
  // unchanged.
  owner.pad->tap(owner.pad.get());
  EXPECT_EQ(owner.tappedBy, owner.pad.get());
}

TEST_F(LayoutTest, RefusesBadLayoutsWithTheirPath) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  // Left without its closing brace on purpose: each case appends further properties, or nothing,
  // and then closes the object. Adding , "frame": [1, 2, 3]} gives a pad whose one fault is the
  // frame.
  const std::string pad = R"({"class": "Pad", "outlet": "pad")";
  // The expected text is a part of the log line. After the "$" come the keys and the indexes from
  // zero, so $.objects[0].subviews[0].class is the class of the first child of the first object.
  const Case cases[] = {
      {"not JSON", "{", "layouts/Test.json: $: not valid JSON"},
      {"no objects", R"({"views": []})", "layouts/Test.json: $.objects: expected"},
      {"unknown class", R"({"objects": [)" + pad + R"(, "subviews": [{"class": "Nope"}]}]})",
       "$.objects[0].subviews[0].class: unknown class \"Nope\""},
      {"unknown property", R"({"objects": [)" + pad + R"(, "colour": "#fff"}]})",
       "$.objects[0].colour: unknown property of Pad"},
      {"bad value", R"({"objects": [)" + pad + R"(, "frame": [1, 2, 3]}]})", "$.objects[0].frame: bad value"},
      {"unknown outlet", R"({"objects": [)" + pad + R"(}, {"class": "View", "outlet": "missing"}]})",
       "$.objects[1].outlet: unknown outlet \"missing\""},
      {"unknown action", R"({"objects": [)" + pad + R"(, "actions": [{"event": "tap", "selector": "nope:"}]}]})",
       "$.objects[0].actions[0].selector: unknown action \"nope:\""},
      {"unknown event", R"({"objects": [)" + pad +
                            R"(, "actions": [{"event": "swipe", "selector": "padTapped:"}]}]})",
       "$.objects[0].actions[0].event: unknown event \"swipe\""},
      {"wrong outlet class", R"({"objects": [{"class": "View", "outlet": "pad"}]})",
       "$.objects[0].outlet: outlet \"pad\" does not take a View"},
      {"wrong class after a good outlet",
       R"({"objects": [{"class": "View", "outlet": "extra"}, {"class": "View", "outlet": "pad"}]})",
       "$.objects[1].outlet: outlet \"pad\" does not take a View"},
      {"required outlet absent", R"({"objects": [{"class": "View"}]})", "$: outlet \"pad\" is not connected"},
      {"target that is no name", R"({"objects": [)" + pad +
                                     R"(, "actions": [{"event": "tap", "selector": "padTapped:", "target": [0]}]}]})",
       "$.objects[0].actions[0].target: expected a name"},
      {"event the view cannot send",
       R"({"objects": [)" + pad + R"(}, {"class": "View", "outlet": "extra",
                                         "actions": [{"event": "tap", "selector": "padTapped:"}]}]})",
       "$.objects[1].actions[0].event: View does not send \"tap\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigns into the same member, so the address handed to the loader stays the same while the
    // pad and extra of the previous case are dropped.
    owner = Owner();
    EXPECT_TRUE(Load(c.text).empty());
    EXPECT_FALSE(owner.pad);
    EXPECT_TRUE(owner.extra.expired());  // nothing was connected
    EXPECT_TRUE(DebugLogContains(c.logged)) << (DebugLogLines().empty() ? "" : DebugLogLines().back());
  }
}

TEST_F(LayoutTest, PlatformControlsSendTheirEventsToTheOwner) {
  // The tiny pad is there to satisfy the required outlet. It also fixes the child order used
  // below: pad 0, label 1, button 2.
  auto objects = Load(R"({"objects": [{"class": "View", "frame": [0, 0, 320, 568], "subviews": [
    {"class": "Pad", "outlet": "pad", "frame": [0, 0, 1, 1]},
    {"class": "Label", "frame": [0, 100, 320, 30], "text": "名片", "font": {"size": 20, "bold": true},
     "textAlignment": "center", "textColor": "#ffffff"},
    {"class": "Button", "frame": [10, 200, 100, 40], "title": "拍照", "enabled": true,
     "actions": [{"event": "touchUpInside", "selector": "padTapped:"}]}]}]})");
  ASSERT_EQ(objects.size(), 1u);
  // The tap helper works on what the window shows, so the loaded tree has to be in it before
  // TapTitle is called.
  window->addSubview(objects[0]);
  auto label = std::dynamic_pointer_cast<Label>(objects[0]->subviews()[1]);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "名片");
  EXPECT_EQ(label->textAlignment(), TextAlignment::kCenter);
  ASSERT_TRUE(TapTitle("拍照"));
  // The sender is the button that was tapped, not the pad that the selector's name suggests.
  EXPECT_EQ(owner.tappedBy, objects[0]->subviews()[2].get());
}

TEST_F(LayoutTest, ScreensTakeTheirViewFromTheLayoutOfTheirBundle) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time from sharing and deleting one
  // directory.
  fs::path dir = fs::temp_directory_path() / ("layout_test_" + std::to_string(::getpid()));
  fs::create_directories(dir / "layouts");
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the bundle reads it.
  std::ofstream(dir / "layouts" / "Plain.json")
      << R"({"objects": [{"class": "View", "outlet": "view", "frame": [0, 0, 320, 100], "tag": 9}]})";
  auto bundle = Bundle::bundleWithPath(dir);
  auto screen = std::make_shared<ViewController>("Plain", bundle);
  // The tag of 9 is set nowhere but in Plain.json, so it proves that the view came from the
  // bundle's layout.
  EXPECT_EQ(screen->view()->tag(), 9);
  // Cleared here so that the message found below was written by the missing layout.
  ClearDebugLog();
  auto missing = std::make_shared<ViewController>("Absent", bundle);
  EXPECT_EQ(missing->view()->frame(), ApplicationFrame());  // a plain view instead
  EXPECT_TRUE(DebugLogContains("layout layouts/Absent.json: $: no such layout"));
  auto sneaky = std::make_shared<ViewController>("../Plain", bundle);
  EXPECT_EQ(sneaky->view()->tag(), 0);
  // The checks above are all expectations, which do not leave the test, so a failed one still
  // reaches this clean-up.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform::ui
