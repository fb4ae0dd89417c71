// Contents of the varied synthetic cards: the classic card items drawn from
// wider tables, and e-mail and web addresses in the forms real cards print.
//
//   Tables:     more given-name characters and company words (with their
//               pinyin syllables), industry initials, brand-like syllables
//               and words, public mail hosts, top-level domains, paths.
//   Addresses:  UserPart, CompanyLabel, HostName, Host, WebAddress.
//   Cards:      GenerateVariedCardContent.

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/card_content.h"

namespace testsupport {
namespace {

struct Syllables {
  const char16_t* han;
  const char* pinyin;  // syllables apart: "hua tong"
};

// Given-name characters beyond the classic table.
const Syllables kMoreGivenChars[] = {
    {u"丹", "dan"},   {u"玉", "yu"},    {u"兰", "lan"},   {u"梅", "mei"},   {u"莉", "li"},    {u"燕", "yan"},
    {u"琴", "qin"},   {u"倩", "qian"},  {u"婉", "wan"},   {u"露", "lu"},    {u"蕾", "lei"},   {u"瑶", "yao"},
    {u"晶", "jing"},  {u"欢", "huan"},  {u"悦", "yue"},   {u"薇", "wei"},   {u"彤", "tong"},  {u"妍", "yan"},
    {u"宏", "hong"},  {u"荣", "rong"},  {u"清", "qing"},  {u"胜", "sheng"}, {u"福", "fu"},    {u"生", "sheng"},
    {u"祥", "xiang"}, {u"瑞", "rui"},   {u"翔", "xiang"}, {u"旭", "xu"},    {u"阳", "yang"},  {u"毅", "yi"},
    {u"彬", "bin"},   {u"坤", "kun"},   {u"鑫", "xin"},   {u"森", "sen"},   {u"松", "song"},  {u"岩", "yan"},
    {u"晖", "hui"},   {u"炜", "wei"},   {u"健", "jian"},  {u"达", "da"},    {u"冬", "dong"},  {u"光", "guang"},
    {u"振", "zhen"},  {u"忠", "zhong"}, {u"兵", "bing"},  {u"哲", "zhe"},   {u"航", "hang"},  {u"铭", "ming"},
    {u"诚", "cheng"}, {u"珊", "shan"},  {u"婧", "jing"},  {u"怡", "yi"},    {u"蓉", "rong"},  {u"莹", "ying"},
    {u"昕", "xin"},   {u"瑜", "yu"},    {u"卓", "zhuo"},  {u"韬", "tao"},   {u"楠", "nan"},   {u"菲", "fei"},
};

// Company words: the classic ones and more, syllables apart.
const Syllables kCompanyWords[] = {
    {u"华通", "hua tong"},  {u"东方", "dong fang"},   {u"新世纪", "xin shi ji"}, {u"天宇", "tian yu"},
    {u"中科", "zhong ke"},  {u"恒信", "heng xin"},    {u"博远", "bo yuan"},      {u"金桥", "jin qiao"},
    {u"瑞丰", "rui feng"},  {u"宏达", "hong da"},     {u"远航", "yuan hang"},    {u"汇智", "hui zhi"},
    {u"鼎盛", "ding sheng"}, {u"晨光", "chen guang"}, {u"长城", "chang cheng"},  {u"星辰", "xing chen"},
    {u"海纳", "hai na"},    {u"永盛", "yong sheng"},  {u"创新", "chuang xin"},   {u"联合", "lian he"},
    {u"中泰", "zhong tai"}, {u"盛世", "sheng shi"},   {u"华信", "hua xin"},      {u"安达", "an da"},
    {u"云帆", "yun fan"},   {u"凯源", "kai yuan"},    {u"德润", "de run"},       {u"佳信", "jia xin"},
    {u"启明", "qi ming"},   {u"蓝海", "lan hai"},     {u"金鼎", "jin ding"},     {u"天成", "tian cheng"},
    {u"新锐", "xin rui"},   {u"百川", "bai chuan"},   {u"万通", "wan tong"},     {u"铭远", "ming yuan"},
    {u"易达", "yi da"},     {u"智联", "zhi lian"},    {u"卓越", "zhuo yue"},     {u"诚泰", "cheng tai"},
    {u"青松", "qing song"}, {u"朗润", "lang run"},    {u"众合", "zhong he"},     {u"恒通", "heng tong"},
    {u"光华", "guang hua"}, {u"九州", "jiu zhou"},    {u"四海", "si hai"},       {u"利民", "li min"},
};

// Industries as the classic card spells them, with their initials.
struct IndustryInitials {
  const char16_t* han;
  const char* initials;
};
const IndustryInitials kIndustryInitials[] = {
    {u"科技", "kj"},     {u"信息技术", "xxjs"}, {u"电子", "dz"},     {u"网络科技", "wlkj"}, {u"贸易", "my"},
    {u"投资管理", "tzgl"}, {u"文化传媒", "whcm"}, {u"建筑工程", "jzgc"}, {u"医疗器械", "ylqx"}, {u"物流", "wl"},
    {u"软件", "rj"},     {u"广告", "gg"},       {u"咨询", "zx"},     {u"教育科技", "jykj"}, {u"环保科技", "hbkj"},
    {u"生物科技", "swkj"}, {u"机械设备", "jxsb"}, {u"实业", "sy"},
};

const char* const kBrandSyllables[] = {"zen", "lu",  "vo",  "ka",  "ri",  "no",  "ta",  "mi",  "ber", "tex",
                                       "lan", "cor", "vi",  "sa",  "ro",  "len", "dex", "qui", "ax",  "on",
                                       "ix",  "ar",  "el",  "mo",  "na",  "tri", "flo", "gen", "sy",  "ver"};
const char* const kBrandWords[] = {"bluesky", "topway",  "sunrise", "newstar",  "bestlink", "goldway",
                                   "smartone", "everbright", "unitech", "greenfield", "skyline", "fortune"};
const char* const kRoleUsers[] = {"sales", "info", "service", "hr", "market", "contact", "admin", "support", "office"};
const char* const kMailHosts[] = {"163.com", "126.com",     "sina.com",    "qq.com",     "gmail.com",
                                  "hotmail.com", "yeah.net", "foxmail.com", "outlook.com", "aliyun.com",
                                  "sohu.com", "vip.163.com", "139.com"};
const char* const kDomainEnds[] = {".com", ".com", ".cn", ".com.cn", ".net", ".org", ".net.cn", ".cc"};
const char* const kSubLabels[] = {"mail", "cn", "en", "bj", "sh", "corp", "m", "hq"};
const char* const kPaths[] = {"/en", "/cn", "/index.html", "/about", "/en/index.html", "/shop", "/home"};

std::u16string Ascii(const std::string& s) { return AsciiText(s); }
std::string Lower(std::string s) { return LowerAscii(std::move(s)); }
std::string Capitalised(std::string s) { return CapitalisedAscii(std::move(s)); }

std::string Joined(const std::string& syllables) {
  std::string out;
  for (char c : syllables) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

std::string Initials(const std::string& syllables) {
  std::string out;
  for (size_t i = 0; i < syllables.size(); ++i) {
    if (i == 0 || syllables[i - 1] == ' ') out.push_back(syllables[i]);
  }
  return out;
}

std::string Digits(CardRandom& rng, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<char>('0' + rng.Int(i == 0 ? 1 : 0, 9)));
  return out;
}

// The part before '@': names joined by nothing, '.', '_' or '-', initials,
// digits, or a role account.
std::string UserPart(const CardContent& c, const std::string& givenSyllables, CardRandom& rng) {
  const std::string surname = c.surnamePinyin, given = Joined(givenSyllables);
  const std::string english = Lower(c.englishGiven);
  const char* seps[] = {".", "_", "-"};
  switch (rng.Int(0, 11)) {
    case 0: return surname + given;
    case 1: return given + rng.Pick(seps) + surname;
    case 2: return surname + rng.Pick(seps) + given;
    case 3: return Initials(givenSyllables) + surname;
    case 4: return english + rng.Pick(seps) + surname;
    case 5: return surname + given + Digits(rng, rng.Int(1, 4));
    case 6: return english + Digits(rng, rng.Int(2, 4));
    case 7: return surname.substr(0, 1) + Initials(givenSyllables) + Digits(rng, rng.Int(2, 4));
    case 8: return surname + "_" + given.substr(0, 1);
    case 9: return english;
    case 10: return rng.Pick(kRoleUsers);
    default: {
      // The separator is drawn before the role: one draw per statement, since
      // compilers order two draws in one expression differently.
      std::string sep = rng.Pick(seps);
      return std::string(rng.Pick(kRoleUsers)) + sep + Lower(Initials(givenSyllables)) + surname;
    }
  }
}

// The company's own label: pinyin, pinyin with the industry, initials, or a
// brand-like word.
std::string CompanyLabel(const Syllables& word, const CardContent& c, const char* industryInitials, CardRandom& rng) {
  switch (rng.Int(0, 6)) {
    case 0:
    case 1: return Joined(word.pinyin);
    case 2: return Joined(word.pinyin) + (rng.Chance(0.5) ? "-" : "") + c.industryTag;
    case 3: return Initials(word.pinyin) + industryInitials;
    case 4: return Initials(word.pinyin) + (rng.Chance(0.5) ? "-" : "") + c.industryTag;
    case 5: return rng.Pick(kBrandWords);
    default: {
      std::string brand;
      int n = rng.Int(2, 3);
      for (int i = 0; i < n; ++i) brand += rng.Pick(kBrandSyllables);
      return brand;
    }
  }
}

// A host: the company label and its top-level domain, led by one or two
// labels of its own now and then (one to three labels before the domain).
struct HostName {
  std::string lead;  // "mail." or "cn.mail." or empty
  std::string base;  // "huatong.com.cn"
  std::string Text() const { return lead + base; }
};

HostName Host(const std::string& label, CardRandom& rng) {
  HostName h;
  h.base = label + rng.Pick(kDomainEnds);
  double p = rng.Unit();
  if (p < 0.07) {
    std::string second = rng.Pick(kSubLabels);  // drawn first; one draw per statement
    h.lead = std::string(rng.Pick(kSubLabels)) + "." + second + ".";
  } else if (p < 0.30) {
    h.lead = std::string(rng.Pick(kSubLabels)) + ".";
  }
  return h;
}

// A web address on a host: with or without a scheme, "www." or the host's
// own lead label, and a path now and then.
std::string WebAddress(const HostName& host, CardRandom& rng) {
  std::string web;
  double scheme = rng.Unit();
  if (scheme < 0.15) web = "http://";
  else if (scheme < 0.25) web = "https://";
  if (!host.lead.empty() && host.lead != "mail." && rng.Chance(0.5)) web += host.lead;
  else if (rng.Chance(0.7)) web += "www.";
  web += host.base;
  if (rng.Chance(0.2)) web += rng.Pick(kPaths);
  return web;
}

}  // namespace

CardContent GenerateVariedCardContent(CardRandom& rng) {
  CardContent c = GenerateCardContent(rng);
  CardRandom more = rng.Fork(0x7661726965ull);

  // Given names from the classic table or the wider one.
  std::string givenSyllables;
  if (more.Chance(0.5)) {
    const int count = more.Chance(0.35) ? 1 : 2;
    std::u16string given;
    for (int i = 0; i < count; ++i) {
      const Syllables& g = more.Pick(kMoreGivenChars);
      given += g.han;
      givenSyllables += (i > 0 ? " " : "") + std::string(g.pinyin);
    }
    c.name = c.surname + given;
    c.givenPinyin = Joined(givenSyllables);
    if (c.englishIsPinyin) c.englishName = Ascii(Capitalised(c.surnamePinyin) + " " + Capitalised(c.givenPinyin));
  } else {
    givenSyllables = c.givenPinyin;  // one syllable or two run together: initials take the first letter
  }

  // A company word from the wider table.
  const Syllables& word = more.Pick(kCompanyWords);
  const size_t at = c.company.find(c.companyWord);
  if (at != std::u16string::npos) c.company.replace(at, c.companyWord.size(), word.han);
  c.companyWord = word.han;
  c.companyPinyin = Joined(word.pinyin);
  const char* industryInitials = "gs";
  for (const IndustryInitials& i : kIndustryInitials) {
    if (c.company.find(i.han) != std::u16string::npos) industryInitials = i.initials;
  }

  // E-mail: a public mail host now and then, else the company's host; the
  // web address mostly on the same label.
  const std::string label = CompanyLabel(word, c, industryInitials, more);
  HostName host = Host(label, more);
  std::string user = UserPart(c, givenSyllables, more);
  if (more.Chance(0.2)) {
    const std::string mailHost = more.Pick(kMailHosts);
    if (mailHost == "qq.com" && more.Chance(0.6)) user = Digits(more, more.Int(6, 10));
    c.email = Ascii(user + "@" + mailHost);
  } else {
    c.email = Ascii(user + "@" + host.Text());
  }
  if (more.Chance(0.2)) host = Host(CompanyLabel(word, c, industryInitials, more), more);
  c.web = Ascii(WebAddress(host, more));
  return c;
}

}  // namespace testsupport
