// Seeded contents of a synthetic English-language business card, of the
// kinds printed for companies trading in Japan, Vietnam and beyond: a Latin
// name (Japanese, Vietnamese or Western), a position and department lines,
// a company in one or two lines, one to three offices (a heading, address
// lines with block numbers, wards and post codes, telephone and fax), a
// mobile, e-mail and web addresses, labels or icons, and now and then a
// line of Japanese characters. Every name, company and street is invented
// from tables of parts; no real person's card is copied.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/card_random.h"

namespace testsupport {

// How a card marks a number or an address: a label word or a small icon.
enum EnglishIcon { kIconNone, kIconPhone, kIconFax, kIconMobile, kIconMail, kIconWeb };

// A labelled value as printed: label (with its spacing) and value, or an
// icon in place of the label.
struct EnglishItem {
  std::u16string label, value;
  EnglishIcon icon = kIconNone;
  bool empty() const { return value.empty(); }
};

struct EnglishOffice {
  std::u16string heading;                    // "Head Office", "Osaka Branch"; may be empty
  std::vector<std::u16string> addressLines;  // as printed, one to three lines
  std::u16string postCode;                   // the post code printed inside the address, or empty
  EnglishItem phone, fax;                    // fax may be empty
};

struct EnglishCardContent {
  std::u16string name;                       // "Kenji Watanabe", "WATANABE Kenji", "Tran Van Hai"
  std::u16string title;                      // the position only ("Deputy Manager")
  std::vector<std::u16string> departments;   // department lines printed with the title (no truth)
  std::vector<std::u16string> companyLines;  // one line, or two when it runs over
  std::u16string logoWord;                   // the logo's word mark (initials or the brand word)
  std::vector<EnglishOffice> offices;        // the first is the head office
  std::vector<EnglishItem> mobiles;          // zero to two
  EnglishItem email, web;                    // web may be empty
  std::u16string japaneseLine;               // a line in Japanese characters, or empty
  std::u16string addressLabel;               // "Add: " before the first address line, or empty

  // The truth as the real cards' README writes it: 0 name, 9 title,
  // 10 company (lines joined by a space), 11 the first office's address
  // (lines joined with ", ", a comma ending a line not doubled), 12 post
  // code, 3 telephone and 5 fax of the first office, 6 the first mobile,
  // 7 e-mail, 8 web. Fields the card does not print are absent.
  std::map<int, std::u16string> Truth() const;
};

// Draws every item of an English card from `rng`.
EnglishCardContent GenerateEnglishCardContent(CardRandom& rng);

// Address lines joined as the truth joins them: ", " between lines, a single
// space after a line that already ends with a comma.
std::u16string JoinAddressLines(const std::vector<std::u16string>& lines);

}  // namespace testsupport
