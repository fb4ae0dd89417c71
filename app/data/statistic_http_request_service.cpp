// StatisticHttpRequestService: card statistics.
#include "app/data/statistic_http_request_service.h"

namespace app {

// Posts the two statistics queries as form fields through postOperation and hands the callbacks
// on. Arguments go out as given: neither the selector numbers nor the date texts are checked here,
// so the caller must supply valid ones.
void StatisticHttpRequestService::getCardGrowthByUserID(const FormValue& userId, int analyType,
                                                        const std::string& startDate,
                                                        const std::string& endDate,
                                                        ServiceSuccess success,
                                                        ServiceFailure error) {
  // The key is spelled "userID" in both queries, unlike the "userId" of the group request, and the
  // spelling has to stay.
  FormFields fields = {{"userID", userId},
                       {"analyType", analyType},
                       {"startDate", startDate},
                       {"endDate", endDate}};
  postOperation("GetCardGrowth", fields, std::move(success), std::move(error));
}

void StatisticHttpRequestService::getCardPieByUserID(const FormValue& userId, int section,
                                                     ServiceSuccess success,
                                                     ServiceFailure error) {
  FormFields fields = {{"userID", userId}, {"section", section}};
  postOperation("GetCardPie", fields, std::move(success), std::move(error));
}

}  // namespace app
