// globalResource: the card editor's label tables, their index lookups and
// the contact-store labels by sub-type.
//
// Notes:
//  1. Every kit text is looked up once, when the tables are built, so a
//     change of language shows at the next start.
//  2. The instance lookup's "not found" answer is 1 for the common
//     sub-titles (work) and 0 otherwise; the list is recognised by content.
#include <algorithm>

#include "kit/global_resource.h"
#include "kit/kit_resources.h"
#include "kit/text_compare.h"
#include "platform/contacts/labels.h"

namespace kit {

using namespace platform;  // the contact store's label names

namespace {

// Builds the card editor's label tables in the current language and translates between a label,
// its index and the contact store's constant. A typical path takes a label and a section number,
// finds the label's index in that section's table and turns the index into a constant through one
// of the switch statements. Table order and switch cases therefore form one contract: moving an
// entry in initSubTitle means changing the matching cases. The tables must be built before the
// member lookups are used, which the constructor sees to.
TextList Texts(std::initializer_list<const char*> keys) {
  TextList out;
  for (const char* key : keys) out.push_back(RecognizeText(key));
  return out;
}

}  // namespace

// Fills every table afresh, so a second call discards lists a host has set through the setters for
// these tables.
void globalResource::initSubTitle() {
  strCompanySubTitles_ = Texts({"Company", "Department", "Title"});
  strTovanPhoneSubTypes_ = Texts({"MPhone", "iPhone", "Home", "Work", "Main", "Fax<font size=10>(H)</font>",
                                  "Fax<font size=10>(W)</font>", "Fax", "BP", "Other"});
  // Entry order matches the cases of getPhoneRefString: "iPhone" is 1, "Work Fax" is 6, "Other" is
  // 9. The strings are lookup keys, so a changed spelling changes which text is looked up.
  strPhoneSubTitles_ =
      Texts({"Moblie", "iPhone", "Home", "Work", "Main", "Home Fax", "Work Fax", "Other Fax", "BP", "Other"});
  strCommonSubTitles_ = Texts({"Home", "Work", "Other"});
  strURLSubTitles_ = Texts({"First", "Home", "Work", "Other"});
  // The order fits getIMRef, where 1 is MSN, 2 is GTalk and 3 is Weibo.
  strTovanIMSubType_ = {"QQ", "MSN", "GTalk", RecognizeText("Weibo")};
  strIMSubType_ = {"QQ", "MSN", "Gtalk", "Skype"};
  strSocietySubType_ = {"sina微博", "开心网", "人人网"};
  // Runs parallel to strSocietySubType_: the image at an index belongs to the network at the same
  // index.
  strSocietyImages_ = {"mycard_sns_WEIBO.png", "mycard_sns_KAIXIN.png", "mycard_sns_RENREN.png"};
  strDateTypes_ = Texts({"Aniversary date", "Other"});
  categoryArray_ = Texts({"Name", "Company", "Title", "Phone", "Email", "Address", "Zip", "Web", "IM", "Note"});
  recognizeLanArray_ = {"Spanish", "Dutch", "German", "French", "Italy"};

  // Cleared first so that a repeated call doesn't keep flags from an earlier language.
  chineseLocalization_ = false;
  traditionalChineseLocalization_ = false;
  if (std::optional<std::string> locale = getCurrentLocale()) {
    const bool traditional = EqualsIgnoringCase(*locale, "zh-Hant");
    if (traditional || EqualsIgnoringCase(*locale, "zh-Hans")) {
      chineseLocalization_ = true;
      // "zh-Hant" sets both flags, "zh-Hans" only the general Chinese one.
      traditionalChineseLocalization_ = traditional;
    }
  }
}

// Compares exactly, including case. As most tables hold looked-up texts, the argument must be in
// the language they were built in.
int64_t globalResource::getItemIndex(const std::string& text, const TextList& list) {
  auto it = std::find(list.begin(), list.end(), text);
  return it == list.end() ? -1 : static_cast<int64_t>(it - list.begin());
}

int64_t globalResource::getItemIndexInArray(const std::string& text, const TextList& list) const {
  const int64_t index = getItemIndex(text, list);
  if (index >= 0) return index;
  // With the common titles Home, Work, Other, an unknown "Office" gives 1, which
  // getCommonRefString turns into the work label; in the phone table it gives 0.
  return list == strCommonSubTitles_ ? 1 : 0;
}

// Never returns -1, so the result can be used as an index into a non-empty table.
int64_t globalResource::getItemIndexInSection(const std::string& text, int32_t section) const {
  const TextList* table = nullptr;
  switch (section) {
    case 1: table = &strPhoneSubTitles_; break;
    case 2:
    case 3: table = &strCommonSubTitles_; break;
    case 4: table = &strURLSubTitles_; break;
    case 5: table = &strIMSubType_; break;
    case 6: table = &strSocietySubType_; break;
    case 8: table = &strDateTypes_; break;
    default: return 0;
  }
  return getItemIndexInArray(text, *table);
}

std::string globalResource::getPhoneRefString(int64_t index) {
  switch (index) {
    case 1: return kABPersonPhoneIPhoneLabel;
    case 2: return kABHomeLabel;
    case 3: return kABWorkLabel;
    case 4: return kABPersonPhoneMainLabel;
    case 5: return kABPersonPhoneHomeFAXLabel;
    case 6: return kABPersonPhoneWorkFAXLabel;
    case 7: return kABPersonPhoneOtherFAXLabel;
    case 8: return kABPersonPhonePagerLabel;
    case 9: return kABOtherLabel;
    // Catches index 0, the mobile entry, along with -1 and anything past the table's end.
    default: return kABPersonPhoneMobileLabel;
  }
}

std::string globalResource::getCommonRefString(int64_t index) {
  switch (index) {
    case 0: return kABHomeLabel;
    case 1: return kABWorkLabel;
    case 2: return kABOtherLabel;
    // Unlike in the phone switch, index 0 has its own case, so the mobile label is only for
    // indexes outside 0 to 2.
    default: return kABPersonPhoneMobileLabel;
  }
}

std::string globalResource::getURLRefString(int64_t index) {
  switch (index) {
    case 1: return kABHomeLabel;
    case 2: return kABWorkLabel;
    case 3: return kABOtherLabel;
    default: return kABPersonHomePageLabel;
  }
}

std::string globalResource::getIMRef(int64_t index) {
  switch (index) {
    case 1: return kABPersonInstantMessageServiceMSN;
    case 2: return kABPersonInstantMessageServiceGoogleTalk;
    case 3: return kABPersonSocialProfileServiceSinaWeibo;
    default: return kABPersonInstantMessageServiceQQ;
  }
}

// Sections 2 and 3 search the table whose order getCommonRefString expects: "Other" is found at 2
// and gives kABOtherLabel.
std::string globalResource::getCommonRefStringSection(const std::string& text, int32_t section) const {
  return getCommonRefString(getItemIndexInSection(text, section));
}

// Groups the phone sub-types into wider titles: the three fax kinds, 5 to 7, share one, and so do
// mobile and iPhone, 0 and 1.
std::string globalResource::getPhoneCategory(int32_t index) const {
  switch (index) {
    case 5:
    case 6:
    case 7: return RecognizeText("Fax");
    case 9: return RecognizeText("Other");
    case 0:
    case 1: return RecognizeText("MPhone");
    // Entry 3 is the "Phone" title. The size check is needed because setCategoryArray may have put
    // in a shorter list.
    default: return categoryArray_.size() > 3 ? categoryArray_[3] : RecognizeText("Phone");
  }
}

std::optional<std::string> globalResource::getCommonItemCategory(int32_t subType, int32_t category) const {
  // Tested before the category, so sub-type 2, "Other" in the common titles, gets its title even
  // when the category is out of range.
  if (subType == 2) return RecognizeText("Other");
  // With the ten default categories, 4 gives the "Email" title, while -1 and 10 give nullopt.
  if (category < 0 || static_cast<size_t>(category) >= categoryArray_.size()) return std::nullopt;
  return categoryArray_[category];
}

}  // namespace kit
