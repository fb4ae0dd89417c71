// The load-more footer of a table: a 44-point table footer view that asks
// for the next page.
//
// States: idle ("上拉加载更多"), loading (a spinner and "正在加载...") and
// complete ("没有更多数据了"). While idle it starts loading, running its
// action at once, when the user lets go of a drag that pulled the list past
// its end with the footer shown in full, or taps the footer. endLoading
// returns it to idle; noticeNoMoreData makes it complete, after which it never
// runs the action again (until resetNoMoreData). beginLoading puts it into
// loading and runs the action kBeginLoadingDelaySeconds later; nothing
// happens when it is already loading.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/activity_indicator.h"
#include "platform/ui/label.h"
#include "platform/ui/table_view.h"

namespace platform::ui {

enum class LoadMoreState { kIdle, kLoading, kComplete };

class LoadMoreFooter : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kBeginLoadingDelaySeconds = 1;
  static constexpr const char* kIdleText = "上拉加载更多";
  static constexpr const char* kLoadingText = "正在加载...";
  static constexpr const char* kCompleteText = "没有更多数据了";

  // A new idle footer becomes `table`'s footer view, replacing any earlier
  // one (which stops listening). The action runs while `target` lives.
  static std::shared_ptr<LoadMoreFooter> AttachTo(const std::shared_ptr<TableView>& table, std::weak_ptr<void> target,
                                                  std::function<void()> action);
  template <class T>
  static std::shared_ptr<LoadMoreFooter> AttachTo(const std::shared_ptr<TableView>& table,
                                                  const std::shared_ptr<T>& target, void (T::*method)()) {
    std::weak_ptr<T> weak = target;
    return AttachTo(table, std::weak_ptr<void>(target), [weak, method] {
      if (auto t = weak.lock()) ((*t).*method)();
    });
  }
  // The same with a callback that has no target.
  static std::shared_ptr<LoadMoreFooter> AttachTo(const std::shared_ptr<TableView>& table, std::function<void()> callback);
  // The footer attached to `table`, nullptr when none.
  static std::shared_ptr<LoadMoreFooter> FooterOf(const TableView& table);

  LoadMoreFooter();
  ~LoadMoreFooter() override;
  std::string className() const override { return "LoadMoreFooter"; }

  LoadMoreState state() const { return state_; }
  bool isLoading() const { return state_ == LoadMoreState::kLoading; }
  void beginLoading();
  void endLoading();
  void noticeNoMoreData();
  void resetNoMoreData();
  // The text shown now.
  std::string stateText() const { return label_->text(); }

  void layoutSubviews() override;
  void didMoveToSuperview() override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 private:
  void attachParts();
  void setState(LoadMoreState state);
  void startLoadingFromUser();
  void runAction();
  void dragEnded(ScrollView& table);
  void detach();

  std::weak_ptr<TableView> table_;
  int observerId_ = 0;
  bool hasTarget_ = false;
  std::weak_ptr<void> target_;
  std::function<void()> action_;
  LoadMoreState state_ = LoadMoreState::kIdle;
  std::shared_ptr<Label> label_;
  std::shared_ptr<ActivityIndicator> spinner_;
  uint64_t pendingAction_ = 0;
};

}  // namespace platform::ui
