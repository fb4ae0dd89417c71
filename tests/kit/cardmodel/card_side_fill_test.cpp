// Filling a card side: filing by field code, the address split, the
// conversion into one-part items and the display pairs.
#include <gtest/gtest.h>

#include "kit/cardmodel/card_side.h"
#include "platform/foundation/debug_log.h"
#include "tests/kit/cardmodel/card_model_helpers.h"
#include "tests/kit/kit_fixture.h"

namespace {

using cardmodeltest::Company;
using kit::companyItem;
using kit::DataRef;
using kit::fullAddressItem;
using kit::OptionalText;
using kit::singleCardSideContent;

// Follows a card side from recognised values to what is displayed. insertValue files a text and
// its image by field code, finders reuse or append company and address items, and the split cuts
// an address text into parts. convertData then reduces the items to one part each, and the display
// getters pick one text per line and tell whether it is a hand-entry prompt. The conversion and
// display cases fill the arrays directly, so they do not depend on filing. Address splitting also
// reads the province and city lists of the shared globalResource, which its case sets for each
// row.
class CardSideFillTest : public kittest::KitTest {};

// The single byte works as a tag: after items are split and reordered, at(0) still tells which
// image ended up where.
DataRef Data(uint8_t byte) { return std::make_shared<const platform::Bytes>(platform::Bytes{byte}); }

// Country is left nil, so an item built only from nil arguments holds nothing at all, which the
// conversion cases need.
std::shared_ptr<fullAddressItem> Address(OptionalText state, OptionalText city, OptionalText street,
                                         OptionalText postCode) {
  auto item = std::make_shared<fullAddressItem>();
  item->strState = state;
  item->strCity = city;
  item->strStreet = street;
  item->strPostCode = postCode;
  return item;
}

// Order is company, department, title. In filed and converted items -1 marks a part the item does
// not stand for; a company item reads {0, -1, -1} and a title item {-1, -1, 2}.
std::vector<int32_t> PartCodes(const companyItem& item) {
  return {item.eCompanyStrItemType, item.eDepartmentStrItemType, item.eTitleStrItemType};
}

// Each row gives a field code, the array it should reach and the sub-type index stored there.
// Codes 3 to 6 all become phones and differ only by index: 3, 2, 6 and 0. Notes and birthdays have
// no sub-type and get -1. The index column is not read for rows that produce no text item. Codes
// 18 and -1 lie outside the handled range and must file nothing.
TEST_F(CardSideFillTest, EveryFieldCodeFilesItsValue) {
  enum Where { kNothing, kName, kPhone, kMail, kURL, kTitle, kCompany, kStreet, kPostCode, kNote, kBirthday };
  struct Case {
    int32_t code;
    Where where;
    int32_t typeIndex;  // of text items
  } const kCases[] = {
      {0, kName, 0},      {1, kNothing, 0},  {2, kNothing, 0},  {3, kPhone, 3},     {4, kPhone, 2},
      {5, kPhone, 6},     {6, kPhone, 0},    {7, kMail, 1},     {8, kURL, 0},       {9, kTitle, 0},
      {10, kCompany, 0},  {11, kStreet, 0},  {12, kPostCode, 0}, {13, kNote, -1},   {14, kNothing, 0},
      {15, kNothing, 0},  {16, kNothing, 0}, {17, kBirthday, -1}, {18, kNothing, 0}, {-1, kNothing, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    singleCardSideContent side;
    const std::string value = "v" + std::to_string(c.code);
    // Code plus one keeps the byte from going negative for code -1 and gives each row an image of
    // its own.
    const DataRef image = Data(static_cast<uint8_t>(c.code + 1));
    // Cleared so that the line found afterwards comes from this call and not from an earlier row.
    // The line is expected even for codes that file nothing.
    platform::ClearDebugLog();
    side.insertValue(value, image, c.code);
    EXPECT_TRUE(platform::DebugLogContains("strValue = " + value + ",nKey = " + std::to_string(c.code)));

    // Counting over all arrays shows that a value lands exactly once and nowhere else. The name is
    // left out of the sum because a fresh side already owns a name item, which code 0 fills in
    // place.
    const size_t items = side.cardPhones().size() + side.cardMails().size() + side.cardURLs().size() +
                         side.cardCompanyItems().size() + side.cardAddresses().size() +
                         side.cardNoteArray().size() + (side.cardBirthday() ? 1 : 0);
    EXPECT_EQ(items, c.where == kNothing || c.where == kName ? 0u : 1u);
    EXPECT_EQ(side.cardNameItem()->strName, c.where == kName ? OptionalText(value) : std::nullopt);

    // Stays null for names, companies, addresses and ignored codes, so the common checks after the
    // switch run only for rows that produced a text item.
    std::shared_ptr<kit::commonItem> text;
    int32_t kind = 0;
    switch (c.where) {
      case kName:
        EXPECT_EQ(side.cardNameItem()->itemImageData(), image);
        break;
      case kPhone:
        text = side.cardPhones()[0], kind = 1;
        break;
      case kMail:
        text = side.cardMails()[0], kind = 2;
        break;
      case kURL:
        text = side.cardURLs()[0], kind = 4;
        break;
      case kNote:
        text = side.cardNoteArray()[0], kind = 7;
        break;
      case kBirthday:
        text = side.cardBirthday(), kind = 9;
        break;
      case kTitle:
        EXPECT_EQ(side.cardCompanyItems()[0]->title, value);
        EXPECT_EQ(PartCodes(*side.cardCompanyItems()[0]), (std::vector<int32_t>{-1, -1, 2}));
        EXPECT_EQ(side.cardCompanyItems()[0]->itemImageData(), image);
        break;
      case kCompany:
        EXPECT_EQ(side.cardCompanyItems()[0]->companyName, value);
        EXPECT_EQ(PartCodes(*side.cardCompanyItems()[0]), (std::vector<int32_t>{0, -1, -1}));
        break;
      case kStreet:
        EXPECT_EQ(side.cardAddresses()[0]->strStreet, value);
        // Filing by code 11 stores the text whole and leaves the country nil, whereas the address
        // split writes "中国" into it.
        EXPECT_EQ(side.cardAddresses()[0]->strCountry, std::nullopt);
        EXPECT_EQ(side.cardAddresses()[0]->itemImageData(), image);
        break;
      case kPostCode:
        EXPECT_EQ(side.cardAddresses()[0]->strPostCode, value);
        EXPECT_EQ(side.cardAddresses()[0]->strStreet, std::nullopt);
        break;
      case kNothing:
        break;
    }
    if (text) {
      EXPECT_EQ(text->strItemValue(), value);
      EXPECT_EQ(text->itemType(), kind);
      EXPECT_EQ(text->typeIndex(), c.typeIndex);
      EXPECT_EQ(text->itemImageData(), image);
      EXPECT_TRUE(text->hasImage());
    }
  }
}

// Items stay in the order they were filed, with no sorting by sub-type. Two companies and a title
// make three separate items: the title does not join the last company, even though that one has no
// title yet. The birthday is a single slot, so the second date replaces the first.
TEST_F(CardSideFillTest, FilingKeepsOrderAndReplacesTheBirthday) {
  singleCardSideContent side;
  side.insertValue("13812345678", nullptr, 6);
  side.insertValue("010-88888888", nullptr, 3);
  side.insertValue("公司甲", nullptr, 10);
  side.insertValue("公司乙", nullptr, 10);
  side.insertValue("经理", nullptr, 9);
  side.insertValue("1980/1/2", nullptr, 17);
  side.insertValue("1990/3/4", nullptr, 17);
  ASSERT_EQ(side.cardPhones().size(), 2u);
  EXPECT_EQ(side.cardPhones()[0]->typeIndex(), 0);
  EXPECT_EQ(side.cardPhones()[1]->typeIndex(), 3);
  EXPECT_FALSE(side.cardPhones()[0]->hasImage());
  ASSERT_EQ(side.cardCompanyItems().size(), 3u);
  EXPECT_EQ(side.cardCompanyItems()[1]->companyName, "公司乙");
  EXPECT_EQ(side.cardCompanyItems()[2]->title, "经理");
  EXPECT_EQ(side.cardBirthday()->strItemValue(), "1990/3/4");
  // A nil value is still filed, giving a note without text, and is logged as "(null)".
  side.insertValue(std::nullopt, nullptr, 13);
  EXPECT_TRUE(platform::DebugLogContains("strValue = (null),nKey = 13"));
  EXPECT_EQ(side.cardNoteArray()[0]->strItemValue(), std::nullopt);
}

// A finder hands back an existing item whose wanted part is still nil and appends a new one
// otherwise.
TEST_F(CardSideFillTest, CompanyAndAddressFindersReuseTheLastOpenItem) {
  singleCardSideContent side;
  auto first = side.getCompanyItem();
  first->companyName = "某公司";
  EXPECT_EQ(side.GetCompanyForTitle(), first);  // its title is still nil
  // Empty is not nil: with title "" the first item counts as taken, so the next request for a
  // title appends a second item. That one has no company name yet, so getCompanyItem returns it as
  // well.
  first->title = "";
  auto second = side.GetCompanyForTitle();
  EXPECT_NE(second, first);
  EXPECT_EQ(side.getCompanyItem(), second);
  EXPECT_EQ(side.cardCompanyItems().size(), 2u);

  // The image that comes with a post code goes into zipImageData and not into the item's own
  // image, so hasImage() stays false.
  auto zip = side.getFullAddressItemForPostCode("518000", Data(1));
  EXPECT_EQ(zip->zipImageData, side.cardAddresses()[0]->zipImageData);
  EXPECT_FALSE(zip->hasImage());
  auto street = side.setFullAddressItem("科技园", nullptr);  // street, state and city nil: same item
  EXPECT_EQ(street, zip);
  EXPECT_EQ(street->strPostCode, std::nullopt);  // the split sets every part
  auto next = side.getFullAddressItemForPostCode("200000", nullptr);
  EXPECT_EQ(next, zip);  // its post code is nil again
  // The item now has the street "科技园", so it is no longer open for another address and a second
  // item is appended.
  auto third = side.setFullAddressItem("南京路", nullptr);
  EXPECT_NE(third, zip);
  EXPECT_EQ(side.cardAddresses().size(), 2u);
}

// In the first row "中国" is skipped, "广东" ends at 省, "深圳" ends at 市, the street runs from there to
// the bracket, and the digits inside become the post code. Province and city are stored only if
// the lists know them, but their text is cut off the street either way. Brackets without a number
// stay in the street, as "(电话)" does, while an unclosed "(518057" is dropped and gives no post
// code. "(12.5)大道" shows that a decimal counts as a number and that text after the bracket is not
// kept.
TEST_F(CardSideFillTest, AddressSplits) {
  const OptionalText none;
  struct Case {
    const char* text;
    bool lists;  // 广东 and 深圳 in the province and city lists
    OptionalText state, city, street, postCode;
  } const kCases[] = {
      {"中国广东省深圳市南山区科技园(518057)", false, none, none, "南山区科技园", "518057"},
      {"中国广东省深圳市南山区科技园(518057)", true, "广东", "深圳", "南山区科技园", "518057"},
      {"南山区科技园(电话)", false, none, none, "南山区科技园(电话)", none},
      {"南山区科技园(518057", false, none, none, "南山区科技园", none},
      {"南山区科技园", false, none, none, "南山区科技园", none},
      {"中国南山区", false, none, none, "中国南山区", none},
      {"广东省深圳市", true, "广东", "深圳", "", none},
      {"", false, none, none, "", none},
      {"(12.5)大道", false, none, none, "", "12.5"},
      // Markers out of order.
      {"省中国广东", true, none, none, "中国广东", none},
      {"深圳市广东省南山", true, none, "深圳", "广东省南山", none},
      {"广东省深圳市南山区", true, "广东", "深圳", "南山区", none},
      {"市中国广东省深圳", true, "广东", none, "中国广东省深圳", none},
      {"南山区)518057(", false, none, none, "南山区)518057(", none},
      {"(518057)深圳市南山区", true, none, "(518057)深圳", "南山区", "518057"},
      {"(中国)广东省深圳市南山", true, none, none, "南山", none},
      {"深圳(市)南山", true, none, none, ")南山", none},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    auto settings = kit::globalResource::shareInstance();
    // The instance is shared, so both lists are replaced in every row; otherwise a row without
    // lists would still see the previous row's entries. The second city entry includes the
    // bracketed digits, because one row yields exactly that text before 市.
    settings->setStrProvinceList(c.lists ? kit::TextList{"广东"} : kit::TextList{});
    settings->setStrCityList(c.lists ? kit::TextList{"深圳", "(518057)深圳"} : kit::TextList{});
    singleCardSideContent side;
    auto item = std::make_shared<fullAddressItem>();
    // An old street shows that the split overwrites it, even when the new one is empty, as for
    // "广东省深圳市".
    item->strStreet = "old";
    EXPECT_EQ(side.setFullAddressItemImageDataInItem(c.text, Data(1), item), item);
    EXPECT_EQ(item->strState, c.state);
    EXPECT_EQ(item->strCity, c.city);
    EXPECT_EQ(item->strStreet, c.street);
    EXPECT_EQ(item->strPostCode, c.postCode);
    // The country is set whether or not the text names it, even for an empty text.
    EXPECT_EQ(item->strCountry, "中国");
    EXPECT_TRUE(item->hasImage());
  }
}

// After conversion an item stands for one thing only: a company, a title, a street address or a
// post code. Items holding two are split, the new half is appended, and the arrays are regrouped
// with companies before titles and streets before post codes.
TEST_F(CardSideFillTest, ConvertBringsEveryItemIntoOnePart) {
  singleCardSideContent side;
  // The reference is read again after convertData, which works because the name item is changed in
  // place and not replaced.
  auto& name = *side.cardNameItem();
  name.strSurName = "张";
  name.strName = "三";
  name.strMiddleName = name.strNamePostFix = name.strNamePinYin = name.strNamePrefix = "x";
  name.strSurNamePinYin = name.strNickame = "y";
  auto combined = Company("某公司", "销售部", "经理");
  combined->titleImageData = Data(7);
  auto departmentOnly = Company(std::nullopt, "研发部", std::nullopt);
  auto titleOnly = Company("", std::nullopt, "总监");
  titleOnly->titleImageData = Data(8);
  auto emptyCompany = Company(std::nullopt, std::nullopt, std::nullopt);
  // Deliberately out of order, with a title first. Four items become five, because the combined
  // one gives up its title to a new item.
  side.cardCompanyItems() = {titleOnly, combined, emptyCompany, departmentOnly};
  auto fullAddress = Address("广东", "深圳", "科技园", "518057");
  fullAddress->zipImageData = Data(9);
  auto codeOnly = Address(std::nullopt, "", std::nullopt, "200000");
  codeOnly->zipImageData = Data(10);
  auto countryOnly = Address(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  countryOnly->strCountry = "中国";
  // Three go in and three come out: the country-only item is dropped, and the full address hands
  // its post code to a new item.
  side.cardAddresses() = {codeOnly, countryOnly, fullAddress};

  EXPECT_TRUE(side.convertData());

  EXPECT_EQ(name.strName, "张三");
  // Surname and given name are now merged into strName. The other parts are cleared and not joined
  // in, so middle name, prefix, suffix and nickname are gone after the conversion.
  for (const OptionalText* part : {&name.strSurName, &name.strMiddleName, &name.strNamePostFix, &name.strNamePinYin,
                                   &name.strNamePrefix, &name.strSurNamePinYin, &name.strNickame}) {
    EXPECT_EQ(*part, std::nullopt);
  }

  const auto& companies = side.cardCompanyItems();
  ASSERT_EQ(companies.size(), 5u);
  EXPECT_EQ(companies[0], combined);
  // The department is appended to the company name without a separator. An item with only a
  // department goes the same way, so "研发部" ends up as a company name.
  EXPECT_EQ(combined->companyName, "某公司销售部");
  EXPECT_EQ(combined->department, std::nullopt);
  EXPECT_EQ(combined->title, std::nullopt);
  EXPECT_EQ(PartCodes(*combined), (std::vector<int32_t>{0, -1, -1}));
  EXPECT_EQ(companies[1], departmentOnly);
  EXPECT_EQ(departmentOnly->companyName, "研发部");
  EXPECT_EQ(companies[2], titleOnly);
  EXPECT_EQ(PartCodes(*titleOnly), (std::vector<int32_t>{-1, -1, 2}));
  // The title image moves into the item's own image, since a one-part item needs only one.
  EXPECT_EQ(titleOnly->itemImageData()->at(0), 8);
  EXPECT_EQ(titleOnly->titleImageData, nullptr);
  EXPECT_EQ(companies[3]->title, "经理");  // split off the combined item
  EXPECT_EQ(PartCodes(*companies[3]), (std::vector<int32_t>{-1, -1, 2}));
  EXPECT_EQ(companies[3]->itemImageData()->at(0), 7);
  EXPECT_EQ(companies[4], emptyCompany);  // goes with the titles, even empty
  EXPECT_FALSE(emptyCompany->hasImage());

  const auto& addresses = side.cardAddresses();
  ASSERT_EQ(addresses.size(), 3u);
  EXPECT_EQ(addresses[0], fullAddress);
  EXPECT_EQ(fullAddress->strStreet, "广东深圳科技园");
  EXPECT_EQ(fullAddress->strState, std::nullopt);
  EXPECT_EQ(fullAddress->strCity, std::nullopt);
  EXPECT_EQ(fullAddress->strPostCode, std::nullopt);
  EXPECT_EQ(fullAddress->zipImageData, nullptr);
  EXPECT_EQ(addresses[1], codeOnly);
  // The empty city becomes nil as well, and the zip image becomes the item's own, here byte 10.
  EXPECT_EQ(codeOnly->strCity, std::nullopt);
  EXPECT_EQ(codeOnly->itemImageData()->at(0), 10);
  EXPECT_EQ(addresses[2]->strPostCode, "518057");
  EXPECT_EQ(addresses[2]->itemImageData()->at(0), 9);
}

// A nickname alone does not become the name, although getDisplayName would show it; the conversion
// clears it and leaves nil. getName() then answers "" where the field itself is nil.
TEST_F(CardSideFillTest, ConvertNamesAndItsResult) {
  struct Case {
    OptionalText sur, given, nick, result;
  } const kCases[] = {
      {"张", "三", std::nullopt, "张三"},
      {"张", "", std::nullopt, "张"},
      {"", "三", std::nullopt, "三"},
      {std::nullopt, std::nullopt, "小张", std::nullopt},
  };
  for (const Case& c : kCases) {
    singleCardSideContent side;
    side.cardNameItem()->strSurName = c.sur;
    side.cardNameItem()->strName = c.given;
    side.cardNameItem()->strNickame = c.nick;
    EXPECT_TRUE(side.convertData());
    EXPECT_EQ(side.cardNameItem()->strName, c.result);
    EXPECT_EQ(side.getName(), c.result.value_or(""));
  }
  // The result is false only when the side has neither a name item nor array entries. One address
  // without any part already makes it true, although the conversion then removes that address. So
  // true does not promise that anything is left to show.
  singleCardSideContent nothing;
  nothing.setCardNameItem(nullptr);
  EXPECT_FALSE(nothing.convertData());
  nothing.cardAddresses().push_back(Address(std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  EXPECT_TRUE(nothing.convertData());
  EXPECT_TRUE(nothing.cardAddresses().empty());
}

// An item supplies one part at most, with the street first: "科技园" with "518057" in the same item
// shows no post code, which is why display expects converted items. An empty street does not
// count, so {"", "518057"} supplies the code. The first match wins, even when it is a prompt and a
// real street follows.
TEST_F(CardSideFillTest, DisplayAddressAndPostCode) {
  const OptionalText none;
  const std::string addressPrompt = "Pls edit address", zipPrompt = "Pls edit zip";
  struct Case {
    std::vector<std::pair<OptionalText, OptionalText>> items;  // street, post code
    OptionalText address, zip;
    bool handAddress, handZip;
  } const kCases[] = {
      {{{"科技园", "518057"}}, "科技园", none, false, false},
      {{{"科技园", none}, {none, "518057"}}, "科技园", "518057", false, false},
      {{{addressPrompt, none}, {none, zipPrompt}}, addressPrompt, zipPrompt, true, true},
      {{{addressPrompt, none}, {none, "518057"}, {"x", "200000"}}, addressPrompt, "518057", true, false},
      {{{"", "518057"}, {"南京路", none}}, "南京路", "518057", false, false},
      {{}, none, none, false, false},
  };
  for (const Case& c : kCases) {
    singleCardSideContent side;
    for (const auto& [street, code] : c.items) side.cardAddresses().push_back(Address(none, none, street, code));
    OptionalText address, zip;
    // Both flags start true, so a row expecting false proves that the call wrote them.
    bool handAddress = true, handZip = true;
    side.getDisplayAddress(&address, &zip, &handAddress, &handZip);
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(zip, c.zip);
    EXPECT_EQ(handAddress, c.handAddress);
    EXPECT_EQ(handZip, c.handZip);
    side.getDisplayAddress(&address, &zip, nullptr, nullptr);  // flag outs are optional
  }
  // With one text out missing the call returns before touching anything, so the flags keep the
  // caller's value and must be initialised there.
  singleCardSideContent side;
  side.cardAddresses().push_back(Address(none, none, "科技园", none));
  OptionalText address;
  bool flag = true;
  side.getDisplayAddress(&address, nullptr, &flag, &flag);
  EXPECT_EQ(address, std::nullopt);
  EXPECT_TRUE(flag);  // nothing written without both text outs
}

// Unlike the address, a title prompt gives way to a later real title: "Pls edit title" followed by
// "经理" shows "经理". The prompt remains when nothing better exists. With no title at all the text is
// nil but the hand flag is still true, so the flag alone does not mean there is a prompt to
// display.
TEST_F(CardSideFillTest, DisplayTitle) {
  const OptionalText none;
  struct Case {
    std::vector<OptionalText> titles;
    OptionalText title;
    bool hand;
  } const kCases[] = {
      {{"Pls edit title", "经理"}, "经理", false},
      {{"Pls edit title"}, "Pls edit title", true},
      {{none, ""}, none, true},
      {{}, none, true},
      {{"总监", "经理"}, "总监", false},
  };
  for (const Case& c : kCases) {
    singleCardSideContent side;
    for (const OptionalText& title : c.titles) side.cardCompanyItems().push_back(Company(none, none, title));
    // Starts as the opposite of the expected flag, so the check fails if the call leaves it alone.
    bool hand = !c.hand;
    EXPECT_EQ(side.getDisplayTitle(&hand), c.title);
    EXPECT_EQ(hand, c.hand);
    EXPECT_EQ(side.getDisplayTitle(nullptr), c.title);
  }
}

// An item with both parts supplies only its title, so the company in the first row comes out nil;
// the address getter prefers the street in the same situation. Here too the first company wins, so
// a prompt hides the real "某公司" that comes later.
TEST_F(CardSideFillTest, DisplayCompanyAndTitle) {
  const OptionalText none;
  struct Case {
    std::vector<std::pair<OptionalText, OptionalText>> items;  // company, title
    OptionalText company, title;
    bool handCompany, handTitle;
  } const kCases[] = {
      {{{"某公司", "经理"}}, none, "经理", false, false},
      {{{"某公司", none}, {none, "经理"}}, "某公司", "经理", false, false},
      {{{"Pls edit company", none}, {none, "Pls edit title"}}, "Pls edit company", "Pls edit title", true, true},
      {{{"Pls edit company", none}, {none, "经理"}, {"某公司", none}}, "Pls edit company", "经理", true, false},
      {{}, none, none, false, false},
  };
  for (const Case& c : kCases) {
    singleCardSideContent side;
    for (const auto& [company, title] : c.items) side.cardCompanyItems().push_back(Company(company, none, title));
    OptionalText company, title;
    bool handCompany = true, handTitle = true;
    side.getDisplayCompany(&company, &title, &handCompany, &handTitle);
    EXPECT_EQ(company, c.company);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(handCompany, c.handCompany);
    EXPECT_EQ(handTitle, c.handTitle);
  }
  // The item holds two prompts, which would raise both flags if they were looked at. They come
  // back false, so the call resets the flags before it checks the text outs, whereas
  // getDisplayAddress leaves them untouched.
  singleCardSideContent side;
  side.cardCompanyItems().push_back(Company("Pls edit company", none, "Pls edit title"));
  OptionalText company;
  bool handCompany = true, handTitle = true;
  side.getDisplayCompany(&company, nullptr, &handCompany, &handTitle);
  EXPECT_EQ(company, std::nullopt);
  EXPECT_FALSE(handCompany);  // both flags NO without both text outs
  EXPECT_FALSE(handTitle);
}

}  // namespace
