// ActivityHttpRequestService: contact activities of a server card.
#pragma once

#include <cstdint>
#include <string>

#include "app/data/contact_activity.h"
#include "app/data/http_request_service.h"

namespace app {

class ActivityHttpRequestService : public HttpRequestService {
 public:
  // "GetContactByCard": cardId, pageNumber, pageSize. Reply: a JSON object
  // whose "Items" lists the activities.
  void getContactByCard(const std::string& cardId, int pageNumber, int pageSize,
                        ServiceSuccess success, ServiceFailure error);

  // "GetActivitytypeList" without fields. Reply: a JSON list of activity types.
  void getActivityTypeListWithSuccess(ServiceSuccess success, ServiceFailure error);

  // "AddContact": contivity, the JSON text of activity.getDictionaryData()
  // (Id "0" stores a new activity). Reply: an ExceptionInfo.
  void addContactByContivity(const Contactactivity& activity, ServiceSuccess success,
                             ServiceFailure error);

  // "DeleteContact": contactId. Reply: an ExceptionInfo.
  void deleteContactByContactId(std::int64_t contactId, ServiceSuccess success,
                                ServiceFailure error);
};

}  // namespace app
