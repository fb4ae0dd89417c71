// Small builders the card model's tests share.
#pragma once

#include <initializer_list>
#include <memory>

#include "kit/cardmodel/card_items.h"

namespace cardmodeltest {

// Image bytes as the engine hands them over (never decoded by the model).
inline kit::DataRef Data(std::initializer_list<uint8_t> bytes) {
  return std::make_shared<const platform::Bytes>(bytes);
}

inline std::shared_ptr<kit::companyItem> Company(kit::OptionalText name, kit::OptionalText department,
                                                 kit::OptionalText title) {
  auto item = std::make_shared<kit::companyItem>();
  item->companyName = std::move(name);
  item->department = std::move(department);
  item->title = std::move(title);
  return item;
}

// A name item with every text set.
inline std::shared_ptr<kit::nameItem> FullName() {
  auto name = std::make_shared<kit::nameItem>();
  name->strNamePrefix = "Dr";
  name->strSurName = "张";
  name->strSurNamePinYin = "zhang";
  name->strName = "三";
  name->strNamePinYin = "san";
  name->strMiddleName = "M";
  name->strNamePostFix = "Jr";
  name->strNickame = "小张";
  return name;
}

// An address item with every text set.
inline std::shared_ptr<kit::fullAddressItem> FullAddress() {
  auto address = std::make_shared<kit::fullAddressItem>();
  address->strStreet = "科技园";
  address->strCity = "深圳";
  address->strState = "广东";
  address->strCountry = "中国";
  address->strPostCode = "518000";
  return address;
}

}  // namespace cardmodeltest
