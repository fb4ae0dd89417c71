// The fields of a stored card: the label each field code shows under and the
// t_card column it is stored in, and the "|" join of several values of one
// field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/db_records.h"

namespace app {

// The label of a field code (0 to 17); "" for any other code.
std::string getKeyName(int code);

// The DBCard field a row label is stored in; nullptr for "" and any other text.
std::optional<std::string> DBCard::*ColumnForLabel(const std::string& label);

// The join of a multi-value field: `value` alone when `current` is missing
// or empty, else current + "|" + value.
std::string parseProperty(const std::optional<std::string>& current, const std::string& value);

// The values of a multi-value field: `text` split at every "|" (one empty
// part for an empty text).
std::vector<std::string> SplitCardValues(const std::string& text);

}  // namespace app
