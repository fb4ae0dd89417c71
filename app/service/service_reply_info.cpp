/*
 * Parses the reply and reads its "Info" entry; each step that fails gives the empty string, so
 * callers get no separate error sign.
 */
#include "app/service/service_reply_info.h"

#include "platform/foundation/json.h"

namespace app {

std::string ReplyInfoMessage(std::string_view reply) {
  std::optional<nlohmann::json> parsed = platform::ParseJson(reply);
  if (!parsed || !parsed->is_object()) return "";
  auto it = parsed->find("Info");
  if (it == parsed->end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return "";
}

}  // namespace app
