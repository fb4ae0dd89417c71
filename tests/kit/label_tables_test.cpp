// The card editor's label tables, their lookups, the contact-store labels
// and the prompts of hand-added items.
#include <gtest/gtest.h>

#include "platform/contacts/labels.h"
#include "kit/card_data_resource.h"
#include "kit/global_resource.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit::cardDataResource;
using kit::globalResource;

class LabelTablesTest : public kittest::KitTest {};

TEST_F(LabelTablesTest, TablesHoldTheirEntriesInOrder) {
  auto r = globalResource::shareInstance();
  EXPECT_EQ(r->strCompanySubTitles(), (kit::TextList{"Company", "Department", "Title"}));
  // The order is part of the contract: positions in this table match the indexes getPhoneRefString
  // takes, for example 5 for the home fax and 8 for the pager. The spelling matters too, since
  // lookups go by the text.
  EXPECT_EQ(r->strPhoneSubTitles(), (kit::TextList{"Moblie", "iPhone", "Home", "Work", "Main", "Home Fax", "Work Fax",
                                                   "Other Fax", "BP", "Other"}));
  // Entries of this table may carry font markup, so they are not plain text and differ from the
  // entries of the phone table at the same position.
  EXPECT_EQ(r->strTovanPhoneSubTypes()[5], "Fax<font size=10>(H)</font>");
  EXPECT_EQ(r->strTovanPhoneSubTypes().size(), 10u);
  EXPECT_EQ(r->strCommonSubTitles(), (kit::TextList{"Home", "Work", "Other"}));
  EXPECT_EQ(r->strURLSubTitles(), (kit::TextList{"First", "Home", "Work", "Other"}));
  // The two messenger tables are not interchangeable. They differ in the case of "GTalk" and in
  // the last entry, and a lookup in section 5 uses the second one, where "Skype" is at 3.
  EXPECT_EQ(r->strTovanIMSubType(), (kit::TextList{"QQ", "MSN", "GTalk", "Weibo"}));
  EXPECT_EQ(r->strIMSubType(), (kit::TextList{"QQ", "MSN", "Gtalk", "Skype"}));
  EXPECT_EQ(r->strSocietySubType(), (kit::TextList{"sina微博", "开心网", "人人网"}));
  // Names and pictures are matched by position, so an entry added to one list needs its partner in
  // the other.
  EXPECT_EQ(r->strSocietyImages().size(), r->strSocietySubType().size());
  EXPECT_EQ(r->strDateTypes(), (kit::TextList{"Aniversary date", "Other"}));
  EXPECT_EQ(r->categoryArray(), (kit::TextList{"Name", "Company", "Title", "Phone", "Email", "Address", "Zip", "Web",
                                               "IM", "Note"}));
}

TEST_F(LabelTablesTest, ChineseUsersSeeTranslatedTablesAndPrompts) {
  SetLanguages({"zh-Hans"});
  auto r = globalResource::shareInstance();
  EXPECT_EQ(r->categoryArray()[0], "姓名");
  EXPECT_EQ(r->strTovanIMSubType(), (kit::TextList{"QQ", "MSN", "GTalk", "微博"}));
  EXPECT_EQ(r->strSocietySubType()[0], "sina微博");
  EXPECT_EQ(r->getPhoneCategory(6), "传真");
  // Lookups compare with the table in the user's language, so the caller passes the translated
  // text that is on screen and not the English key.
  EXPECT_EQ(r->getItemIndexInSection("工作", 2), 1);
  auto prompts = cardDataResource::shareInstance();
  EXPECT_EQ(prompts->getHandString(0), "请输入姓名");
  EXPECT_TRUE(prompts->isStringPrompt("请输入备注"));
  // The prompt test also follows the language: for a Chinese user the English prompt counts as
  // ordinary text.
  EXPECT_FALSE(prompts->isStringPrompt("Pls edit note"));
}

TEST_F(LabelTablesTest, SectionLookupsAndTheirDefaults) {
  auto r = globalResource::shareInstance();
  // The section number picks the table, for instance 1 for phones, 2 for common labels, 4 for web
  // pages and 8 for dates. An absent text does not give -1 but a default that depends on the
  // section: 1 in section 2, and 0 in sections 1 and 4. Sections 0, 7 and 9 give 0 even for
  // "Work".
  struct Case {
    const char* text;
    int32_t section;
    int64_t index;
  } const kCases[] = {
      {"Work", 2, 1},      {"Absent", 2, 1},     {"Home", 3, 0},  {"Other", 2, 2},     {"Absent", 1, 0},
      {"Work Fax", 1, 6},  {"Home", 4, 1},       {"Absent", 4, 0}, {"Skype", 5, 3},    {"人人网", 6, 2},
      {"Other", 8, 1},     {"Work", 7, 0},       {"Work", 0, 0},  {"Moblie", 1, 0},    {"Work", 9, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(r->getItemIndexInSection(c.text, c.section), c.index) << c.text << " in " << c.section;
  }
  // The plain search reports a miss as -1, also for an empty list. getItemIndexInArray below turns
  // that miss into a default: 1 for the common labels and 0 for the web labels.
  EXPECT_EQ(globalResource::getItemIndex("Absent", r->strCommonSubTitles()), -1);
  EXPECT_EQ(globalResource::getItemIndex("Work", {}), -1);
  EXPECT_EQ(globalResource::getItemIndex("Work", r->strCommonSubTitles()), 1);
  EXPECT_EQ(r->getItemIndexInArray("Absent", r->strCommonSubTitles()), 1);
  EXPECT_EQ(r->getItemIndexInArray("Absent", r->strURLSubTitles()), 0);
  EXPECT_EQ(r->getCommonRefStringSection("Work", 2), platform::kABWorkLabel);
  // The label follows from the defaulted index: in section 2 a miss becomes 1, which is the work
  // label, and in section 7 it becomes 0, the home label.
  EXPECT_EQ(r->getCommonRefStringSection("Absent", 2), platform::kABWorkLabel);
  EXPECT_EQ(r->getCommonRefStringSection("Absent", 7), platform::kABHomeLabel);
}

TEST_F(LabelTablesTest, ContactStoreLabelsByIndex) {
  using kit::globalResource;
  // The eleventh entry is deliberately past the ten phone labels. It is the expected answer for
  // index 10, which falls back to the mobile label just as -1 does.
  const char* kPhone[] = {platform::kABPersonPhoneMobileLabel,   platform::kABPersonPhoneIPhoneLabel,
                          platform::kABHomeLabel,                platform::kABWorkLabel,
                          platform::kABPersonPhoneMainLabel,     platform::kABPersonPhoneHomeFAXLabel,
                          platform::kABPersonPhoneWorkFAXLabel,  platform::kABPersonPhoneOtherFAXLabel,
                          platform::kABPersonPhonePagerLabel,    platform::kABOtherLabel,
                          platform::kABPersonPhoneMobileLabel};
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(globalResource::getPhoneRefString(i), kPhone[i]) << i;
  EXPECT_EQ(globalResource::getPhoneRefString(-1), platform::kABPersonPhoneMobileLabel);
  // The other checks compare constants with constants. This one pins the stored text itself, which
  // has to match what the contact store uses.
  EXPECT_EQ(globalResource::getPhoneRefString(8), "_$!<Pager>!$_");

  EXPECT_EQ(globalResource::getCommonRefString(0), platform::kABHomeLabel);
  EXPECT_EQ(globalResource::getCommonRefString(2), platform::kABOtherLabel);
  // An index past the three common labels falls back to the mobile phone label, not to one of the
  // common ones. An unknown messenger index falls back to the first service instead.
  EXPECT_EQ(globalResource::getCommonRefString(3), platform::kABPersonPhoneMobileLabel);
  EXPECT_EQ(globalResource::getURLRefString(0), platform::kABPersonHomePageLabel);
  EXPECT_EQ(globalResource::getURLRefString(3), platform::kABOtherLabel);
  EXPECT_EQ(globalResource::getIMRef(0), platform::kABPersonInstantMessageServiceQQ);
  EXPECT_EQ(globalResource::getIMRef(3), platform::kABPersonSocialProfileServiceSinaWeibo);
  EXPECT_EQ(globalResource::getIMRef(4), platform::kABPersonInstantMessageServiceQQ);
}

TEST_F(LabelTablesTest, CategoryTitles) {
  auto r = globalResource::shareInstance();
  struct Case {
    int32_t index;
    // Several indexes share a title: 0 and 1 count as mobile phones and 5 to 7 as faxes. An index
    // outside the table, such as -1 or 10, gives the general "Phone".
    const char* title;
  } const kCases[] = {{0, "MPhone"}, {1, "MPhone"}, {4, "Phone"}, {5, "Fax"}, {6, "Fax"},
                      {7, "Fax"},    {9, "Other"},  {-1, "Phone"}, {10, "Phone"}};
  for (const Case& c : kCases) EXPECT_EQ(r->getPhoneCategory(c.index), c.title) << c.index;
  // Index 2 is "Other" in the common table and wins over the section title. Otherwise the second
  // argument picks from the ten category titles, 4 being "Email" and 9 "Note", and a section
  // outside 0 to 9 gives no value at all.
  EXPECT_EQ(r->getCommonItemCategory(2, 4), "Other");
  EXPECT_EQ(r->getCommonItemCategory(0, 4), "Email");
  EXPECT_EQ(r->getCommonItemCategory(1, 9), "Note");
  EXPECT_FALSE(r->getCommonItemCategory(0, 10).has_value());
  EXPECT_FALSE(r->getCommonItemCategory(0, -1).has_value());
}

TEST_F(LabelTablesTest, HandStringsByIndexAndPromptTest) {
  auto prompts = cardDataResource::shareInstance();
  EXPECT_EQ(prompts->handStrings().size(), 10u);
  EXPECT_EQ(prompts->getHandString(0), "Pls edit name");
  EXPECT_EQ(prompts->getHandString(9), "Pls edit note");
  EXPECT_FALSE(prompts->getHandString(10).has_value());
  EXPECT_FALSE(prompts->getHandString(-1).has_value());
  // Case is ignored, but the whole text has to match: the beginning "Pls edit" alone is not a
  // prompt, and neither is an empty text.
  EXPECT_TRUE(prompts->isStringPrompt("PLS EDIT NOTE"));
  EXPECT_TRUE(prompts->isStringPrompt("pls edit im"));
  EXPECT_FALSE(prompts->isStringPrompt(""));
  EXPECT_FALSE(prompts->isStringPrompt("Pls edit"));
  EXPECT_EQ(cardDataResource::shareInstance(), prompts);
}

}  // namespace
