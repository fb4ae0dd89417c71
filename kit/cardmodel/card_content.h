// cardContent: the kit's two-sided business card: sides A and B, which is
// current, its creation time in three forms, a synchronisation UUID, group
// ids, a note and a few per-side values kept for the host.
//
// The archive holds the sixteen properties under their own names (see
// card_content.cpp), written through the getters. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/cardmodel/card_side.h"
#include "platform/foundation/image.h"
#include "platform/foundation/keyed_archive.h"
#include "platform/foundation/value.h"

namespace kit {

class cardContent : public platform::Coding {
 public:
  // No sides, side A current, created now (platform::Now()) in the device's
  // time zone.
  cardContent();
  // A card typed in by hand: handItem YES and a new side A.
  static std::shared_ptr<cardContent> getByHandCardContent();

  bool isSideAAvailable() const { return sideACardContent_ != nullptr; }
  bool isSideBAvailable() const { return sideBCardContent_ != nullptr; }
  // Side A or B by bCurrentCardContentSideA; nullptr when that side is unset.
  std::shared_ptr<singleCardSideContent> getCurrentSingleCard() const;

  // The current side's answers; nil without a current side.
  OptionalText getMail() const;
  OptionalText getMobile() const;
  OptionalText getCompany() const;
  OptionalText getChineseName() const;
  OptionalText getENName() const;
  // The current side's city (not its full address).
  OptionalText getAddress() const;

  // The current side as plain text: name, company parts, phones,
  // addresses, web addresses, mails, IMs and notes ("" without a side).
  std::string getCardContent() const;
  // Appends the items' labels and values, one a line (the list step).
  static void appendItems(std::string* text, const std::vector<std::shared_ptr<commonItem>>& items);
  void showContent() const;

  // --- Archive.
  std::string codingClassName() const override { return "cardContent"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static std::shared_ptr<cardContent> initWithCoder(const platform::KeyedUnarchiver& coder);

  // --- Properties.
  uint64_t nSideACardIndex() const { return nSideACardIndex_; }
  void setNSideACardIndex(uint64_t value) { nSideACardIndex_ = value; }
  uint64_t nSideBCardIndex() const { return nSideBCardIndex_; }
  void setNSideBCardIndex(uint64_t value) { nSideBCardIndex_ = value; }
  bool bCurrentCardContentSideA() const { return bCurrentCardContentSideA_; }
  void setBCurrentCardContentSideA(bool value) { bCurrentCardContentSideA_ = value; }
  // Made empty on the first read when unset.
  platform::ValueArray& groupIDArray() const;
  void setGroupIDArray(std::optional<platform::ValueArray> ids) { groupIDArray_ = std::move(ids); }
  const std::shared_ptr<singleCardSideContent>& sideACardContent() const { return sideACardContent_; }
  void setSideACardContent(std::shared_ptr<singleCardSideContent> side) { sideACardContent_ = std::move(side); }
  const std::shared_ptr<singleCardSideContent>& sideBCardContent() const { return sideBCardContent_; }
  void setSideBCardContent(std::shared_ptr<singleCardSideContent> side) { sideBCardContent_ = std::move(side); }
  const OptionalText& strCreateDate() const { return strCreateDate_; }
  void setStrCreateDate(const OptionalText& value) { strCreateDate_ = value; }
  // Made (a new lower-case UUID) on the first read when unset.
  const std::string& syncUUID() const;
  void setSyncUUID(const OptionalText& value) { syncUUID_ = value; }
  // The stored value when > 0; else, from a non-empty strCreateDate, that
  // day's midnight in the device's time zone (then stored); else as stored.
  double createTimeByUTC() const;
  void setCreateTimeByUTC(double value) { createTimeByUTC_ = value; }
  const OptionalText& ENCreateTime() const { return ENCreateTime_; }
  void setENCreateTime(const OptionalText& value) { ENCreateTime_ = value; }
  const OptionalText& cardNote() const { return cardNote_; }
  void setCardNote(const OptionalText& value) { cardNote_ = value; }
  const OptionalText& cardNoteCreateTime() const { return cardNoteCreateTime_; }
  void setCardNoteCreateTime(const OptionalText& value) { cardNoteCreateTime_ = value; }
  const platform::ImageRef& sideBImage() const { return sideBImage_; }
  void setSideBImage(platform::ImageRef image) { sideBImage_ = std::move(image); }
  int64_t sideBRotate() const { return sideBRotate_; }
  void setSideBRotate(int64_t value) { sideBRotate_ = value; }
  int64_t sideARotate() const { return sideARotate_; }
  void setSideARotate(int64_t value) { sideARotate_ = value; }
  bool handItem() const { return handItem_; }
  void setHandItem(bool value) { handItem_ = value; }

 private:
  uint64_t nSideACardIndex_ = 0;
  uint64_t nSideBCardIndex_ = 0;
  bool bCurrentCardContentSideA_ = true;
  // Made or filled by their getters, which writing the archive uses.
  mutable std::optional<platform::ValueArray> groupIDArray_;
  std::shared_ptr<singleCardSideContent> sideACardContent_;
  std::shared_ptr<singleCardSideContent> sideBCardContent_;
  OptionalText strCreateDate_;
  mutable OptionalText syncUUID_;
  mutable double createTimeByUTC_ = 0;
  OptionalText ENCreateTime_;
  OptionalText cardNote_;
  OptionalText cardNoteCreateTime_;
  platform::ImageRef sideBImage_;
  int64_t sideBRotate_ = 0;
  int64_t sideARotate_ = 0;
  bool handItem_ = false;
};

}  // namespace kit
