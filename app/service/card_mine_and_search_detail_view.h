// CardMineAndSearchDetailView: the read-only twin of CardDetailView for the
// search and my-cards lists: the same image, rows and calling (mobile and
// landline rows only), loading without an overlay, a fixed maintenance line,
// and a bar with one "更新名片" that does nothing. In editing mode a row opens
// the one-field editor on its label and value, and nothing entered there
// reaches the card.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/service/server_card_view.h"

namespace app {

class CardMineAndSearchDetailView : public ServerCardView {
 public:
  static std::shared_ptr<CardMineAndSearchDetailView> Make(const platform::Rect& frame,
                                                           const std::optional<CardModel>& record = std::nullopt);
  explicit CardMineAndSearchDetailView(const platform::Rect& frame) : ServerCardView(frame) {}
  std::string className() const override { return "CardMineAndSearchDetailView"; }

 protected:
  bool showsLoadingOverlay() const override { return false; }
  std::string maintenanceText() const override { return "维护人1:,最后维护时间: "; }
  bool offersCall(const std::string& label) const override { return label == "手机" || label == "固话"; }
  void buildBar(double width) override;
  void editRow(const CardDetailRow& row, CardDetailSection section) override;
};

}  // namespace app
