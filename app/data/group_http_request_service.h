// GroupHttpRequestService: server groups and card tags.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/data/card_tag.h"
#include "app/data/http_request_service.h"

namespace app {

class GroupHttpRequestService : public HttpRequestService {
 public:
  // "GetCardTagById": id. The success callback receives the tag read from
  // the reply (every property unset when the reply is not a JSON object).
  void getCardTagById(const FormValue& tagId, std::function<void(const CardTag&)> success,
                      ServiceFailure error);

  // "GetAllCardTag" without fields. The success callback receives the tags in
  // reply order (empty when the reply is not a JSON list).
  void getAllCardTag(std::function<void(const std::vector<CardTag>&)> success,
                     ServiceFailure error);

  // "AddGroup": userId, name.
  void addGroupWithUserID(const FormValue& userId, const std::string& groupName,
                          ServiceSuccess success, ServiceFailure error);
  // "ModGroupById": Id, name, userId.
  void modifyGroupByID(const FormValue& groupId, const std::string& groupName,
                       const FormValue& userId, ServiceSuccess success, ServiceFailure error);
  // "DeleteGroupById": Id.
  void deleteGroupByID(const FormValue& groupId, ServiceSuccess success, ServiceFailure error);
  // "GetGroupById": Id.
  void getGroupByID(const FormValue& groupId, ServiceSuccess success, ServiceFailure error);
  // "GetGroupByUserId": Id (the user id).
  void getGroupByUserID(const FormValue& userId, ServiceSuccess success, ServiceFailure error);
};

}  // namespace app
