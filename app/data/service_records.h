// Records of the card service's replies and of the card it is sent. Property
// names are the service's JSON keys, letter for letter ("Gourpid",
// "Mobilphone"). Every property is optional: unset when the key is missing.
//
// CardModel, CardPlus and CardListModel are read with the JSON-text mapper
// (text that is not a JSON object gives no record); the others with the
// dictionary mapper (always a record, every property unset when the input is
// not an object).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/object_mapper.h"

namespace app {

// One tag value of a server card.
struct CardPlus {
  std::optional<std::int64_t> Cardid;
  std::optional<std::string> CardBusinesscard;
  std::optional<std::string> Createtime;
  std::optional<std::int64_t> Id;
  std::optional<std::int64_t> Optionid;
  std::optional<std::int64_t> Tagid;
  std::optional<std::string> TagName;
  std::optional<std::string> OptionValue;

  static const platform::RecordBindings<CardPlus>& Bindings();
};

// One card of the card service. Texts holding several values join them by "|".
struct CardModel {
  std::optional<std::string> Address;
  std::optional<std::string> Area;
  std::optional<std::string> AreaName;
  std::optional<std::int64_t> Areaid;
  std::optional<std::string> Base64Image;
  std::optional<std::vector<CardPlus>> CardidPlusattributeofcards;
  std::optional<std::string> Cardimg;
  std::optional<std::string> CloseValue;
  std::optional<std::string> CompanyName;
  std::optional<std::int64_t> Companyid;
  std::optional<std::string> CompanyidCustomercompany;
  std::optional<std::string> Createtime;
  std::optional<std::string> Createuser;
  std::optional<std::string> Email;
  std::optional<std::string> Fax;
  std::optional<std::int64_t> Gourpid;
  std::optional<std::string> GourpidCardgroup;
  std::optional<std::string> GroupName;
  std::optional<std::string> Guid;
  std::optional<std::string> HasShare;
  std::optional<std::int64_t> Id;
  std::optional<std::string> Industry;
  std::optional<std::int64_t> Industryid;
  std::optional<std::string> IndustryName;
  std::optional<std::string> Ischecked;
  std::optional<std::string> MainName;
  std::optional<std::string> Maintenanceuser;
  std::optional<std::string> Mobilphone;
  std::optional<std::string> Modifiedtime;
  std::optional<std::string> Name;
  std::optional<std::string> Position;
  std::optional<std::string> Remark;
  std::optional<std::string> State;
  std::optional<std::string> StateCardstate;
  std::optional<std::string> Telephone;
  std::optional<std::int64_t> syncState;

  static const platform::RecordBindings<CardModel>& Bindings();
};

// One page of server cards (reply of "GetCard").
struct CardListModel {
  std::optional<std::int64_t> CurrentPageIndex;
  std::optional<std::vector<CardModel>> Items;
  std::optional<std::int64_t> PageSize;
  std::optional<std::int64_t> TotalItemCount;

  static const platform::RecordBindings<CardListModel>& Bindings();
};

// The service's status reply. Result > 0 means success; unset reads as 0.
struct ExceptionInfo {
  std::optional<nlohmann::json> Code;
  std::optional<std::string> Info;
  std::optional<std::int64_t> Result;

  // Result as an integer, 0 when unset.
  std::int64_t resultValue() const { return Result.value_or(0); }

  static const platform::RecordBindings<ExceptionInfo>& Bindings();
};

// The logged-in user of a login reply.
struct LoginInfo {
  std::optional<std::string> ClientIP;
  std::optional<std::string> LastAccessTime;
  std::optional<std::string> LoginName;
  std::optional<std::string> LoginToken;
  std::optional<std::string> Nick;
  std::optional<std::int64_t> PartmentID;
  std::optional<nlohmann::json> PermissionList;
  std::optional<std::int64_t> UserID;

  static const platform::RecordBindings<LoginInfo>& Bindings();
};

// The login reply.
struct User {
  std::optional<ExceptionInfo> exceptionInfo;
  std::optional<LoginInfo> loginInfo;

  static const platform::RecordBindings<User>& Bindings();
};

// Choice lists.
struct Industry {
  std::optional<std::int64_t> Id;
  std::optional<std::string> Words;
  std::optional<std::string> Createtime;
  std::optional<std::string> Createuser;
  std::optional<nlohmann::json> Businesscards;

  static const platform::RecordBindings<Industry>& Bindings();
};

struct Area {
  std::optional<nlohmann::json> Businescards;
  std::optional<std::string> Createtime;
  std::optional<std::string> Createuser;
  std::optional<std::int64_t> Id;
  std::optional<std::string> Words;

  static const platform::RecordBindings<Area>& Bindings();
};

struct Cardgroup {
  std::optional<std::int64_t> Id;
  std::optional<std::int64_t> Userid;
  std::optional<std::string> Createtime;
  std::optional<std::string> Name;
  std::optional<nlohmann::json> GourpidBusinesscards;

  static const platform::RecordBindings<Cardgroup>& Bindings();
};

// One option value of a card tag.
struct TagidCardtagvalue {
  std::optional<std::string> Optionvalue;
  std::optional<std::int64_t> Tagid;
  std::optional<std::string> TagidCardtag;
  std::optional<std::string> Createtime;
  std::optional<std::int64_t> Id;

  static const platform::RecordBindings<TagidCardtagvalue>& Bindings();
};

// JSON-text readers: nullopt when the text is not a JSON object (within the
// size and depth limits of platform::ParseJson).
std::optional<CardModel> CardModelFromJsonText(std::string_view text);
std::optional<CardPlus> CardPlusFromJsonText(std::string_view text);
std::optional<CardListModel> CardListModelFromJsonText(std::string_view text);

// Dictionary readers over reply text: always a record (every property unset
// when the text is not a JSON object).
ExceptionInfo ExceptionInfoFromText(std::string_view text);
User UserFromText(std::string_view text);

// A reply list read element by element with the dictionary mapper; empty when
// the text is not a JSON list.
std::vector<Industry> IndustriesFromText(std::string_view text);
std::vector<Area> AreasFromText(std::string_view text);
std::vector<Cardgroup> CardgroupsFromText(std::string_view text);

}  // namespace app
