// The items a recognised card side is made of.
//
//   baseItem          what every item has: image, label, sub-type index
//     nameItem        the person's name
//     commonItem      one text value of a kind (itemType): phone, mail, ...
//       TovanIMItem   an instant-messaging account
//     companyItem     company, department and job title
//     fullAddressItem a postal address and post code
//   cardItemdata      one row of the card editor: an item and its category
//
// Items are shared objects: the side and the card editor hold the same
// item. Texts keep nil (nullopt) apart from the empty text. Items archive
// themselves with the platform's keyed archive under their class names; an
// item read back is made by plain construction (see Notes in the .cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/global_resource.h"
#include "platform/foundation/keyed_archive.h"
#include "platform/foundation/value.h"

namespace kit {

class singleCardSideContent;

// A text that may be nil.
using OptionalText = std::optional<std::string>;
// Image bytes as handed in, shared between copies; nullptr is nil. The model
// never decodes them.
using DataRef = std::shared_ptr<const platform::Bytes>;

// True when the text is set and not empty.
inline bool IsNonEmpty(const OptionalText& text) { return text.has_value() && !text->empty(); }

// Kind codes of a commonItem (itemType).
enum ItemKind : int32_t {
  kItemKindPhone = 1,
  kItemKindMail = 2,
  kItemKindCommon = 3,  // no kind of its own; offers the common sub-titles
  kItemKindURL = 4,
  kItemKindIM = 5,
  kItemKindSociety = 6,
  kItemKindNote = 7,
  kItemKindDate = 8,
  kItemKindBirthday = 9,
};

// Editor categories (ItemCategory): array types, positions in categoryArray
// and hand-string positions.
enum ItemCategory : int32_t {
  kCategoryNone = -1,
  kCategoryName = 0,
  kCategoryCompany = 1,
  kCategoryTitle = 2,
  kCategoryPhone = 3,
  kCategoryEmail = 4,
  kCategoryAddress = 5,
  kCategoryZip = 6,
  kCategoryWeb = 7,
  kCategoryIM = 8,
  kCategoryNote = 9,
};

// The prompt of a category ("Pls edit name" ...); nullopt outside 0 to 9.
OptionalText HandString(int32_t category);

// Makes sure the item, side and card classes can be read from archives.
// Called by the model's own constructors; idempotent and thread-safe.
void RegisterCardModelClasses();

class baseItem : public platform::Coding {
 public:
  baseItem() = default;
  ~baseItem() override = default;

  // The user's label when set, else getItemLabel().
  OptionalText itemLabel() const;
  void setItemLabel(const OptionalText& label) { itemLabel_ = label; }
  // The label computed from the content; nil here.
  virtual OptionalText getItemLabel() const { return std::nullopt; }
  // The sub-type titles the user may choose from; nil here.
  virtual std::optional<TextList> getSubCategoryType() const { return std::nullopt; }

  // nullptr changes nothing; other data is stored and hasImage becomes YES.
  void setItemImageData(const DataRef& data);
  const DataRef& itemImageData() const { return itemImageData_; }
  // Drops the image (the editor empties a part of a two-part item).
  void clearItemImageData() { itemImageData_.reset(); }
  bool hasImage() const { return hasImage_; }
  void setHasImage(bool value) { hasImage_ = value; }
  int32_t displayState() const { return displayState_; }
  void setDisplayState(int32_t value) { displayState_ = value; }
  int32_t typeIndex() const { return typeIndex_; }
  void setTypeIndex(int32_t value) { typeIndex_ = value; }
  std::shared_ptr<singleCardSideContent> parent() const { return parent_.lock(); }
  void setParent(const std::shared_ptr<singleCardSideContent>& side) { parent_ = side; }

  // Copies the base fields into `target` (image only when this has one,
  // hasImage, the label as itemLabel() gives it, typeIndex). Null: nothing.
  void clone(baseItem* target) const;
  // A new copy of the item; nullptr for a plain baseItem.
  virtual std::shared_ptr<baseItem> clone() const { return nullptr; }
  // Takes the base fields back from `saved` (the image and hasImage as they
  // are, the label through its getter, typeIndex). Subclasses ignore nil
  // and items of another class, except as noted.
  virtual void restore(const baseItem* saved);

  // Adds "strBaseItemUserDefinedLabel" (the label field, when a non-empty
  // text) and "strBaseItemSubCategoryIndex". Null: nothing.
  virtual void archiveData2Dict(platform::ValueDictionary* dict) const;
  // Writes the fields to the debug log.
  virtual void showContent() const;

  std::string codingClassName() const override { return "baseItem"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 protected:
  // The base part of restore: (nil included).
  void RestoreBase(const baseItem* saved);
  // The user's label as stored (nil when the user set none).
  const OptionalText& itemLabelField() const { return itemLabel_; }

 private:
  bool hasImage_ = false;
  DataRef itemImageData_;
  int32_t displayState_ = 0;
  OptionalText itemLabel_;
  int32_t typeIndex_ = 0;
  std::weak_ptr<singleCardSideContent> parent_;
};

class nameItem : public baseItem {
 public:
  // A name item whose strName is the name prompt.
  static std::shared_ptr<nameItem> getNameItemByHand();

  // Family + given name, else either, else the nickname; "set" means not
  // nil (an empty text counts).
  OptionalText getDisplayName() const;

  using baseItem::clone;
  std::shared_ptr<baseItem> clone() const override;
  void restore(const baseItem* saved) override;
  void showContent() const override;
  std::string codingClassName() const override { return "nameItem"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static std::shared_ptr<nameItem> initWithCoder(const platform::KeyedUnarchiver& coder);

  OptionalText strNamePrefix, strSurName, strSurNamePinYin, strName, strNamePinYin, strMiddleName, strNamePostFix,
      strNickame;
  DataRef avatarImagedata;
};

class commonItem : public baseItem {
 public:
  commonItem() = default;
  // A new item of the kind (a TovanIMItem for kind 5); its value is the
  // prompt of the kind's array type, none when the kind has no array type.
  static std::shared_ptr<commonItem> getHandItem(int32_t kind);
  // The kind's editor category; -1 when it has none.
  static int32_t getItemArrayTypeBySectionType(int32_t kind);
  int32_t getItemArrayType() const { return getItemArrayTypeBySectionType(itemType_); }

  // The sub-type title of typeIndex in the kind's list (the editor's phone
  // titles when `editorTitles`); "Note" / "Birthday" for kinds 7 / 9; nil
  // for other kinds or an index outside the list.
  OptionalText getItemKey(bool editorTitles) const;
  // The list's entry; nil for a null list or an index outside it.
  static OptionalText getItemKeyAtIndex(const TextList* list, int64_t index);
  virtual OptionalText itemKey() const { return getItemKey(false); }
  OptionalText getItemLabel() const override { return getItemKey(false); }
  // The user's label when a non-empty text, else getItemKey(YES).
  OptionalText getSubCategoryKey() const;
  std::optional<TextList> getSubCategoryType() const override;
  // The label printed beside the value on the clean card face: itemKey(),
  // for a phone without one the first plain phone title.
  OptionalText getCardImagePromptLabel() const;

  // Copies typeIndex, the value, itemType and the base fields into `target`.
  void setCommonItemValue(commonItem* target) const;

  using baseItem::clone;
  std::shared_ptr<baseItem> clone() const override;
  void restore(const baseItem* saved) override;
  using baseItem::archiveData2Dict;
  void archiveData2Dict(platform::ValueDictionary* dict) const override;
  void showContent() const override;
  std::string codingClassName() const override { return "commonItem"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static std::shared_ptr<commonItem> initWithCoder(const platform::KeyedUnarchiver& coder);

  const OptionalText& strItemValue() const { return strItemValue_; }
  void setStrItemValue(const OptionalText& value) { strItemValue_ = value; }
  int32_t itemType() const { return itemType_; }
  void setItemType(int32_t value) { itemType_ = value; }

 protected:
  void DecodeCommon(const platform::KeyedUnarchiver& coder);

 private:
  OptionalText strItemValue_;
  int32_t itemType_ = 0;
};

class TovanIMItem : public commonItem {
 public:
  TovanIMItem() { setItemType(kItemKindIM); }
  // An IM item whose value is the IM prompt.
  static std::shared_ptr<TovanIMItem> getHandItem();

  // The common sub-title at typeIndex, then the service of IMIndex in
  // brackets; the empty text when both are out of range.
  OptionalText itemKey() const override;

  using baseItem::clone;
  std::shared_ptr<baseItem> clone() const override;
  void restore(const baseItem* saved) override;
  using commonItem::archiveData2Dict;
  // A new dictionary as archiveData2Dict(dict) fills it, plus "strIMItemIMIndex".
  platform::ValueDictionary archiveData2Dict() const;
  void showContent() const override;
  std::string codingClassName() const override { return "TovanIMItem"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static std::shared_ptr<TovanIMItem> initWithCoder(const platform::KeyedUnarchiver& coder);

  int32_t IMIndex() const { return IMIndex_; }
  void setIMIndex(int32_t value) { IMIndex_ = value; }

 private:
  int32_t IMIndex_ = 0;
};

class companyItem : public baseItem {
 public:
  // typeIndex -1, part codes 0.
  companyItem() { setTypeIndex(-1); }
  // A company item whose companyName / title is the prompt.
  static std::shared_ptr<companyItem> getHandCompnyItem();
  static std::shared_ptr<companyItem> getHandTitleItem();

  // "CO" with a company name, else "Title" with a title, else nil.
  OptionalText getItemLabel() const override;
  std::optional<TextList> getSubCategoryType() const override;

  using baseItem::clone;
  // Copies the three texts; part codes 0 and no title image.
  std::shared_ptr<baseItem> clone() const override;
  void restore(const baseItem* saved) override;
  void showContent() const override;
  std::string codingClassName() const override { return "companyItem"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static std::shared_ptr<companyItem> initWithCoder(const platform::KeyedUnarchiver& coder);

  // Part codes: the part's position in strCompanySubTitles, -1 when absent.
  int32_t eCompanyStrItemType = 0;
  OptionalText companyName;
  int32_t eDepartmentStrItemType = 0;
  OptionalText department;
  int32_t eTitleStrItemType = 0;
  OptionalText title;
  DataRef titleImageData;
};

class fullAddressItem : public baseItem {
 public:
  // An address item whose strStreet / strPostCode is the prompt.
  static std::shared_ptr<fullAddressItem> getHandAddressItem();
  static std::shared_ptr<fullAddressItem> getHandZipItem();

  // The common sub-title at typeIndex; nil outside the list.
  OptionalText getItemLabel() const override;
  std::optional<TextList> getSubCategoryType() const override;
  // Country, state, city, street and post code, the non-empty ones joined
  // by ","; also written to the debug log.
  std::string getFullAddress() const;
  // Appends the piece after a "," when the text is not empty; nothing for
  // a null text or a nil or empty piece.
  static void addString(const OptionalText& piece, std::string* text);

  using baseItem::clone;
  std::shared_ptr<baseItem> clone() const override;
  // Restoring from nil clears the five texts and the base fields.
  void restore(const baseItem* saved) override;
  void showContent() const override;
  std::string codingClassName() const override { return "fullAddressItem"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static std::shared_ptr<fullAddressItem> initWithCoder(const platform::KeyedUnarchiver& coder);

  OptionalText strStreet, strCity, strState, strPostCode, strCountry;
  DataRef zipImageData;
};

// One row of the card editor. (The item accessor cannot carry the class's
// own name in C++: it is cardItem().)
class cardItemdata {
 public:
  const std::shared_ptr<baseItem>& cardItem() const { return cardItemdata_; }
  void setCardItemdata(std::shared_ptr<baseItem> item) { cardItemdata_ = std::move(item); }
  int32_t arrayType() const { return arrayType_; }
  void setArrayType(int32_t value) { arrayType_ = value; }

 private:
  std::shared_ptr<baseItem> cardItemdata_;
  int32_t arrayType_ = 0;
};

// The clone of an item as its own class; nullptr for nullptr.
template <class T>
std::shared_ptr<T> CloneItem(const std::shared_ptr<T>& item) {
  return item ? std::dynamic_pointer_cast<T>(item->clone()) : nullptr;
}

}  // namespace kit
