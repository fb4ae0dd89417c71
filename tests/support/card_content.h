// Seeded contents of a synthetic business card: a Chinese name, title,
// company, address and the labelled numbers and addresses of a card.
#pragma once

#include <string>

#include "tests/support/card_random.h"

namespace testsupport {

struct CardContent {
  std::u16string name;         // Chinese name, 2 to 4 characters
  std::u16string englishName;  // "David Wang" or "Wang Wei"; empty when the card has none
  std::u16string title;
  std::u16string company;
  std::u16string address;
  std::u16string phone, mobile, fax, email, web;  // values as printed, labels apart
  // Labels printed before the values ("电话：", "Tel:", ...); an empty label
  // means the value stands alone. Each label already ends with its spacing.
  std::u16string addressLabel, phoneLabel, mobileLabel, faxLabel, emailLabel, webLabel;
};

// Draws every item of a card from `rng`. The mobile number has 11 digits
// starting with 1 (printed whole or grouped 3-4-4 by spaces or hyphens); the
// phone and fax carry the area code of the company's city.
CardContent GenerateCardContent(CardRandom& rng);

// UTF-8 of a UTF-16 string (unpaired surrogates become U+FFFD).
std::string ToUtf8(const std::u16string& s);
// UTF-16 of a UTF-8 string (invalid bytes become U+FFFD).
std::u16string ToUtf16(const std::string& s);

}  // namespace testsupport
