// StatisticHttpRequestService: card numbers over time and by industry/region.
#pragma once

#include <string>

#include "app/data/http_request_service.h"

namespace app {

class StatisticHttpRequestService : public HttpRequestService {
 public:
  // "GetCardGrowth": userID (the user's id, or 0 for every card), analyType
  // (1 by month, 2 by day), startDate, endDate ("yyyy-MM-dd HH:mm:ss").
  // Reply: a JSON list of {"time", "value"} points.
  void getCardGrowthByUserID(const FormValue& userId, int analyType, const std::string& startDate,
                             const std::string& endDate, ServiceSuccess success,
                             ServiceFailure error);

  // "GetCardPie": userID as above, section (1 by industry, 2 by region).
  // Reply: a JSON list of {"time", "value"} slices.
  void getCardPieByUserID(const FormValue& userId, int section, ServiceSuccess success,
                          ServiceFailure error);
};

}  // namespace app
