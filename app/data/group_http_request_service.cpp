// GroupHttpRequestService: server groups and card tags.
#include "app/data/group_http_request_service.h"

namespace app {

// Turns each group or card-tag operation into one named form post through the base class's
// postOperation, which escapes the fields and delivers the outcome later. The two tag lookups
// parse the reply text into tags before calling back, while the group operations hand the raw
// reply text on for the caller to read. Nothing is stored between calls, so one operation does not
// depend on another.
void GroupHttpRequestService::getCardTagById(const FormValue& tagId,
                                             std::function<void(const CardTag&)> success,
                                             ServiceFailure error) {
  ServiceSuccess mapped;
  // An empty success must leave mapped empty as well: a wrapper around an empty function would
  // pass the later emptiness check and then throw std::bad_function_call.
  if (success) {
    mapped = [success = std::move(success)](const std::string& text) {
      success(CardTagFromText(text));
    };
  }
  postOperation("GetCardTagById", FormFields{{"id", tagId}}, std::move(mapped), std::move(error));
}

void GroupHttpRequestService::getAllCardTag(
    std::function<void(const std::vector<CardTag>&)> success, ServiceFailure error) {
  ServiceSuccess mapped;
  if (success) {
    mapped = [success = std::move(success)](const std::string& text) {
      success(CardTagsFromText(text));
    };
  }
  postOperation("GetAllCardTag", std::nullopt, std::move(mapped), std::move(error));
}

void GroupHttpRequestService::addGroupWithUserID(const FormValue& userId,
                                                 const std::string& groupName,
                                                 ServiceSuccess success, ServiceFailure error) {
  // The map orders fields by name, so user 7 and group "A B" are sent as name=A%20B&userId=7.
  postOperation("AddGroup", FormFields{{"userId", userId}, {"name", groupName}},
                std::move(success), std::move(error));
}

void GroupHttpRequestService::modifyGroupByID(const FormValue& groupId,
                                              const std::string& groupName,
                                              const FormValue& userId, ServiceSuccess success,
                                              ServiceFailure error) {
  postOperation("ModGroupById",
                FormFields{{"Id", groupId}, {"name", groupName}, {"userId", userId}},
                std::move(success), std::move(error));
}

void GroupHttpRequestService::deleteGroupByID(const FormValue& groupId, ServiceSuccess success,
                                              ServiceFailure error) {
  postOperation("DeleteGroupById", FormFields{{"Id", groupId}}, std::move(success),
                std::move(error));
}

void GroupHttpRequestService::getGroupByID(const FormValue& groupId, ServiceSuccess success,
                                           ServiceFailure error) {
  postOperation("GetGroupById", FormFields{{"Id", groupId}}, std::move(success), std::move(error));
}

void GroupHttpRequestService::getGroupByUserID(const FormValue& userId, ServiceSuccess success,
                                               ServiceFailure error) {
  // The user id travels as Id here but as userId in AddGroup, so the two field sets are not
  // interchangeable.
  postOperation("GetGroupByUserId", FormFields{{"Id", userId}}, std::move(success),
                std::move(error));
}

}  // namespace app
