// Card items: labels and keys, hand items, array types, the dictionary
// form, copies and rollbacks, and the keyed archive of every item class.
#include "kit/cardmodel/card_items.h"

#include <gtest/gtest.h>

#include "platform/foundation/keyed_archive.h"
#include "tests/kit/cardmodel/card_model_helpers.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit::commonItem;
using kit::companyItem;
using kit::DataRef;
using kit::fullAddressItem;
using kit::nameItem;
using kit::OptionalText;
using kit::TovanIMItem;
using cardmodeltest::Data;

// Pins how card items answer for their keys, labels, sub-type lists and prompts, and what survives
// a copy, a restore, the dictionary form and the archive. Cases build an item through Common or
// directly, change one thing at a time and read the result back through the getters; RoundTrip
// adds the trip through the archive. Nil and empty text are kept apart, because several rules turn
// on that difference. Expected words depend on the language in force, so a case that wants another
// language sets it before reading any text. The sub-type lists belong to the shared globalResource
// instance.
class CardItemsTest : public kittest::KitTest {};

// Leaves the user's label unset, so itemLabel() on the result gives the computed key until a test
// calls setItemLabel. The default value is nil, which the dictionary and archive cases tell apart
// from "".
std::shared_ptr<commonItem> Common(int32_t kind, int32_t typeIndex, OptionalText value = std::nullopt) {
  auto item = std::make_shared<commonItem>();
  item->setItemType(kind);
  item->setTypeIndex(typeIndex);
  item->setStrItemValue(value);
  return item;
}

// Hands the archiver's output straight to the unarchiver, so whatever differs in the result was
// either not archived or changed on reading. The result can be null, so callers assert on it
// before they look inside.
template <class T>
std::shared_ptr<T> RoundTrip(const T& item) {
  return platform::KeyedUnarchiver::unarchiveObjectOfClass<T>(
      platform::KeyedArchiver::archivedDataWithRootObject(item));
}

// Kind picks the source of the key and the index picks an entry in it. Kind 1 with index 5 shows
// why there are separate getters: the plain key is "Home Fax", while the editor form carries
// markup. Kind 1 with index 10 or -1 has no key, yet the prompt label still falls back to a text;
// kind 2 with index 3 has no such fallback and stays nil. Kinds 7 and 9 keep their fixed key even
// with indexes 42 and -7.
TEST_F(CardItemsTest, KeysFollowKindAndSubType) {
  const OptionalText none;
  struct Case {
    int32_t kind, typeIndex;
    OptionalText key, editorKey, subCategoryKey, promptLabel;
  } const kCases[] = {
      {1, 3, "Work", "Work", "Work", "Work"},
      {1, 5, "Home Fax", "Fax<font size=10>(H)</font>", "Fax<font size=10>(H)</font>", "Home Fax"},
      {1, 10, none, none, none, "Moblie"},
      {1, -1, none, none, none, "Moblie"},
      {2, 1, "Work", "Work", "Work", "Work"},
      {2, 3, none, none, none, none},
      {3, 0, none, none, none, none},
      {0, 0, none, none, none, none},
      {4, 0, "First", "First", "First", "First"},
      {5, 3, "Weibo", "Weibo", "Weibo", "Weibo"},
      {6, 2, "人人网", "人人网", "人人网", "人人网"},
      {7, 42, "Note", "Note", "Note", "Note"},
      {8, 0, "Aniversary date", "Aniversary date", "Aniversary date", "Aniversary date"},
      {9, -7, "Birthday", "Birthday", "Birthday", "Birthday"},
      {11, 0, none, none, none, none},
  };
  for (const Case& c : kCases) {
    // Every row shares the same expectations, so the trace is what tells a failing row from the
    // others.
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " index " << c.typeIndex);
    auto item = Common(c.kind, c.typeIndex);
    EXPECT_EQ(item->itemKey(), c.key);
    // No user label is set here, so both label getters must fall through to the computed key.
    EXPECT_EQ(item->getItemLabel(), c.key);
    EXPECT_EQ(item->itemLabel(), c.key);
    EXPECT_EQ(item->getItemKey(true), c.editorKey);
    EXPECT_EQ(item->getSubCategoryKey(), c.subCategoryKey);
    EXPECT_EQ(item->getCardImagePromptLabel(), c.promptLabel);
  }
}

// Three getters treat the user's label differently. itemLabel() returns it whenever it is set,
// even when empty; getSubCategoryKey() uses it only when it has text; itemKey() ignores it and
// keeps working from kind 1 and index 3, hence "Work" beside "Office".
TEST_F(CardItemsTest, UserLabelWinsOverTheComputedOne) {
  auto phone = Common(1, 3);
  phone->setItemLabel("Office");
  EXPECT_EQ(phone->itemLabel(), "Office");
  EXPECT_EQ(phone->getSubCategoryKey(), "Office");
  EXPECT_EQ(phone->itemKey(), "Work");
  phone->setItemLabel("");  // an empty label does not hide the editor's title
  EXPECT_EQ(phone->getSubCategoryKey(), "Work");
  EXPECT_EQ(phone->itemLabel(), "");
}

// With two entries the valid indexes are 0 and 1. Index 2 equals the size and is the first one
// refused; a negative index and a null list also give nil instead of reading out of range.
TEST_F(CardItemsTest, ListEntryLookupRejectsOutsideIndexes) {
  const kit::TextList list{"a", "b"};
  EXPECT_EQ(commonItem::getItemKeyAtIndex(&list, 1), "b");
  EXPECT_EQ(commonItem::getItemKeyAtIndex(&list, 2), std::nullopt);
  EXPECT_EQ(commonItem::getItemKeyAtIndex(&list, -1), std::nullopt);
  EXPECT_EQ(commonItem::getItemKeyAtIndex(nullptr, 0), std::nullopt);
}

TEST_F(CardItemsTest, SubCategoryListsByKind) {
  // Expected lists are read from the shared instance and not spelled out, so this checks which
  // list a kind is given and not the words in it.
  auto settings = kit::globalResource::shareInstance();
  EXPECT_EQ(Common(2, 0)->getSubCategoryType(), settings->strCommonSubTitles());
  EXPECT_EQ(Common(3, 0)->getSubCategoryType(), settings->strCommonSubTitles());
  EXPECT_EQ(Common(4, 0)->getSubCategoryType(), settings->strURLSubTitles());
  EXPECT_EQ(Common(1, 0)->getSubCategoryType(), settings->strTovanPhoneSubTypes());
  // Having a key does not mean having a list: kind 7 answers "Note" in the key table, yet offers
  // nothing to choose from here. The kind is streamed because the loop has no trace.
  for (int32_t kind : {0, 5, 6, 7, 8, 9}) EXPECT_EQ(Common(kind, 0)->getSubCategoryType(), std::nullopt) << kind;
  EXPECT_EQ(TovanIMItem().getSubCategoryType(), std::nullopt);
  // Company and address items get the common list from their class; neither has its kind set here.
  EXPECT_EQ(companyItem().getSubCategoryType(), settings->strCommonSubTitles());
  EXPECT_EQ(fullAddressItem().getSubCategoryType(), settings->strCommonSubTitles());
  EXPECT_EQ(nameItem().getSubCategoryType(), std::nullopt);
}

// A hand item holds the prompt shown before the user has typed anything. The prompt and the array
// type go together: kinds 1, 2, 4, 5 and 7 have both, and the other kinds listed get nil and -1.
// Those still yield a real item carrying the requested kind, so the caller has to look at the
// value or at the array type, not at the pointer.
TEST_F(CardItemsTest, HandItemsAndArrayTypesForEveryKind) {
  struct Case {
    int32_t kind, arrayType;
    OptionalText value;
  } const kCases[] = {
      {0, -1, std::nullopt}, {1, 3, "Pls edit mobile"}, {2, 4, "Pls edit mail"}, {3, -1, std::nullopt},
      {4, 7, "Pls edit web"}, {5, 8, "Pls edit IM"},    {6, -1, std::nullopt},    {7, 9, "Pls edit note"},
      {8, -1, std::nullopt}, {9, -1, std::nullopt},     {10, -1, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    auto item = commonItem::getHandItem(c.kind);
    EXPECT_EQ(item->itemType(), c.kind);
    EXPECT_EQ(item->strItemValue(), c.value);
    EXPECT_EQ(item->getItemArrayType(), c.arrayType);
    // The static lookup by section type must agree with the item's own answer, or an item would be
    // filed in a different array from the one its section shows.
    EXPECT_EQ(commonItem::getItemArrayTypeBySectionType(c.kind), c.arrayType);
    // Only kind 5 needs the derived class, since it carries a service index besides the common
    // fields. Code that casts hand items relies on this.
    EXPECT_EQ(dynamic_cast<TovanIMItem*>(item.get()) != nullptr, c.kind == 5);
  }
  EXPECT_EQ(TovanIMItem::getHandItem()->strItemValue(), "Pls edit IM");
  EXPECT_EQ(TovanIMItem::getHandItem()->itemType(), 5);
  EXPECT_EQ(nameItem::getNameItemByHand()->strName, "Pls edit name");
  EXPECT_EQ(companyItem::getHandCompnyItem()->companyName, "Pls edit company");
  EXPECT_EQ(companyItem::getHandTitleItem()->title, "Pls edit title");
  // The part code stays 0 here, although a title that a card side files from a field code gets 2.
  // The code alone therefore does not identify a hand-made title.
  EXPECT_EQ(companyItem::getHandTitleItem()->eTitleStrItemType, 0);
  EXPECT_EQ(fullAddressItem::getHandAddressItem()->strStreet, "Pls edit address");
  EXPECT_EQ(fullAddressItem::getHandZipItem()->strPostCode, "Pls edit zip");
}

TEST_F(CardItemsTest, HandItemsUseTheUsersLanguage) {
  // Must come before the items are asked for text; the prompt and the keys below are then looked
  // up in Chinese. The company label shows the same switch: "公司" here, "CO" in the label case
  // further down.
  SetLanguages({"zh-Hans"});
  EXPECT_EQ(commonItem::getHandItem(1)->strItemValue(), "请输入手机");
  EXPECT_EQ(Common(7, 0)->itemKey(), "备注");
  EXPECT_EQ(Common(9, 0)->itemKey(), "生日");
  companyItem company;
  company.companyName = "某公司";
  EXPECT_EQ(company.getItemLabel(), "公司");
}

// A null image is ignored by the setter, both on a fresh item and on one that already has an
// image. Clearing takes another route: restore() does accept a null image, as the restore case
// shows.
TEST_F(CardItemsTest, ImageSetterNeverRemovesAnImage) {
  commonItem item;
  item.setItemImageData(nullptr);
  EXPECT_FALSE(item.hasImage());
  const DataRef image = Data({1, 2});
  item.setItemImageData(image);
  item.setItemImageData(nullptr);
  // Compares the pointers, so the item must still hold the very same buffer and not equal bytes.
  EXPECT_EQ(item.itemImageData(), image);
  EXPECT_TRUE(item.hasImage());
}

TEST_F(CardItemsTest, DisplayNameAndCompanyAndAddressLabels) {
  // Surname and given name are joined with no separator, "张" and "三" giving "张三", and one of them
  // alone is enough. The nickname is used only when both are nil: "张" with no given name gives "张"
  // and not "小张".
  struct NameCase {
    OptionalText sur, given, nick, display;
  } const kNames[] = {
      {"张", "三", "小张", "张三"}, {"", "三", std::nullopt, "三"},          {"张", std::nullopt, "小张", "张"},
      {std::nullopt, "三", "x", "三"}, {std::nullopt, std::nullopt, "小张", "小张"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const NameCase& c : kNames) {
    nameItem name;
    name.strSurName = c.sur;
    name.strName = c.given;
    name.strNickame = c.nick;
    EXPECT_EQ(name.getDisplayName(), c.display);
    EXPECT_EQ(name.itemLabel(), std::nullopt);
  }

  // The company name decides the label first and the title second, and an empty company name
  // counts as absent. So the label goes from nil to "Title", stays there for "", and turns to "CO"
  // once the name has text.
  companyItem company;
  EXPECT_EQ(company.typeIndex(), -1);
  EXPECT_EQ(company.getItemLabel(), std::nullopt);
  company.title = "经理";
  EXPECT_EQ(company.getItemLabel(), "Title");
  company.companyName = "";
  EXPECT_EQ(company.getItemLabel(), "Title");
  company.companyName = "某公司";
  EXPECT_EQ(company.getItemLabel(), "CO");

  // A fresh address has index 0, which is "Home". The common titles end with "Other" at index 2,
  // so index 3 finds nothing and the label is nil.
  fullAddressItem address;
  EXPECT_EQ(address.getItemLabel(), "Home");
  address.setTypeIndex(3);
  EXPECT_EQ(address.getItemLabel(), std::nullopt);
}

// The key is the common title followed by the service in brackets, and a part whose index is
// outside its list is left out. Indexes 1 and 0 give "Work" and "(QQ)"; index 9 names no service,
// so "Other" stands without brackets. With both parts missing the key is "" and not nil, unlike a
// common item's.
TEST_F(CardItemsTest, IMLabelJoinsCommonTitleAndService) {
  struct Case {
    int32_t typeIndex, imIndex;
    const char* key;
  } const kCases[] = {{-1, 3, "(Skype)"}, {1, 0, "Work(QQ)"}, {2, 9, "Other"}, {5, -1, ""}};
  for (const Case& c : kCases) {
    TovanIMItem item;
    item.setTypeIndex(c.typeIndex);
    item.setIMIndex(c.imIndex);
    EXPECT_EQ(item.itemKey(), c.key);
  }
  TovanIMItem item;
  // One index is read in two ways. getItemLabel() looks up 3 among the entries of kind 5 and finds
  // "Weibo", as in the key table. The prompt label takes 3 as a common title, finds none, and
  // leaves only the default service 0, "(QQ)".
  item.setTypeIndex(3);
  EXPECT_EQ(item.getItemLabel(), "Weibo");  // the common item's label, not the account's
  EXPECT_EQ(item.getCardImagePromptLabel(), "(QQ)");
}

// Parts run from country to street with the post code last. A comma is written only between parts
// that have text, so the empty state leaves no doubled comma and a lone post code has none at all.
TEST_F(CardItemsTest, FullAddressJoinsThePresentParts) {
  fullAddressItem address;
  address.strPostCode = "200001";
  EXPECT_EQ(address.getFullAddress(), "200001");
  fullAddressItem shanghai;
  shanghai.strCountry = "中国";
  shanghai.strState = "";
  shanghai.strCity = "上海";
  shanghai.strStreet = "南京路1号";
  EXPECT_EQ(shanghai.getFullAddress(), "中国,上海,南京路1号");
  // Nil and empty pieces must leave the text untouched, without even a separator, and a null
  // target is accepted.
  std::string text;
  fullAddressItem::addString(std::nullopt, &text);
  fullAddressItem::addString("", &text);
  fullAddressItem::addString("a", nullptr);
  EXPECT_EQ(text, "");
}

// The sub-category index is written in every form checked here, even when it is 0 or -1. The
// user's label appears only when it has text, so the phone's computed label is absent from its
// dictionary.
TEST_F(CardItemsTest, DictionaryForm) {
  auto phone = Common(1, 2, "010-1234");
  platform::ValueDictionary dict;
  phone->archiveData2Dict(&dict);
  EXPECT_EQ(dict, (platform::ValueDictionary{{"strBaseItemSubCategoryIndex", 2},
                                             {"strItemtype", 1},
                                             {"strItemValue", "010-1234"}}));

  // An empty value and an empty label are both left out, so a reader of the dictionary cannot tell
  // empty from nil; the archive does keep that difference.
  auto empty = Common(2, 0, "");
  empty->setItemLabel("");
  platform::ValueDictionary emptyDict;
  empty->archiveData2Dict(&emptyDict);
  EXPECT_EQ(emptyDict, (platform::ValueDictionary{{"strBaseItemSubCategoryIndex", 0}, {"strItemtype", 2}}));

  // A company item writes no kind and no value key. Its index is -1 from the start and goes out
  // unchanged.
  companyItem company;
  company.setItemLabel("Mine");
  platform::ValueDictionary companyDict;
  company.archiveData2Dict(&companyDict);
  EXPECT_EQ(companyDict, (platform::ValueDictionary{{"strBaseItemUserDefinedLabel", "Mine"},
                                                    {"strBaseItemSubCategoryIndex", -1}}));
  company.archiveData2Dict(nullptr);  // nothing happens

  // The form without an argument returns the dictionary itself. Kind 5 appears without setItemType
  // because the class starts out with it, and the service index is added under a key of its own.
  TovanIMItem im;
  im.setIMIndex(3);
  im.setStrItemValue("12345");
  EXPECT_EQ(im.archiveData2Dict(), (platform::ValueDictionary{{"strBaseItemSubCategoryIndex", 0},
                                                               {"strItemtype", 5},
                                                               {"strItemValue", "12345"},
                                                               {"strIMItemIMIndex", 3}}));
}

// A clone is not a full duplicate. Display state, part codes and the separate title and zip images
// are left behind, while texts, kind, index and the item's own image come along.
TEST_F(CardItemsTest, ClonesCopyFieldsAndFreezeTheLabel) {
  auto phone = Common(1, 3, "123");
  phone->setItemImageData(Data({9}));
  phone->setDisplayState(4);
  auto phoneCopy = kit::CloneItem(phone);
  EXPECT_EQ(phoneCopy->strItemValue(), "123");
  EXPECT_EQ(phoneCopy->itemType(), 1);
  EXPECT_EQ(phoneCopy->typeIndex(), 3);
  EXPECT_TRUE(phoneCopy->hasImage());
  EXPECT_EQ(phoneCopy->itemImageData(), phone->itemImageData());
  EXPECT_EQ(phoneCopy->displayState(), 0);
  // Cloning stores the source's computed "Work" as the copy's own label. A computed label would
  // follow the new index, so an unchanged one proves that it was stored.
  phoneCopy->setTypeIndex(0);  // the label was frozen from the getter
  EXPECT_EQ(phoneCopy->itemLabel(), "Work");

  TovanIMItem im;
  im.setIMIndex(2);
  im.setStrItemValue("id");
  // clone() returns a base pointer; the cast succeeds only if the copy really is an IM item,
  // without which the service index would be lost.
  auto imCopy = std::dynamic_pointer_cast<TovanIMItem>(im.clone());
  ASSERT_NE(imCopy, nullptr);
  EXPECT_EQ(imCopy->IMIndex(), 2);
  EXPECT_EQ(imCopy->itemType(), 5);
  EXPECT_EQ(imCopy->strItemValue(), "id");

  // Part codes -1, -1 and 2 all come back as 0, so a copied title is no longer marked as
  // title-only. Code that depends on the codes has to set them again on the copy.
  companyItem title;
  title.eCompanyStrItemType = -1;
  title.eDepartmentStrItemType = -1;
  title.eTitleStrItemType = 2;
  title.title = "经理";
  title.titleImageData = Data({1});
  title.setItemImageData(Data({2}));
  auto titleCopy = std::dynamic_pointer_cast<companyItem>(title.clone());
  EXPECT_EQ(titleCopy->eCompanyStrItemType, 0);
  EXPECT_EQ(titleCopy->eDepartmentStrItemType, 0);
  EXPECT_EQ(titleCopy->eTitleStrItemType, 0);
  EXPECT_EQ(titleCopy->titleImageData, nullptr);
  EXPECT_EQ(titleCopy->itemImageData(), title.itemImageData());
  EXPECT_EQ(titleCopy->title, "经理");
  EXPECT_EQ(titleCopy->itemLabel(), "Title");

  nameItem name;
  name.avatarImagedata = Data({7});
  name.strNickame = "小张";
  auto nameCopy = std::dynamic_pointer_cast<nameItem>(name.clone());
  EXPECT_EQ(nameCopy->avatarImagedata.get(), name.avatarImagedata.get());  // shared, not copied
  EXPECT_EQ(nameCopy->strNickame, "小张");

  fullAddressItem address;
  address.strStreet = "科技园";
  address.zipImageData = Data({3});
  auto addressCopy = std::dynamic_pointer_cast<fullAddressItem>(address.clone());
  EXPECT_EQ(addressCopy->strStreet, "科技园");
  EXPECT_EQ(addressCopy->zipImageData, nullptr);
  EXPECT_EQ(addressCopy->itemLabel(), "Home");

  // The base class has nothing to copy into and returns null, so a caller holding a baseItem
  // pointer must check the result.
  EXPECT_EQ(kit::baseItem().clone(), nullptr);
  phone->clone(nullptr);  // nothing happens
}

TEST_F(CardItemsTest, RestoreTakesEveryFieldBack) {
  const auto full = cardmodeltest::FullName();
  nameItem& name = *full;
  auto saved = std::dynamic_pointer_cast<nameItem>(name.clone());
  // Four texts are cleared and the other four overwritten, so the restore must both fill nil
  // fields and replace ones already set.
  name.strNamePrefix = name.strSurName = name.strSurNamePinYin = name.strName = std::nullopt;
  name.strNamePinYin = name.strMiddleName = name.strNamePostFix = name.strNickame = "x";
  name.restore(saved.get());
  EXPECT_EQ(name.strNamePrefix, "Dr");
  EXPECT_EQ(name.strSurName, "张");
  EXPECT_EQ(name.strSurNamePinYin, "zhang");
  EXPECT_EQ(name.strName, "三");
  EXPECT_EQ(name.strNamePinYin, "san");
  EXPECT_EQ(name.strMiddleName, "M");
  EXPECT_EQ(name.strNamePostFix, "Jr");
  EXPECT_EQ(name.strNickame, "小张");

  // The saved item differs in kind, index and value and has no image. A restore that went through
  // the image setter would keep the old picture, since that setter ignores null.
  auto phone = Common(1, 0, "1");
  phone->setItemImageData(Data({1}));
  auto savedPhone = Common(2, 1, "a@b.cn");
  phone->restore(savedPhone.get());
  EXPECT_EQ(phone->strItemValue(), "a@b.cn");
  EXPECT_EQ(phone->itemType(), 2);
  EXPECT_EQ(phone->typeIndex(), 1);
  EXPECT_EQ(phone->itemImageData(), nullptr);  // taken as it is, nil included
  EXPECT_FALSE(phone->hasImage());
  EXPECT_EQ(phone->itemLabel(), "Work");

  TovanIMItem im, savedIm;
  savedIm.setIMIndex(3);
  im.restore(&savedIm);
  EXPECT_EQ(im.IMIndex(), 3);

  companyItem company, savedCompany;
  company.eTitleStrItemType = 2;
  savedCompany.department = "销售部";
  company.restore(&savedCompany);
  EXPECT_EQ(company.department, "销售部");
  EXPECT_EQ(company.eTitleStrItemType, 2);  // part codes are not taken back
}

// Name, common, IM and company items leave themselves alone when there is nothing to restore from.
// The address instead treats nil as a blank item and wipes itself, so restoring an address without
// a saved copy loses its contents.
TEST_F(CardItemsTest, RestoreFromNilIsIgnoredExceptByTheAddress) {
  nameItem name;
  name.strName = "三";
  name.restore(nullptr);
  EXPECT_EQ(name.strName, "三");
  auto phone = Common(1, 2, "1");
  phone->restore(nullptr);
  EXPECT_EQ(phone->strItemValue(), "1");
  EXPECT_EQ(phone->typeIndex(), 2);
  TovanIMItem im;
  im.setIMIndex(1);
  im.restore(nullptr);
  EXPECT_EQ(im.IMIndex(), 1);
  companyItem company;
  company.title = "经理";
  company.restore(nullptr);
  EXPECT_EQ(company.title, "经理");

  const auto fullAddress = cardmodeltest::FullAddress();
  fullAddressItem& address = *fullAddress;
  // Image, label and index get non-default values first, so the checks below can see each of them
  // being reset.
  address.setItemImageData(Data({1}));
  address.setItemLabel("Mine");
  address.setTypeIndex(2);
  address.restore(nullptr);
  EXPECT_EQ(address.strStreet, std::nullopt);
  EXPECT_EQ(address.strCity, std::nullopt);
  EXPECT_EQ(address.strState, std::nullopt);
  EXPECT_EQ(address.strCountry, std::nullopt);
  EXPECT_EQ(address.strPostCode, std::nullopt);
  EXPECT_EQ(address.itemImageData(), nullptr);
  EXPECT_FALSE(address.hasImage());
  EXPECT_EQ(address.typeIndex(), 0);
  EXPECT_EQ(address.itemLabel(), "Home");  // no label of its own any more
}

// The archive holds texts, and for common and IM items the numbers that select their labels.
// Images, user labels, part codes and the index of company and address items do not survive, so
// each block sets such a field and expects its default back.
TEST_F(CardItemsTest, EveryItemClassRoundTripsItsArchivedFields) {
  const auto full = cardmodeltest::FullName();
  nameItem& name = *full;
  name.strName = "";  // empty stays apart from nil
  name.strNickame = std::nullopt;
  name.avatarImagedata = Data({1});
  name.setItemImageData(Data({2}));
  auto nameBack = RoundTrip(name);
  ASSERT_NE(nameBack, nullptr);
  EXPECT_EQ(nameBack->strSurName, "张");
  EXPECT_EQ(nameBack->strSurNamePinYin, "zhang");
  EXPECT_EQ(nameBack->strName, "");
  EXPECT_EQ(nameBack->strNamePinYin, "san");
  EXPECT_EQ(nameBack->strMiddleName, "M");
  EXPECT_EQ(nameBack->strNamePostFix, "Jr");
  EXPECT_EQ(nameBack->strNamePrefix, "Dr");
  EXPECT_EQ(nameBack->strNickame, std::nullopt);
  EXPECT_EQ(nameBack->avatarImagedata, nullptr);
  EXPECT_FALSE(nameBack->hasImage());

  auto phone = Common(1, 6, std::nullopt);
  phone->setItemLabel("Mine");
  auto phoneBack = RoundTrip(*phone);
  ASSERT_NE(phoneBack, nullptr);
  EXPECT_EQ(phoneBack->typeIndex(), 6);
  EXPECT_EQ(phoneBack->itemType(), 1);
  EXPECT_EQ(phoneBack->strItemValue(), std::nullopt);
  // With the user's label gone, kind 1 and index 6 compute "Work Fax" again. A clone differs here,
  // since it carries the label along.
  EXPECT_EQ(phoneBack->itemLabel(), "Work Fax");  // the user's label is not archived

  TovanIMItem im;
  im.setTypeIndex(1);
  im.setIMIndex(2);
  im.setStrItemValue("gtalk-id");
  auto imBack = RoundTrip(im);
  ASSERT_NE(imBack, nullptr);
  EXPECT_EQ(imBack->IMIndex(), 2);
  EXPECT_EQ(imBack->typeIndex(), 1);
  EXPECT_EQ(imBack->itemType(), 5);
  EXPECT_EQ(imBack->strItemValue(), "gtalk-id");

  companyItem company;
  company.companyName = "某公司";
  company.department = "销售部";
  company.title = "经理";
  company.eCompanyStrItemType = -1;
  company.titleImageData = Data({1});
  auto companyBack = RoundTrip(company);
  ASSERT_NE(companyBack, nullptr);
  EXPECT_EQ(companyBack->companyName, "某公司");
  EXPECT_EQ(companyBack->department, "销售部");
  EXPECT_EQ(companyBack->title, "经理");
  // A company built in code starts with index -1, but one read from an archive has 0, so the two
  // are not interchangeable where the index matters.
  EXPECT_EQ(companyBack->typeIndex(), 0);
  EXPECT_EQ(companyBack->eCompanyStrItemType, 0);
  EXPECT_EQ(companyBack->eDepartmentStrItemType, 0);
  EXPECT_EQ(companyBack->eTitleStrItemType, 0);
  EXPECT_EQ(companyBack->titleImageData, nullptr);
  EXPECT_EQ(companyBack->itemImageData(), nullptr);

  const auto fullAddress = cardmodeltest::FullAddress();
  fullAddressItem& address = *fullAddress;
  address.setTypeIndex(2);
  address.zipImageData = Data({1});
  auto addressBack = RoundTrip(address);
  ASSERT_NE(addressBack, nullptr);
  EXPECT_EQ(addressBack->getFullAddress(), "中国,广东,深圳,科技园,518000");
  EXPECT_EQ(addressBack->typeIndex(), 0);
  EXPECT_EQ(addressBack->zipImageData, nullptr);
}

// Reading overwrites the kind the class starts with. Stored kind 1 replaces 5, and an archive with
// no keys gives 0 and not 5, so the kind of an unarchived IM item cannot be assumed; the class is
// what identifies it.
TEST_F(CardItemsTest, AnIMItemTakesItsKindFromTheArchive) {
  const std::string archive = R"({"$archiver": "KeyedArchiver", "$version": 1, "$root":
      {"$class": "TovanIMItem", "$keys": {"strTypeIndex": 0, "strItemValue": null, "strItemtype": 1,
                                          "strIMItemIMIndex": 1}}})";
  auto im = platform::KeyedUnarchiver::unarchiveObjectOfClass<TovanIMItem>(archive);
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->itemType(), 1);
  EXPECT_EQ(im->IMIndex(), 1);
  EXPECT_EQ(im->strItemValue(), std::nullopt);

  const std::string bare = R"({"$archiver": "KeyedArchiver", "$version": 1, "$root":
      {"$class": "TovanIMItem", "$keys": {}}})";
  auto plain = platform::KeyedUnarchiver::unarchiveObjectOfClass<TovanIMItem>(bare);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->itemType(), 0);
}

// Class name and key names are the stored format: renaming one would leave archives already
// written unreadable in that field. Both sides are compared as parsed JSON, so spacing and key
// order do not matter.
TEST_F(CardItemsTest, ArchiveKeysAreFixed) {
  auto phone = Common(1, 0, "138");
  const nlohmann::json archive = nlohmann::json::parse(platform::KeyedArchiver::archivedDataWithRootObject(*phone));
  EXPECT_EQ(archive["$root"]["$class"], "commonItem");
  EXPECT_EQ(archive["$root"]["$keys"],
            (nlohmann::json{{"strTypeIndex", 0}, {"strItemValue", "138"}, {"strItemtype", 1}}));
  auto nilValue = Common(2, 1);
  const nlohmann::json nilArchive =
      nlohmann::json::parse(platform::KeyedArchiver::archivedDataWithRootObject(*nilValue));
  EXPECT_TRUE(nilArchive["$root"]["$keys"].contains("strItemValue"));  // written even when nil
  EXPECT_TRUE(nilArchive["$root"]["$keys"]["strItemValue"].is_null());
}

}  // namespace
