// Labelled multi-values: an ordered list of (label, value) entries of one
// kind, such as a person's phone numbers. Each entry has a position (its
// index now) and an identifier that stays with it while other entries come
// and go; identifiers are never reused within one multi-value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using MultiValueIdentifier = int32_t;
inline constexpr MultiValueIdentifier kABMultiValueInvalidIdentifier = -1;

// A postal address; any part may be empty.
struct PostalAddress {
  std::string street;
  std::string city;
  std::string state;
  std::string zip;
  std::string country;
  std::string countryCode;
  bool operator==(const PostalAddress&) const = default;
};

// A messaging account or social profile: a service name and a user name.
struct ServiceAccount {
  std::string service;
  std::string username;
  bool operator==(const ServiceAccount&) const = default;
};

template <class T>
class MultiValue {
 public:
  struct Entry {
    MultiValueIdentifier identifier;
    std::string label;
    T value;
    bool operator==(const Entry&) const = default;
  };

  size_t count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

  // Appends an entry; returns its identifier.
  MultiValueIdentifier add(T value, std::string label) {
    entries_.push_back(Entry{nextIdentifier_++, std::move(label), std::move(value)});
    return entries_.back().identifier;
  }

  // REQUIRES: index < count().
  const T& valueAtIndex(size_t index) const { return entries_[index].value; }
  const std::string& labelAtIndex(size_t index) const { return entries_[index].label; }
  MultiValueIdentifier identifierAtIndex(size_t index) const { return entries_[index].identifier; }

  // The position of the entry with `identifier`, nullopt when there is none.
  std::optional<size_t> indexForIdentifier(MultiValueIdentifier identifier) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].identifier == identifier) return i;
    }
    return std::nullopt;
  }

  // Changes the entry at `index`; false past the end.
  bool replaceAtIndex(size_t index, T value, std::string label) {
    if (index >= entries_.size()) return false;
    entries_[index].value = std::move(value);
    entries_[index].label = std::move(label);
    return true;
  }

  // Removes the entry at `index`; false past the end.
  bool removeAtIndex(size_t index) {
    if (index >= entries_.size()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }

  bool operator==(const MultiValue& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
  MultiValueIdentifier nextIdentifier_ = 0;
};

using MultiStringValue = MultiValue<std::string>;
using MultiAddressValue = MultiValue<PostalAddress>;
using MultiAccountValue = MultiValue<ServiceAccount>;

}  // namespace platform
