// Per-category helpers of the card editor family: the category's title and
// the field image a row of that category shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/cardmodel/card_items.h"
#include "kit/global_resource.h"

namespace kit {

// The entry of categoryArray at `category`; "" outside the list.
inline std::string CategoryTitle(int32_t category) {
  const TextList& titles = globalResource::shareInstance()->categoryArray();
  return category >= 0 && static_cast<size_t>(category) < titles.size() ? titles[static_cast<size_t>(category)]
                                                                         : std::string();
}

// The field image of an item shown in a row of `category`: a name or common
// item's own image; a company item's company image, or for its title row
// the title image when it also has a company name; an address item's street
// image, or for its post-code row the post-code image when it also has a
// street; nullptr for other rows. *known is false for an item of another
// class.
inline DataRef FieldImageData(const std::shared_ptr<baseItem>& item, int32_t category, bool* known = nullptr) {
  if (known) *known = true;
  if (std::dynamic_pointer_cast<commonItem>(item) || std::dynamic_pointer_cast<nameItem>(item)) {
    return item->itemImageData();
  }
  if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
    if (category == kCategoryCompany) return company->itemImageData();
    if (category == kCategoryTitle) return IsNonEmpty(company->companyName) ? company->titleImageData : company->itemImageData();
    return nullptr;
  }
  if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
    if (category == kCategoryAddress) return address->itemImageData();
    if (category == kCategoryZip) return IsNonEmpty(address->strStreet) ? address->zipImageData : address->itemImageData();
    return nullptr;
  }
  if (known) *known = false;
  return nullptr;
}

}  // namespace kit
