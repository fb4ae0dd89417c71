// Seeded contents of synthetic English-language business cards.
//
//   Tables:    given and family names (Japanese, Vietnamese and Western
//              romanised), positions, departments, company words and
//              endings, syllables for invented towns, wards and brands,
//              cities, office headings, label sets, mail users.
//   Parts:     Name, Company, Address (Japanese, Vietnamese, Western and
//              Singapore forms), numbers of a country in its printed forms.
//   Cards:     GenerateEnglishCardContent, EnglishCardContent::Truth,
//              JoinAddressLines.
//
// Every draw stands in a statement of its own: compilers order two draws in
// one expression differently, and a seed must give the same card everywhere.

#include "tests/support/card_content_english.h"

#include <cctype>
#include <string>
#include <utility>

#include "tests/support/card_content.h"

namespace testsupport {
namespace {
// The file's own names, apart from those of the other content files that a
// batched build compiles into the same unit.
namespace english_parts {

// These tables fix what a seed yields, since the generators pick straight from them; adding,
// removing or reordering entries can change the cards of existing seeds. Given and family names
// are single ASCII words because Generate lower-cases them into the e-mail user, where a space
// would break the address.
const char* const kJapaneseGiven[] = {
    "Kenji",  "Hiroshi", "Takashi", "Yuki",   "Akiko",  "Naoko",   "Daisuke", "Shota",  "Haruka", "Yumiko",
    "Kazuo",  "Tomoko",  "Ryo",     "Keiko",  "Makoto", "Sachiko", "Tetsuya", "Emi",    "Junichi", "Mariko",
    "Koji",   "Ayumi",   "Shinji",  "Noriko", "Yusuke", "Kaori",   "Takeshi", "Miho",   "Hideki", "Reiko",
    "Tatsuya", "Yoko",   "Kenta",   "Rie",    "Hiroki", "Megumi",  "Osamu",   "Chihiro", "Jun",   "Aya"};
const char* const kJapaneseFamily[] = {
    "Sato",      "Suzuki",   "Tanaka",   "Watanabe", "Ito",       "Yamamoto", "Nakamura", "Kobayashi",
    "Kato",      "Yoshida",  "Yamada",   "Sasaki",   "Yamaguchi", "Matsumoto", "Inoue",   "Hayashi",
    "Shimizu",   "Yamazaki", "Mori",     "Ikeda",    "Hashimoto", "Ishikawa", "Ogawa",    "Okada",
    "Goto",      "Hasegawa", "Murakami", "Kondo",    "Ishii",     "Saito",    "Sakamoto", "Endo",
    "Aoki",      "Fujii",    "Nishimura", "Ota",     "Miura",     "Okamoto",  "Matsuda",  "Nakagawa"};
const char* const kVietFamily[] = {"Nguyen", "Tran", "Le", "Hoang", "Vu", "Dang", "Bui", "Do", "Ngo", "Duong", "Ly",
                                   "Truong"};
// A middle name is printed but not kept in PersonName, so the e-mail user is built from the family
// and given names alone.
const char* const kVietMiddle[] = {"Van", "Thi", "Duc", "Ngoc", "Thanh", "Quoc", "Huu", "Bao", "Kim"};
const char* const kVietGiven[] = {"Anh",  "Binh", "Cuong", "Dung", "Giang", "Hai",  "Khanh", "Lan",  "Linh", "Long",
                                  "Mai",  "Nam",  "Phuong", "Quang", "Son", "Tam",  "Thao",  "Trang", "Tuan", "Khoa",
                                  "Hieu", "Huong", "Loc",  "Nhung", "Phat", "Thu"};
const char* const kWesternGiven[] = {"James",  "Michael", "Robert", "David",  "Daniel", "Thomas", "Mark",   "Paul",
                                     "Andrew", "Peter",   "Sarah",  "Emily",  "Laura",  "Anna",   "Claire", "Rachel",
                                     "Olivia", "Sophie",  "Helen",  "Julia",  "Martin", "Stefan", "Lucas",  "Oliver",
                                     "Jane",   "Grace",   "Henry",  "Nina"};
const char* const kWesternFamily[] = {"Miller", "Harris",  "Clark",  "Walker", "Turner", "Parker",  "Collins",
                                      "Bennett", "Hughes", "Foster", "Morgan", "Reed",   "Porter",  "Hayes",
                                      "Fischer", "Becker", "Dubois", "Laurent", "Jensen", "Novak",  "Sample",
                                      "Whitfield", "Carver", "Lindqvist"};

// Positions only (the truth's title); a card may print one in lower case.
const char* const kTitles[] = {
    "President and CEO",    "President",           "Chief Executive Officer", "Managing Director",
    "Director",             "General Manager",     "Deputy General Manager",  "Deputy Manager",
    "Manager",              "Assistant Manager",   "Sales Manager",           "Senior Manager",
    "Project Manager",      "Senior Engineer",     "Engineer",                "Chief Technology Officer",
    "Vice President",       "Executive Director",  "Representative Director", "Chairman",
    "Senior Consultant",    "Consultant",          "Account Executive",       "Team Leader",
    "Section Chief",        "Marketing Director",  "Sales Representative",    "Partner",
    "Chief Operating Officer", "Country Manager",  "Senior Vice President",   "Office Manager",
    "Associate",            "Business Analyst",    "Product Manager",         "Software Architect"};
// Departments are printed on the card but stay out of Truth, which reports the position alone as
// the title.
const char* const kDepartments[] = {
    "Sales Department",        "Overseas Sales Dept.",     "Business Development Division",
    "Corporate Planning Office", "Engineering Section",   "Global Marketing Group",
    "IT Solutions Division",   "Human Resources Department", "Customer Support Center",
    "Research & Development",  "Procurement Section",      "Finance and Accounting",
    "International Division",  "Quality Assurance Dept.",  "Product Planning Group",
    "Strategy Office",         "Logistics Section",        "Public Relations"};

// Syllables are in lower case because Coined joins them first and then capitalises the finished
// word, as "ka" + "ri" + "to" gives "Karito".
const char* const kBrandSyllables[] = {"ka", "ri", "to", "vo", "lu", "mi", "ne", "sa", "ze", "ra", "no", "ta",
                                       "xi", "el", "an", "or", "ve", "qu", "di", "mo", "len", "tec", "vi", "ax"};
// Company words, industries and place words start with a capital: Company collects the initials
// from upper-case letters at word starts, so a lower-case entry would drop out of them.
const char* const kCompanyWords[] = {"Blue",   "North",  "Sun",    "Star",   "Pacific", "Harbor", "Maple",
                                     "Silver", "Green",  "Bright", "Alpha",  "Nova",    "Prime",  "Summit",
                                     "Crest",  "River",  "Oak",    "Cedar",  "Orbit",   "Vertex", "Apex",
                                     "Lumen",  "Zenith", "Kite",   "Falcon", "Meridian", "Horizon", "Coral"};
// An industry is one word without spaces, since Company may append it in lower case to the host
// name.
const char* const kIndustries[] = {"Trading",     "Systems",    "Solutions", "Logistics", "Engineering",
                                   "Electronics", "Software",   "Consulting", "Industries", "Partners",
                                   "Technologies", "Networks",  "Foods",     "Design",    "Marine",
                                   "Medical",     "Energy",     "Robotics",  "Materials", "Holdings",
                                   "Precision",   "Chemicals",  "Media",     "Plastics",  "Automation"};
// Repeated entries raise the odds of an ending: "Co., Ltd." fills 3 of the 18 places and "Inc." 2.
// The spelling variants are separate entries so that spacing and case differ between cards.
const char* const kCompanyEnds[] = {"Co., Ltd.", "Co., Ltd.", "Co., Ltd.", "Co.,Ltd.", "co., ltd.", "Inc.",
                                    "Inc.",      "LLC",       "Corporation", "Corp.",  "K.K.",      "Pte. Ltd.",
                                    "Ltd.",      "Limited",   "JSC",        "Co.",     "GmbH",      "CO., LTD."};
// A place may hold two words because it goes into the company name and initials but is not
// appended to the host; "Asia Pacific" adds two initials, A and P.
const char* const kCompanyPlaces[] = {"Japan", "Vietnam", "Asia", "International", "Global", "Asia Pacific"};

// Syllables of invented Japanese place names ("Tokawara", "Minesato").
const char* const kJapaneseSyllables[] = {"ka", "wa", "mo", "to", "shi", "ra", "yo", "na", "se", "ta", "ha",
                                          "ku", "mi", "sa", "ki", "no", "ya", "ma", "fu", "ne", "su", "ri",
                                          "ga", "zu", "ho", "chi", "tsu", "o", "e", "ko"};
const char* const kJapaneseCities[] = {"Tokyo", "Yokohama", "Nagoya", "Kobe", "Kyoto", "Fukuoka", "Sapporo",
                                       "Sendai", "Chiba", "Saitama", "Hiroshima", "Kawasaki"};
const char* const kBuildingKinds[] = {"Bldg.", "Building", "Tower", "Plaza", "Center", "Bldg", "Square", "Annex"};
const char* const kVietSyllables[] = {"Hoa", "Binh", "Tan", "Phu", "An", "Thanh", "Long", "Quang", "Thinh",
                                      "Nam", "Dong", "Tay", "Vinh", "Lac", "Hung", "Phong"};
const char* const kVietCities[] = {"Da Nang", "Hai Phong", "Can Tho", "Nha Trang", "Bien Hoa", "Hue", "Vung Tau"};
const char* const kStreetWords[] = {"Harbor", "Maple", "Cedar", "Lake", "Park", "Hill", "River", "Bay",
                                    "Mill", "Station", "Garden", "Bridge", "King", "Queen", "Market"};
const char* const kStreetKinds[] = {"Street", "Avenue", "Road", "Boulevard", "Drive", "Lane", "St.", "Ave."};
const char* const kWesternCities[] = {"Springfield", "Riverton", "Fairview", "Lakewood", "Brookfield",
                                      "Ashford", "Kingsbridge", "Milton"};
const char* const kStates[] = {"CA", "NY", "WA", "TX", "IL", "MA", "OR", "NJ"};

const char* const kOfficeHeadings[] = {"Head Office", "Headquarters", "Branch Office", "Tokyo Office",
                                       "Osaka Branch", "Factory", "R&D Center", "Representative Office",
                                       "Da Nang Office", "Singapore Branch", "Sales Office", "Main Office",
                                       "Nagoya Branch", "Overseas Office"};
const char* const kMailRoles[] = {"info", "sales", "contact", "support", "office"};
// An end starts with its dot because it is glued to the host as it stands. It is drawn
// independently of the office's country.
const char* const kDomainEnds[] = {".co.jp", ".co.jp", ".jp", ".com", ".com", ".net", ".com.vn", ".vn",
                                   ".co.uk", ".com.sg", ".asia", ".biz"};
// A path starts with "/" because it follows the domain directly.
const char* const kWebPaths[] = {"/", "/en/", "/en", "/index.html", "/english/"};
// Each entry is a single UTF-16 unit, which lets Generate replace the first character of a
// finished word through front().
const char16_t* const kKatakana[] = {u"カ", u"キ", u"ク", u"ケ", u"コ", u"サ", u"シ", u"ス", u"セ", u"ソ", u"タ",
                                     u"テ", u"ト", u"ナ", u"ニ", u"ノ", u"ハ", u"ヒ", u"フ", u"マ", u"ミ", u"ム",
                                     u"メ", u"モ", u"ラ", u"リ", u"ル", u"レ", u"ロ", u"ア", u"イ", u"エ", u"オ",
                                     u"ン", u"ー"};
const char16_t* const kJapaneseCompanyEnds[] = {u"株式会社", u"株式会社", u"有限会社", u"合同会社"};

// Labels of a card, one set per card: telephone, fax, mobile, e-mail, web.
struct LabelSet {
  // The sets in kLabelSets are filled by position. All five fields have the same type, so
  // reordering them would still compile but would swap the labels silently.
  const char* phone;
  const char* fax;
  const char* mobile;
  const char* email;
  const char* web;
};
const LabelSet kLabelSets[] = {
    {"TEL", "FAX", "MOBILE", "E-mail", "URL"}, {"Tel", "Fax", "Mobile", "Email", "Web"},
    {"T", "F", "M", "E", "W"},                 {"Phone", "Fax", "Cell", "E-mail", "Web"},
    {"P", "F", "M", "E", "W"},                 {"TEL", "FAX", "MOB", "E-mail", "URL"},
    {"Tel.", "Fax.", "Mob.", "E-mail", "Web"}, {"Direct", "Fax", "Mobile", "Email", "Website"},
    {"Office", "Fax", "Mobile", "Email", "Web"}};
// A separator becomes part of the label and includes any space before the value, so nothing more
// has to be put between label and value.
const char* const kLabelSeparators[] = {": ", " : ", " ", ":", ". ", "  "};

std::u16string Ascii(const std::string& s) { return AsciiText(s); }
std::string Lower(std::string s) { return LowerAscii(std::move(s)); }
std::string Capitalised(std::string s) { return CapitalisedAscii(std::move(s)); }

// Upper-cases plain ASCII text. The cast to unsigned char is needed because toupper is undefined
// for negative values other than EOF, which a signed char could produce.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Draws the digits one by one and returns text, so leading zeros survive. Callers that must not
// start with 0 replace the first digit afterwards.
std::string Digits(CardRandom& rng, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<char>('0' + rng.Int(0, 9)));
  return out;
}

// An invented word of `count` syllables from `table`, capitalised.
template <size_t N>
std::string Coined(CardRandom& rng, const char* const (&table)[N], int count) {
  // The same syllable may be drawn more than once. The draws run in loop order, one per syllable.
  std::string word;
  for (int i = 0; i < count; ++i) word += rng.Pick(table);
  return Capitalised(word);
}

// The parts of a person's name for the card and the mail user.
struct PersonName {
  // The given and family names keep the spelling of the tables, while printed carries the order
  // and case shown on the card. The e-mail user can therefore be built without taking the printed
  // form apart.
  std::string given, family, printed;
};

// Draws origin and style first, whatever the origin, and then reads style by the rules of the
// chosen branch. A style of 5 gives capitals for a Japanese name, but normal case for a Vietnamese
// or Western one.
PersonName Name(CardRandom& rng) {
  PersonName n;
  const int origin = rng.Int(0, 9);  // 0..4 Japanese, 5..6 Vietnamese, else Western
  const int style = rng.Int(0, 9);
  if (origin <= 4) {
    n.given = rng.Pick(kJapaneseGiven);
    n.family = rng.Pick(kJapaneseFamily);
    // For Kenji Sato, styles 0 to 4 print "Kenji Sato", 5 to 7 "KENJI SATO", and 8 or 9 "SATO
    // Kenji", where the capitals mark the family name that comes first.
    if (style <= 4) n.printed = n.given + " " + n.family;
    else if (style <= 7) n.printed = Upper(n.given + " " + n.family);
    else n.printed = Upper(n.family) + " " + n.given;
  } else if (origin <= 6) {
    n.family = rng.Pick(kVietFamily);
    const std::string middle = rng.Pick(kVietMiddle);
    n.given = rng.Pick(kVietGiven);
    // Vietnamese names are printed with the family name first, then the middle and given names.
    const std::string whole = n.family + " " + middle + " " + n.given;
    n.printed = style <= 5 ? whole : Upper(whole);
  } else {
    n.given = rng.Pick(kWesternGiven);
    n.family = rng.Pick(kWesternFamily);
    // The initial is drawn even for styles that don't print it, so the number of draws in this
    // branch doesn't depend on the style.
    const char initial = static_cast<char>('A' + rng.Int(0, 25));
    if (style <= 2) n.printed = n.given + " " + std::string(1, initial) + ". " + n.family;
    else if (style <= 7) n.printed = n.given + " " + n.family;
    else n.printed = Upper(n.given + " " + n.family);
  }
  return n;
}

// The company: a brand (coined, or one or two words), an industry now and
// then, a place word now and then, and its legal ending.
struct CompanyName {
  // The brand is the name without industry, place and ending; whole is the full printed name.
  // Initials hold the capitals of the words before the ending, and host is the lower-case domain
  // name without its end.
  std::string brand, whole, initials, host;
};

// Builds the name from left to right: brand, optional industry, optional place, ending. The words
// before the ending are kept apart in `words` so that the initials don't pick up letters from
// "Co., Ltd." or "Inc.".
CompanyName Company(CardRandom& rng) {
  CompanyName c;
  const int kind = rng.Int(0, 2);
  if (kind == 0) {
    const int syllables = rng.Int(2, 3);
    c.brand = Coined(rng, kBrandSyllables, syllables);
  } else if (kind == 1) {
    c.brand = rng.Pick(kCompanyWords);
  } else {
    const std::string first = rng.Pick(kCompanyWords);
    const std::string second = rng.Pick(kCompanyWords);
    // When both draws give the same word it is used once, so a name like "Star Star" does not
    // arise from this step.
    c.brand = first + (first == second ? "" : " " + second);
  }
  std::string words = c.brand;
  std::string industry;
  if (rng.Chance(0.7)) {
    industry = rng.Pick(kIndustries);
    words += " " + industry;
  }
  if (rng.Chance(0.2)) {
    const std::string place = rng.Pick(kCompanyPlaces);
    words += " " + place;
  }
  const std::string end = rng.Pick(kCompanyEnds);
  c.whole = words + " " + end;
  // Only the printed name is put in capitals; initials, brand and host come from the unchanged
  // words.
  if (rng.Chance(0.08)) c.whole = Upper(c.whole);
  // Takes the capital at the start of each word: "Blue Star Trading Japan" gives "BSTJ".
  for (size_t i = 0; i < words.size(); ++i) {
    if ((i == 0 || words[i - 1] == ' ') && std::isupper(static_cast<unsigned char>(words[i]))) {
      c.initials.push_back(words[i]);
    }
  }
  std::string host;
  // The host starts as the brand in lower case with its spaces removed, so "Blue Star" becomes
  // "bluestar".
  for (char ch : c.brand) {
    if (ch != ' ') host.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  // With an industry the host may become "bluestar-trading" or "bluestartrading". Otherwise, also
  // when an industry exists but its chance failed, the initials may replace it, giving "bst". At
  // least two initials are required so that the host isn't a single letter.
  if (!industry.empty() && rng.Chance(0.3)) host += (rng.Chance(0.5) ? "-" : "") + Lower(industry);
  else if (c.initials.size() >= 2 && rng.Chance(0.2)) host = Lower(c.initials);
  c.host = host;
  return c;
}

// A country's numbers as printed: a landline with its fax beside it, and
// a mobile.
struct Country {
  const char* code;                // "81"
  const char* landlineAreas[4];    // area codes without the trunk 0
  // Prefixes also lack the trunk 0. Generate indexes these arrays with the fixed sizes 4 and 3, so
  // every slot must be filled; an empty one would be a null pointer turned into a std::string.
  const char* mobilePrefixes[3];
};
// These records have static lifetime, which is what lets Address and Generate keep plain pointers
// to them.
const Country kJapan = {"81", {"3", "6", "45", "52"}, {"90", "80", "70"}};
const Country kVietnam = {"84", {"28", "24", "236", "225"}, {"903", "912", "987"}};
const Country kUsa = {"1", {"415", "212", "206", "617"}, {"650", "917", "312"}};
// The single digit is not an area code but the first digit of the eight-digit number;
// PrintedNumber joins it to the first group. It is repeated to fill the slots.
const Country kSingapore = {"65", {"6", "6", "6", "6"}, {"9", "8", "9"}};

// A number of `groups` digits each (the first group after the area code),
// printed in one of the forms cards use: international with hyphens,
// spaces, brackets round the area code, or stops; or national with the
// trunk 0, hyphens or brackets.
std::string PrintedNumber(const Country& country, const std::string& area, const std::vector<std::string>& groups,
                          int form) {
  const std::string code = country.code;
  if (code == "65") {
    // Eight digits in two groups of four, with or without the country code.
    const std::string head = area + groups[0];
    if (form % 3 == 0) return "+65-" + head + "-" + groups[1];
    if (form % 3 == 1) return "+65 " + head + " " + groups[1];
    return head + " " + groups[1];
  }
  // Numbers under +1 have no trunk 0, so the national forms 5 to 7 print their area code bare.
  const bool trunk = code != "1";
  if (!trunk && form == 8) form = 2;  // no "(0)" after +1
  // Puts the separator between groups but not before the first; the area code and what follows it
  // are left to each form.
  auto join = [&](const char* sep) {
    std::string s;
    for (size_t i = 0; i < groups.size(); ++i) s += (i > 0 ? sep : "") + groups[i];
    return s;
  };
  // With code 81, area 3 and groups 1234 and 5678, form 0 gives "+81-3-1234-5678", form 6 "(03)
  // 1234-5678" and form 8 "+81 (0)3 1234 5678". The trunk 0 appears in the national forms and, in
  // brackets, in form 8.
  switch (form) {
    case 0: return "+" + code + "-" + area + "-" + join("-");
    case 1: return "+" + code + " " + area + " " + join(" ");
    case 2: return "+" + code + " (" + area + ") " + join(" ");
    case 3: return "+" + code + " (" + area + ") " + join("-");
    case 4: return "+" + code + "." + area + "." + join(".");
    case 5: return (trunk ? "0" : "") + area + "-" + join("-");
    case 6: return "(" + std::string(trunk ? "0" : "") + area + ") " + join("-");
    case 7: return (trunk ? "0" : "") + area + "." + join(".");
    default: return "+" + code + " (0)" + area + " " + join(" ");
  }
}

// Draws the digits after the area code or mobile prefix, split as the country prints them. The
// result has two groups, and PrintedNumber relies on the second being there for Singapore. The
// area's length sets the size of the first group for Japanese numbers and Vietnamese landlines.
std::vector<std::string> Groups(CardRandom& rng, const std::string& area, bool mobile, const Country& country) {
  const std::string code = country.code;
  std::vector<std::string> g;
  if (code == "81") {
    // Ten digits after the trunk 0: area + local.
    const int local = 9 - static_cast<int>(area.size());
    const int head = local - 4;
    g.push_back(Digits(rng, head));
    g.push_back(Digits(rng, 4));
    // A mobile has one digit more, so its first group is drawn again with four digits: "90" + 4 +
    // 4. The earlier draw is discarded but has already advanced the generator, so removing it
    // would change the rest of the card for a seed.
    if (mobile) g[0] = Digits(rng, 4);
  } else if (code == "84") {
    if (mobile) {
      g.push_back(Digits(rng, 3));
      g.push_back(Digits(rng, 3));
    } else {
      // Either way the landline has ten digits with its area: "28" + 4 + 4 or "236" + 3 + 4.
      g.push_back(Digits(rng, area.size() == 2 ? 4 : 3));
      g.push_back(Digits(rng, 4));
    }
  } else if (code == "1") {
    g.push_back(Digits(rng, 3));
    g.push_back(Digits(rng, 4));
  } else {
    g.push_back(Digits(rng, 3));
    g.push_back(Digits(rng, 4));
  }
  // A leading group never starts with 0 (it would read as a trunk prefix).
  if (!g.empty() && g[0][0] == '0') g[0][0] = '5';
  return g;
}

std::string JapaneseWord(CardRandom& rng) {
  const int syllables = rng.Int(2, 4);
  return Coined(rng, kJapaneseSyllables, syllables);
}

// Address lines of an office, the post code and the country whose numbers
// it prints. Lines end with a comma now and then, as printed.
struct Address {
  // The last line already contains the post code when there is one; postCode repeats it alone so
  // that Truth can report it separately. It stays empty for addresses printed without a code.
  std::vector<std::string> lines;
  std::string postCode;
  // Points to one of the constant country records and owns nothing.
  const Country* country = &kJapan;
};

// Draws the parts first (block, building, town, place, post code) and then chooses how to order
// them and split them into lines. An empty building means that none is printed, and each layout
// below handles that case.
Address JapaneseAddress(CardRandom& rng) {
  Address a;
  const int b1 = rng.Int(1, 9);
  const int b2 = rng.Int(1, 30);
  std::string block = std::to_string(b1) + "-" + std::to_string(b2);
  if (rng.Chance(0.7)) block += "-" + std::to_string(rng.Int(1, 30));
  std::string building;
  if (rng.Chance(0.6)) {
    const int floor = rng.Int(2, 25);
    const std::string word = JapaneseWord(rng);
    const std::string kind = rng.Pick(kBuildingKinds);
    building = (rng.Chance(0.7) ? std::to_string(floor) + "F " : "") + word + " " + kind;
    // Overwrites the form chosen just before, so the floor is printed in front ("5F Tokawara
    // Bldg."), behind ("Tokawara Bldg. 5F") or not at all.
    if (rng.Chance(0.3)) building = word + " " + kind + " " + std::to_string(floor) + "F";
  }
  std::string town = JapaneseWord(rng);
  const int townEnd = rng.Int(0, 3);
  if (townEnd == 0) town += "-cho";
  else if (townEnd == 1) town += "-machi";
  const bool bigCity = rng.Chance(0.7);
  std::string place;
  if (bigCity) {
    const std::string ward = JapaneseWord(rng) + "-ku";
    const std::string city = rng.Pick(kJapaneseCities);
    place = ward + ", " + city;
  } else {
    const std::string city = JapaneseWord(rng);
    place = city + (rng.Chance(0.5) ? "-shi" : " City");
  }
  a.postCode = Digits(rng, 3) + "-";
  a.postCode += Digits(rng, 4);
  // Replaces a leading 0 so that the code starts with 1 to 9.
  if (a.postCode[0] == '0') a.postCode[0] = '1';
  const int countryStyle = rng.Int(0, 3);  // 0 none, 1 " Japan", 2 " JAPAN", 3 ", Japan"
  const std::string country = countryStyle == 0 ? "" : countryStyle == 1 ? " Japan" : countryStyle == 2 ? " JAPAN" : ", Japan";
  // Of the seven code styles, 0 puts the code before the place, 1 and 2 set a comma before it, and
  // 3 to 6 keep this default with a space.
  std::string last = place + " " + a.postCode + country;
  const int codeStyle = rng.Int(0, 6);
  if (codeStyle == 0) last = a.postCode + " " + place + country;
  else if (codeStyle <= 2) last = place + ", " + a.postCode + country;
  const std::string street = block + " " + town;
  switch (rng.Int(0, 3)) {
    case 0:  // one line when short: block town, ward, city code
      // One line is used only without a building; with one, the case falls through to the two-line
      // layout, so long addresses are not squeezed into a single line.
      if (building.empty()) {
        a.lines = {street + ", " + last};
        break;
      }
      [[fallthrough]];
    case 1:  // building and street on the first line
      a.lines = {(building.empty() ? "" : building + ", ") + street + ",", last};
      break;
    case 2:  // street first, building after it
      a.lines = {street + (building.empty() ? "" : ", " + building), last};
      break;
    default:  // the building on a line of its own
      if (!building.empty()) a.lines = {building + ",", street + ",", last};
      else a.lines = {street + ",", last};
      break;
  }
  // Some cards print no comma at a line's end. The last line is left alone, and JoinAddressLines
  // puts the missing comma back, so the expected address is the same with or without it.
  if (rng.Chance(0.35)) {
    for (size_t i = 0; i + 1 < a.lines.size(); ++i) {
      if (!a.lines[i].empty() && a.lines[i].back() == ',') a.lines[i].pop_back();
    }
  }
  a.country = &kJapan;
  return a;
}

// Vietnamese addresses name the country in every case but carry a post code only now and then;
// otherwise postCode stays empty and Truth leaves its entry out.
Address VietAddress(CardRandom& rng) {
  Address a;
  std::string first;
  if (rng.Chance(0.5)) {
    const int floor = rng.Int(2, 20);
    const std::string wordA = rng.Pick(kVietSyllables);
    const std::string wordB = rng.Pick(kVietSyllables);
    const std::string word = wordA + " " + wordB;
    // The optional floor and tower end with ", " because the house number and street are appended
    // to the same line.
    first = (rng.Chance(0.5) ? "Floor " + std::to_string(floor) : std::to_string(floor) + "th Fl.") + ", " + word +
            " Tower, ";
  }
  const std::string streetA = rng.Pick(kVietSyllables);
  const std::string streetB = rng.Pick(kVietSyllables);
  first += std::to_string(rng.Int(1, 300)) + " " + streetA + " " + streetB + " Street";
  const std::string ward = "Ward " + std::to_string(rng.Int(1, 15));
  const std::string district = "District " + std::to_string(rng.Int(1, 12));
  const std::string city = rng.Pick(kVietCities);
  const bool code = rng.Chance(0.3);
  // Two drawn digits followed by four zeros give a six-digit code that cannot start with 0, such
  // as "550000".
  if (code) a.postCode = std::to_string(rng.Int(10, 99)) + "0000";
  const std::string country = rng.Chance(0.5) ? ", Vietnam" : ", VIETNAM";
  // The same parts are laid out on two lines, with the ward beside the street, or on three, with
  // ward and district on a line of their own.
  if (rng.Chance(0.5)) {
    a.lines = {first + ", " + ward + ",", district + ", " + city + (code ? " " + a.postCode : "") + country};
  } else {
    a.lines = {first + ",", ward + ", " + district + ",", city + (code ? " " + a.postCode : "") + country};
  }
  a.country = &kVietnam;
  return a;
}

// Produces either an American or a Singapore address and sets the country to match, so that the
// numbers drawn later fit the address.
Address WesternAddress(CardRandom& rng) {
  Address a;
  if (rng.Chance(0.6)) {
    const std::string word = rng.Pick(kStreetWords);
    const std::string kind = rng.Pick(kStreetKinds);
    std::string first = std::to_string(rng.Int(10, 2999)) + " " + word + " " + kind;
    if (rng.Chance(0.5)) first = "Suite " + std::to_string(rng.Int(100, 2400)) + ", " + first;
    const std::string city = rng.Pick(kWesternCities);
    const std::string state = rng.Pick(kStates);
    a.postCode = Digits(rng, 5);
    if (a.postCode[0] == '0') a.postCode[0] = '9';
    a.lines = {first + ",", city + ", " + state + " " + a.postCode + (rng.Chance(0.5) ? ", USA" : "")};
    a.country = &kUsa;
  } else {
    const std::string word = rng.Pick(kStreetWords);
    const std::string first = std::to_string(rng.Int(1, 200)) + " " + word + " Road";
    const int level = rng.Int(2, 30);
    // The unit is printed as "#12-07": the level, then two digits that may begin with 0.
    const std::string unit = "#" + std::to_string(level) + "-" + Digits(rng, 2);
    a.postCode = Digits(rng, 6);
    if (a.postCode[0] == '0') a.postCode[0] = '1';
    const std::string tower = Coined(rng, kBrandSyllables, 2);
    a.lines = {first + ", " + unit + " " + tower + " Centre,", "Singapore " + a.postCode};
    a.country = &kSingapore;
  }
  return a;
}

Address AnyAddress(CardRandom& rng) {
  // Of the ten values, six give a Japanese address, two a Vietnamese one and two go to
  // WesternAddress, which chooses between America and Singapore.
  const int kind = rng.Int(0, 9);
  if (kind <= 5) return JapaneseAddress(rng);
  if (kind <= 7) return VietAddress(rng);
  return WesternAddress(rng);
}

std::u16string Label(const char* word, const std::string& sep) {
  return Ascii(std::string(word) + sep);
}

}  // namespace english_parts
}  // namespace

// Joins printed lines into one text with ", " between them, adding just a space where a line
// already ends in a comma: "1-2 Tokawara," and "1-2 Tokawara" join the next line identically.
// Empty lines are skipped and leave no stray separator.
std::u16string JoinAddressLines(const std::vector<std::u16string>& lines) {
  std::u16string out;
  for (const std::u16string& line : lines) {
    if (line.empty()) continue;
    if (!out.empty()) out += out.back() == u',' ? u" " : u", ";
    out += line;
  }
  return out;
}

// Returns the expected values under numeric field keys, without labels or icons. The name is
// entered unconditionally; other fields are left out when empty rather than stored as empty text.
// Where a card has several offices or mobiles, the first of each counts.
std::map<int, std::u16string> EnglishCardContent::Truth() const {
  std::map<int, std::u16string> t;
  t[0] = name;
  if (!title.empty()) t[9] = title;
  std::u16string company;
  // The single space restores the one removed when Generate split a long name, so the result
  // equals the undivided company name.
  for (const std::u16string& line : companyLines) company += (company.empty() ? u"" : u" ") + line;
  if (!company.empty()) t[10] = company;
  if (!offices.empty()) {
    const EnglishOffice& head = offices.front();
    if (!head.addressLines.empty()) t[11] = JoinAddressLines(head.addressLines);
    if (!head.postCode.empty()) t[12] = head.postCode;
    if (!head.phone.empty()) t[3] = head.phone.value;
    if (!head.fax.empty()) t[5] = head.fax.value;
  }
  if (!mobiles.empty()) t[6] = mobiles.front().value;
  if (!email.empty()) t[7] = email.value;
  if (!web.empty()) t[8] = web.value;
  return t;
}

namespace {
namespace english_parts {

// Fills the card from top to bottom. The order of the steps is part of the result, because each
// draw depends on those before it; moving a block changes the cards of existing seeds. Later parts
// also reuse earlier ones: the mail user needs the person, the domain the company, and the mobiles
// the first office's country.
EnglishCardContent Generate(CardRandom& rng) {
  EnglishCardContent c;
  const PersonName person = Name(rng);
  c.name = Ascii(person.printed);

  std::string title = rng.Pick(kTitles);
  if (rng.Chance(0.06)) title = Lower(title);
  else if (rng.Chance(0.08)) title = Upper(title);
  c.title = Ascii(title);
  const int departments = rng.Chance(0.45) ? (rng.Chance(0.2) ? 2 : 1) : 0;
  for (int i = 0; i < departments; ++i) {
    const std::string d = rng.Pick(kDepartments);
    c.departments.push_back(Ascii(d));
  }

  const CompanyName company = Company(rng);
  const std::u16string whole = Ascii(company.whole);
  // A long name runs over two lines now and then, broken before its ending
  // or its last words.
  const size_t space = whole.rfind(u' ', whole.size() > 6 ? whole.size() - 6 : 0);
  if (whole.size() > 22 && rng.Chance(0.35) && space != std::u16string::npos && space > 0) {
    c.companyLines = {whole.substr(0, space), whole.substr(space + 1)};
  } else {
    c.companyLines = {whole};
  }
  // The logo shows the initials or the brand; a lone initial falls back to the brand.
  c.logoWord = rng.Chance(0.5) && company.initials.size() >= 2 ? Ascii(company.initials) : Ascii(company.brand);

  // Labels: one set per card, a separator, and icons in their place on some.
  const LabelSet& labels = rng.Pick(kLabelSets);
  const std::string sep = rng.Pick(kLabelSeparators);
  const bool icons = rng.Chance(0.2);
  // Makes a printed item that carries either an icon or a label, never both. The label already
  // contains the card's separator.
  auto item = [&](const char* word, EnglishIcon icon, const std::string& value) {
    EnglishItem it;
    it.value = Ascii(value);
    if (icons) it.icon = icon;
    else it.label = Label(word, sep);
    return it;
  };

  // Offices.
  const int officeCount = rng.Chance(0.3) ? (rng.Chance(0.15) ? 3 : 2) : 1;
  // One form serves the phones and faxes of all offices, so that a card looks uniform.
  // PrintedNumber adapts it to each country.
  const int numberForm = rng.Int(0, 8);
  // Several offices need headings to tell them apart; a single office gets one now and then.
  const bool headings = officeCount > 1 || rng.Chance(0.1);
  const Country* homeCountry = &kJapan;
  for (int k = 0; k < officeCount; ++k) {
    EnglishOffice office;
    if (headings) office.heading = Ascii(k == 0 && rng.Chance(0.6) ? std::string("Head Office") : rng.Pick(kOfficeHeadings));
    const Address address = AnyAddress(rng);
    for (const std::string& line : address.lines) office.addressLines.push_back(Ascii(line));
    office.postCode = Ascii(address.postCode);
    const Country& country = *address.country;
    // The first office is the head office: its country supplies the mobile prefixes below, and
    // Truth reads its address and numbers.
    if (k == 0) homeCountry = address.country;
    const std::string area = country.landlineAreas[rng.Index(4)];
    const std::vector<std::string> groups = Groups(rng, area, false, country);
    const std::string phone = PrintedNumber(country, area, groups, numberForm);
    std::vector<std::string> faxGroups = groups;
    // The fax shares the phone's area code and leading group and differs in its last group,
    // redrawn at the same length. This happens before the choice of having a fax, so that the
    // choice doesn't shift later draws.
    faxGroups.back() = Digits(rng, static_cast<int>(groups.back().size()));
    const bool hasFax = rng.Chance(0.65);
    office.phone = item(labels.phone, kIconPhone, phone);
    if (hasFax) office.fax = item(labels.fax, kIconFax, PrintedNumber(country, area, faxGroups, numberForm));
    c.offices.push_back(office);
  }

  // Mobiles: the head office's country.
  const Country& home = *homeCountry;
  const int mobiles = rng.Chance(0.55) ? (rng.Chance(0.15) ? 2 : 1) : 0;
  for (int k = 0; k < mobiles; ++k) {
    const std::string prefix = home.mobilePrefixes[rng.Index(3)];
    const std::vector<std::string> groups = Groups(rng, prefix, true, home);
    // A mobile usually follows the card's number form but may take one of its own.
    const int form = rng.Chance(0.6) ? numberForm : rng.Int(0, 8);
    c.mobiles.push_back(item(labels.mobile, kIconMobile, PrintedNumber(home, prefix, groups, form)));
  }

  // E-mail and web addresses on the company's host.
  const std::string domain = company.host + rng.Pick(kDomainEnds);
  std::string user;
  const std::string given = Lower(person.given), family = Lower(person.family);
  // For Yuki Sato, cases 0 to 6 give "y.sato", "yuki.sato", "sato", "ysato", "yuki_s", "yuki" and
  // "sato-y"; case 7 uses a role such as "info".
  switch (rng.Int(0, 7)) {
    case 0: user = given.substr(0, 1) + "." + family; break;
    case 1: user = given + "." + family; break;
    case 2: user = family; break;
    case 3: user = given.substr(0, 1) + family; break;
    case 4: user = given + "_" + family.substr(0, 1); break;
    case 5: user = given; break;
    case 6: user = family + "-" + given.substr(0, 1); break;
    default: user = rng.Pick(kMailRoles); break;
  }
  c.email = item(labels.email, kIconMail, user + "@" + domain);
  // An address may stand without its label, as it is recognisable by itself. The chance is drawn
  // before the icon test, so cards with icons use up the same draw.
  if (rng.Chance(0.3) && !icons) c.email.label.clear();
  if (rng.Chance(0.8)) {
    std::string web;
    const double scheme = rng.Unit();
    if (scheme < 0.25) web = "http://";
    else if (scheme < 0.35) web = "https://";
    web += (rng.Chance(0.85) ? "www." : "") + domain;
    if (rng.Chance(0.2)) web += rng.Pick(kWebPaths);
    c.web = item(labels.web, kIconWeb, web);
    if (rng.Chance(0.4) && !icons) c.web.label.clear();
  }
  // The address label has its own wording and spacing and does not follow the card's label set or
  // separator.
  if (rng.Chance(0.1)) c.addressLabel = Ascii(rng.Chance(0.5) ? "Add: " : "Address: ");

  // An extra company line in Japanese, unrelated to the English name and not reported by Truth.
  if (rng.Chance(0.15)) {
    std::u16string kana;
    const int n = rng.Int(3, 5);
    for (int i = 0; i < n; ++i) {
      const char16_t* k = rng.Pick(kKatakana);
      kana += k;
    }
    // A Japanese word does not begin with the long-vowel mark, which lengthens the sound before
    // it, nor normally with ン, so such a first character is replaced.
    if (kana.front() == u'ー' || kana.front() == u'ン') kana.front() = u'サ';
    const char16_t* end = rng.Pick(kJapaneseCompanyEnds);
    // The legal form may stand before or after the name, as both orders are usual in Japan.
    c.japaneseLine = rng.Chance(0.7) ? std::u16string(end) + kana : kana + end;
  }
  return c;
}

}  // namespace english_parts
}  // namespace

// Each call advances `rng`, so successive calls on the same generator continue its sequence
// instead of repeating a card.
EnglishCardContent GenerateEnglishCardContent(CardRandom& rng) { return english_parts::Generate(rng); }

}  // namespace testsupport
