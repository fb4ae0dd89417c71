// The message a status reply of the card service carries for the user: its
// "Info" text as is, a number as its decimal text, and "" for anything else
// (no "Info", null, a list or an object, or a reply that is not a JSON object).
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string ReplyInfoMessage(std::string_view reply);

}  // namespace app
