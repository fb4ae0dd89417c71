// OtherHttpRequestService: industries, regions, groups and the release manifest.
#pragma once

#include "app/data/http_request_service.h"

namespace app {

class OtherHttpRequestService : public HttpRequestService {
 public:
  // "GetGroupByUserId": userId. Reply: a JSON list of Cardgroup.
  void getGroupByUserId(const FormValue& userId, ServiceSuccess success, ServiceFailure error);

  // "GetAllIndustry" without fields. Reply: a JSON list of Industry.
  void getAllIndustry(ServiceSuccess success, ServiceFailure error);

  // "GetAllArea" without fields (the regions). Reply: a JSON list of Area.
  void getAllCardTag(ServiceSuccess success, ServiceFailure error);

  // The release manifest's text, fetched from the manifest address.
  void getPlistVersion(ServiceSuccess success, ServiceFailure error);
};

}  // namespace app
