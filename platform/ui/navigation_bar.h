// The navigation bar: 44 points high, under the status bar at the top of a
// navigation stack, showing the top screen's navigation item: a back button
// (titled by the screen below), left and right items and a title or title
// view.
//
// Its background reaches up under the status bar (backgroundExtension). It
// is translucent by default (the screen beneath shows through a little);
// barTintColor colours it, a background image replaces it. Items sit 16
// points in from the edges, 8 apart; a fixed space moves the next item by
// its width (negative widths pull items toward the edge). The title view
// keeps its size and is centred in the bar.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/color.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/view.h"

namespace platform::ui {

inline constexpr double kNavigationBarHeight = 44;
inline constexpr double kBarItemMargin = 16;
inline constexpr double kBarItemSpacing = 8;

// How a bar's title is drawn; unset members take the defaults (bold 17, black).
struct TitleTextAttributes {
  FontRef font;
  std::optional<Color> textColor;
  bool operator==(const TitleTextAttributes&) const = default;
};

enum class BarStyle { kDefault = 0, kBlack = 1 };

class NavigationBar : public View {
 public:
  explicit NavigationBar(const Rect& frame = {});
  std::string className() const override { return "NavigationBar"; }

  // The values every new bar starts with (the appearance proxy).
  struct Appearance {
    TitleTextAttributes titleTextAttributes;
    std::optional<Color> barTintColor;
    std::optional<Color> tintColor;
  };
  static Appearance& appearance();

  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  BarStyle barStyle() const { return barStyle_; }
  void setBarStyle(BarStyle style);
  // The bar's background colour; nullopt: the standard light grey.
  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> color);
  // The colour of item titles and the back button.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color);
  // The background image for the default metrics; nullptr removes it.
  const ImageRef& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(ImageRef image);
  const TitleTextAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(const TitleTextAttributes& attributes);

  // How far the background reaches above the bar (under the status bar).
  double backgroundExtension() const { return extension_; }
  void setBackgroundExtension(double points);

  // Shows `item`; `backTitle` is the back button's title (nullopt: none);
  // `back` runs when the back button is tapped. The item is held weakly.
  void showItem(NavigationItem* item, std::optional<std::string> backTitle, std::function<void()> back);
  NavigationItem* topItem() const { return item_; }
  // Rebuilds the item views from the shown item.
  void refresh();

  // The views showing the current item (for tests): the back button (nullptr
  // when none), the title view or title label, and the item views in order.
  ViewRef backButtonView() const { return backView_; }
  ViewRef titleViewShown() const { return titleShown_; }
  const std::vector<ViewRef>& leftItemViews() const { return leftViews_; }
  const std::vector<ViewRef>& rightItemViews() const { return rightViews_; }

  void layoutSubviews() override;
  Size sizeThatFits(const Size& size) const override;

 private:
  ViewRef viewForItem(const BarButtonItemRef& item);
  void updateBackground();

  bool translucent_ = true;
  BarStyle barStyle_ = BarStyle::kDefault;
  std::optional<Color> barTint_;
  std::optional<Color> tint_;
  ImageRef backgroundImage_;
  TitleTextAttributes titleAttributes_;
  double extension_ = 0;

  NavigationItem* item_ = nullptr;
  std::optional<std::string> backTitle_;
  std::function<void()> back_;
  ViewRef background_;
  ViewRef hairline_;
  ViewRef backView_;
  ViewRef titleShown_;
  std::vector<ViewRef> leftViews_, rightViews_;
  std::vector<BarButtonItemRef> leftItems_, rightItems_;
};

}  // namespace platform::ui
