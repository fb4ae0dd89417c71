// ActivityHttpRequestService: contact activities.
#include "app/data/activity_http_request_service.h"

#include "platform/foundation/json.h"

namespace app {

// Posts the contact activity operations of the card service, each as one named operation with its
// form fields. Every method only builds the fields and hands them, with both callbacks moved
// along, to postOperation of the base class, so no state is kept here between calls and results
// arrive through the callbacks.
void ActivityHttpRequestService::getContactByCard(const std::string& cardId, int pageNumber,
                                                  int pageSize, ServiceSuccess success,
                                                  ServiceFailure error) {
  FormFields fields = {{"cardId", cardId}, {"pageNumber", pageNumber}, {"pageSize", pageSize}};
  postOperation("GetContactByCard", fields, std::move(success), std::move(error));
}

void ActivityHttpRequestService::getActivityTypeListWithSuccess(ServiceSuccess success,
                                                                ServiceFailure error) {
  // std::nullopt means the operation has no form fields at all, unlike the other calls, which pass
  // a FormFields list.
  postOperation("GetActivitytypeList", std::nullopt, std::move(success), std::move(error));
}

void ActivityHttpRequestService::addContactByContivity(const Contactactivity& activity,
                                                       ServiceSuccess success,
                                                       ServiceFailure error) {
  postOperation("AddContact",
                FormFields{{"contivity", platform::DumpJson(activity.getDictionaryData())}},
                std::move(success), std::move(error));
}

void ActivityHttpRequestService::deleteContactByContactId(std::int64_t contactId,
                                                          ServiceSuccess success,
                                                          ServiceFailure error) {
  // std::int64_t is long on some platforms and long long on others, so the cast gives the form
  // value the same type everywhere.
  postOperation("DeleteContact", FormFields{{"contactId", static_cast<long long>(contactId)}},
                std::move(success), std::move(error));
}

}  // namespace app
