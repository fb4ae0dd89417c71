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
  // What the texts were made from, for generators that build on a card.
  std::string surnamePinyin, givenPinyin, englishGiven;  // "wang", "xiaoming", "David"
  std::u16string surname, companyWord;                    // 王, 华通
  bool englishIsPinyin = false;                           // englishName is "Wang Xiaoming"
  std::string companyPinyin, industryTag, cityPinyin;     // "huatong", "tech", "beijing"
};

// Draws every item of a card from `rng`. The mobile number has 11 digits
// starting with 1 (printed whole or grouped 3-4-4 by spaces or hyphens); the
// phone and fax carry the area code of the company's city.
CardContent GenerateCardContent(CardRandom& rng);

// The varied cards' contents (card_content_varied.cpp): the same card items
// drawn from wider tables (given names and company words beyond the classic
// ones), e-mail user parts with '_', '.', '-' and digits, hosts of one to
// three labels made of pinyin, company initials or brand-like words, and web
// addresses with or without "www.", with a path now and then.
CardContent GenerateVariedCardContent(CardRandom& rng);

// ASCII text as UTF-16; ASCII letters in lower case; the first letter in
// upper case. The content generators' small helpers.
std::u16string AsciiText(const std::string& s);
std::string LowerAscii(std::string s);
std::string CapitalisedAscii(std::string s);

// UTF-8 of a UTF-16 string (unpaired surrogates become U+FFFD).
std::string ToUtf8(const std::u16string& s);
// UTF-16 of a UTF-8 string (invalid bytes become U+FFFD).
std::u16string ToUtf16(const std::string& s);

}  // namespace testsupport
