// The kit's list lookups and simple tests of texts: positions in lists,
// prefixes, numbers, mobile numbers and the host word of an e-mail address.
//
// Class operations of `globalFunction` (a namespace here). Lengths count
// UTF-16 units, as the platform's strings do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit::globalFunction {

// The index of the first entry equal to the text; 0 when none is.
int64_t getStringPosition(const std::string& text, const std::vector<std::string>& list);
// The same; kNotFound when none is.
inline constexpr int64_t kNotFound = INT64_MAX;
int64_t getStringPositionWithoutDefaultValue(const std::string& text, const std::vector<std::string>& list);

// The text begins with the search text, ignoring case.
bool searchResult(const std::string& text, const std::string& searchText);

// Always nullopt (kept for the card model's callers).
std::optional<std::string> getSectionName(const std::string& text);
std::optional<std::string> getChineseSurName(const std::string& text);

// The whole text reads as one floating-point number (white space around it
// allowed): "12", "1.5", " 3" YES; "12a", "" NO.
bool isInteger(const std::string& text);

// The text exists and its length is prefixLength + restLength.
bool isStringLengthEqual(const std::optional<std::string>& text, int64_t prefixLength, int64_t restLength);

// A mobile number: without its "-", longer than 9, beginning with "+861",
// "861", "179511", "125931" or "1" (the first that fits) and exactly 10
// longer than that prefix. The characters after the prefix are not tested.
bool isMobile(const std::optional<std::string>& text);

// The part between the first "@" and the next "."; nullopt when there is
// none (or for an empty text).
std::optional<std::string> getMailWeb(const std::string& mail);

// "google" for "gmail"; any other host word unchanged.
std::string getChangedHostName(const std::string& host);

}  // namespace kit::globalFunction
