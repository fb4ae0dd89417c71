// Records of the card service's replies: their property tables and readers.
#include "app/data/service_records.h"

#include "platform/foundation/json.h"

namespace app {

using platform::Bind;

// Connects JSON keys to record members and turns reply texts into those records. Each Bindings()
// holds a function-local static table, built on the first call and shared by later ones, so the
// returned reference stays valid. The readers at the end follow two paths: cards go straight from
// text to an optional record, while status, login and choice lists are parsed first and then read
// as dictionaries. A key string must match the service's spelling exactly, whatever the member is
// called.
const platform::RecordBindings<CardPlus>& CardPlus::Bindings() {
  static const platform::RecordBindings<CardPlus> b = {
      Bind("Cardid", &CardPlus::Cardid),       Bind("CardBusinesscard", &CardPlus::CardBusinesscard),
      Bind("Createtime", &CardPlus::Createtime), Bind("Id", &CardPlus::Id),
      Bind("Optionid", &CardPlus::Optionid),   Bind("Tagid", &CardPlus::Tagid),
      Bind("TagName", &CardPlus::TagName),     Bind("OptionValue", &CardPlus::OptionValue)};
  return b;
}

// The list is alphabetical apart from small departures, and each key equals its member's name. A
// new member of CardModel needs its own line here to be tied to a JSON key; the compiler does not
// notice a missing one.
const platform::RecordBindings<CardModel>& CardModel::Bindings() {
  using C = CardModel;
  static const platform::RecordBindings<CardModel> b = {
      Bind("Address", &C::Address),
      Bind("Area", &C::Area),
      Bind("AreaName", &C::AreaName),
      Bind("Areaid", &C::Areaid),
      Bind("Base64Image", &C::Base64Image),
      Bind("CardidPlusattributeofcards", &C::CardidPlusattributeofcards),
      Bind("Cardimg", &C::Cardimg),
      Bind("CloseValue", &C::CloseValue),
      Bind("CompanyName", &C::CompanyName),
      Bind("Companyid", &C::Companyid),
      Bind("CompanyidCustomercompany", &C::CompanyidCustomercompany),
      Bind("Createtime", &C::Createtime),
      Bind("Createuser", &C::Createuser),
      Bind("Email", &C::Email),
      Bind("Fax", &C::Fax),
      Bind("Gourpid", &C::Gourpid),
      Bind("GourpidCardgroup", &C::GourpidCardgroup),
      Bind("GroupName", &C::GroupName),
      Bind("Guid", &C::Guid),
      Bind("HasShare", &C::HasShare),
      Bind("Id", &C::Id),
      Bind("Industry", &C::Industry),
      Bind("Industryid", &C::Industryid),
      Bind("IndustryName", &C::IndustryName),
      Bind("Ischecked", &C::Ischecked),
      Bind("MainName", &C::MainName),
      Bind("Maintenanceuser", &C::Maintenanceuser),
      Bind("Mobilphone", &C::Mobilphone),
      Bind("Modifiedtime", &C::Modifiedtime),
      Bind("Name", &C::Name),
      Bind("Position", &C::Position),
      Bind("Remark", &C::Remark),
      Bind("State", &C::State),
      Bind("StateCardstate", &C::StateCardstate),
      Bind("Telephone", &C::Telephone),
      Bind("syncState", &C::syncState)};
  return b;
}

// Items holds CardModel records, and those in turn can hold CardPlus records, so the tables of
// both also matter for a page of cards.
const platform::RecordBindings<CardListModel>& CardListModel::Bindings() {
  static const platform::RecordBindings<CardListModel> b = {
      Bind("CurrentPageIndex", &CardListModel::CurrentPageIndex),
      Bind("Items", &CardListModel::Items), Bind("PageSize", &CardListModel::PageSize),
      Bind("TotalItemCount", &CardListModel::TotalItemCount)};
  return b;
}

// Code is bound to a raw JSON member, so it is not tied to one JSON type, while Result is an
// integer that resultValue() reads.
const platform::RecordBindings<ExceptionInfo>& ExceptionInfo::Bindings() {
  static const platform::RecordBindings<ExceptionInfo> b = {
      Bind("Code", &ExceptionInfo::Code), Bind("Info", &ExceptionInfo::Info),
      Bind("Result", &ExceptionInfo::Result)};
  return b;
}

const platform::RecordBindings<LoginInfo>& LoginInfo::Bindings() {
  static const platform::RecordBindings<LoginInfo> b = {
      Bind("ClientIP", &LoginInfo::ClientIP),     Bind("LastAccessTime", &LoginInfo::LastAccessTime),
      Bind("LoginName", &LoginInfo::LoginName),   Bind("LoginToken", &LoginInfo::LoginToken),
      Bind("Nick", &LoginInfo::Nick),             Bind("PartmentID", &LoginInfo::PartmentID),
      Bind("PermissionList", &LoginInfo::PermissionList), Bind("UserID", &LoginInfo::UserID)};
  return b;
}

// Both keys start with a lower-case letter, unlike those of the nested records, whose own tables
// describe their content.
const platform::RecordBindings<User>& User::Bindings() {
  static const platform::RecordBindings<User> b = {Bind("exceptionInfo", &User::exceptionInfo),
                                                   Bind("loginInfo", &User::loginInfo)};
  return b;
}

const platform::RecordBindings<Industry>& Industry::Bindings() {
  static const platform::RecordBindings<Industry> b = {
      Bind("Id", &Industry::Id), Bind("Words", &Industry::Words),
      Bind("Createtime", &Industry::Createtime), Bind("Createuser", &Industry::Createuser),
      Bind("Businesscards", &Industry::Businesscards)};
  return b;
}

// The key here is "Businescards" with one "s" in the middle, while Industry uses "Businesscards";
// the two must not be made alike, since the text is what is looked up in the reply.
const platform::RecordBindings<Area>& Area::Bindings() {
  static const platform::RecordBindings<Area> b = {
      Bind("Businescards", &Area::Businescards), Bind("Createtime", &Area::Createtime),
      Bind("Createuser", &Area::Createuser), Bind("Id", &Area::Id), Bind("Words", &Area::Words)};
  return b;
}

const platform::RecordBindings<Cardgroup>& Cardgroup::Bindings() {
  static const platform::RecordBindings<Cardgroup> b = {
      Bind("Id", &Cardgroup::Id), Bind("Userid", &Cardgroup::Userid),
      Bind("Createtime", &Cardgroup::Createtime), Bind("Name", &Cardgroup::Name),
      Bind("GourpidBusinesscards", &Cardgroup::GourpidBusinesscards)};
  return b;
}

const platform::RecordBindings<TagidCardtagvalue>& TagidCardtagvalue::Bindings() {
  static const platform::RecordBindings<TagidCardtagvalue> b = {
      Bind("Optionvalue", &TagidCardtagvalue::Optionvalue), Bind("Tagid", &TagidCardtagvalue::Tagid),
      Bind("TagidCardtag", &TagidCardtagvalue::TagidCardtag),
      Bind("Createtime", &TagidCardtagvalue::Createtime), Bind("Id", &TagidCardtagvalue::Id)};
  return b;
}

// Unlike the dictionary readers below, the three card readers can report unusable text: the caller
// gets nullopt and must test for it before using the record.
std::optional<CardModel> CardModelFromJsonText(std::string_view text) {
  return platform::RecordFromJsonText<CardModel>(text);
}

std::optional<CardPlus> CardPlusFromJsonText(std::string_view text) {
  return platform::RecordFromJsonText<CardPlus>(text);
}

std::optional<CardListModel> CardListModelFromJsonText(std::string_view text) {
  return platform::RecordFromJsonText<CardListModel>(text);
}

namespace {

// Text that does not parse becomes a JSON null, which is neither an object nor a list. The
// dictionary readers therefore need no failure branch: they return a record with nothing set, or
// an empty vector.
nlohmann::json ParsedOrNull(std::string_view text) {
  std::optional<nlohmann::json> value = platform::ParseJson(text);
  return value ? std::move(*value) : nlohmann::json();
}

}  // namespace

// For unparsable text Result stays unset and resultValue() gives 0, which does not count as
// success because success needs a value above 0.
ExceptionInfo ExceptionInfoFromText(std::string_view text) {
  return platform::RecordFromDictionary<ExceptionInfo>(ParsedOrNull(text));
}

// exceptionInfo and loginInfo are both unset when the text is no JSON object, so callers have to
// test each before reading into it.
User UserFromText(std::string_view text) {
  return platform::RecordFromDictionary<User>(ParsedOrNull(text));
}

// An empty result has two possible causes, a reply that is an empty list and a reply that is no
// list at all; the caller cannot tell them apart from the vector. The same holds for the two
// readers below.
std::vector<Industry> IndustriesFromText(std::string_view text) {
  return platform::RecordsFromDictionaries<Industry>(ParsedOrNull(text));
}

std::vector<Area> AreasFromText(std::string_view text) {
  return platform::RecordsFromDictionaries<Area>(ParsedOrNull(text));
}

std::vector<Cardgroup> CardgroupsFromText(std::string_view text) {
  return platform::RecordsFromDictionaries<Cardgroup>(ParsedOrNull(text));
}

}  // namespace app
