// Bar items: the buttons and spaces of navigation bars and toolbars, and a
// screen's navigation item (its title, title view, back button and items).
//
// An item is a plain text or image button, a custom view, or a space: fixed
// (its width, which may be negative to pull the next item toward the edge)
// or flexible (toolbars share the free width among them). Actions run while
// their target lives (a target-less action runs while the item lives).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/color.h"
#include "platform/foundation/image.h"
#include "platform/ui/view.h"

namespace platform::ui {

class BarButtonItem;
using BarButtonItemRef = std::shared_ptr<BarButtonItem>;

enum class BarButtonItemStyle { kPlain = 0, kBordered = 1, kDone = 2 };
enum class BarButtonSystemItem { kDone, kCancel, kEdit, kSave, kAdd, kFlexibleSpace, kFixedSpace, kReply, kAction };

class BarButtonItem {
 public:
  using Action = std::function<void(BarButtonItem&)>;

  static BarButtonItemRef withTitle(const std::string& title, BarButtonItemStyle style = BarButtonItemStyle::kPlain,
                                    Action action = nullptr);
  static BarButtonItemRef withImage(ImageRef image, BarButtonItemStyle style = BarButtonItemStyle::kPlain,
                                    Action action = nullptr);
  static BarButtonItemRef withCustomView(ViewRef view);
  // Done, Cancel, Edit, Save, Add, Reply, Action show their English title.
  static BarButtonItemRef withSystemItem(BarButtonSystemItem item, Action action = nullptr);
  static BarButtonItemRef fixedSpace(double width);
  static BarButtonItemRef flexibleSpace();

  // Ties the action to `target`: it is skipped once the target is gone.
  void setAction(std::weak_ptr<void> target, Action action);
  template <class T>
  void setAction(const std::shared_ptr<T>& target, void (T::*method)(BarButtonItem&)) {
    std::weak_ptr<T> weak = target;
    setAction(std::weak_ptr<void>(target), [weak, method](BarButtonItem& item) {
      if (auto t = weak.lock()) ((*t).*method)(item);
    });
  }
  // Runs the action (when enabled and its target lives).
  void perform();

  std::string title;
  ImageRef image;
  ViewRef customView;
  BarButtonItemStyle style = BarButtonItemStyle::kPlain;
  double width = 0;  // fixed spaces; 0 for others: their content's width
  int tag = 0;
  bool enabled = true;
  std::optional<Color> tintColor;

  bool isFixedSpace() const { return kind_ == Kind::kFixedSpace; }
  bool isFlexibleSpace() const { return kind_ == Kind::kFlexibleSpace; }
  bool isSpace() const { return isFixedSpace() || isFlexibleSpace(); }

 private:
  enum class Kind { kButton, kFixedSpace, kFlexibleSpace };
  Kind kind_ = Kind::kButton;
  bool hasTarget_ = false;
  std::weak_ptr<void> target_;
  Action action_;
};

// What a screen shows in the navigation bar while it is on top.
class NavigationItem {
 public:
  NavigationItem() = default;
  explicit NavigationItem(std::string title) : title_(std::move(title)) {}

  // The item's own title, else its screen's title.
  std::string title() const;
  void setTitle(const std::string& title);
  const ViewRef& titleView() const { return titleView_; }
  void setTitleView(ViewRef view);

  const std::vector<BarButtonItemRef>& leftBarButtonItems() const { return left_; }
  const std::vector<BarButtonItemRef>& rightBarButtonItems() const { return right_; }
  BarButtonItemRef leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
  BarButtonItemRef rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
  void setLeftBarButtonItem(BarButtonItemRef item, bool animated = false);
  void setRightBarButtonItem(BarButtonItemRef item, bool animated = false);
  void setLeftBarButtonItems(std::vector<BarButtonItemRef> items, bool animated = false);
  void setRightBarButtonItems(std::vector<BarButtonItemRef> items, bool animated = false);

  // The item shown as the back button on the screen pushed above this one
  // (its title replaces this item's title there).
  const BarButtonItemRef& backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(BarButtonItemRef item);
  bool hidesBackButton() const { return hidesBack_; }
  void setHidesBackButton(bool hides, bool animated = false);
  // Whether left items show beside the back button instead of replacing it.
  bool leftItemsSupplementBackButton = false;

  // Called by the bar showing the item whenever it changes.
  void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
  // For the owning screen: the title used when the item has none.
  void setOwnerTitle(const std::string* title) { ownerTitle_ = title; }

 private:
  void changed();

  std::string title_;
  bool hasTitle_ = false;
  const std::string* ownerTitle_ = nullptr;
  ViewRef titleView_;
  std::vector<BarButtonItemRef> left_, right_;
  BarButtonItemRef back_;
  bool hidesBack_ = false;
  std::function<void()> onChange_;
};

}  // namespace platform::ui
