// Seeded contents of synthetic business cards.
//
//   Tables: surnames and given-name characters with their pinyin, cities with
//   area codes and districts, company words, industries, titles, roads,
//   buildings, English given names, label spellings.
//   Generators: names, companies, addresses, numbers, e-mail and web addresses.
//   Text: ASCII helpers, UTF-8 <-> UTF-16 conversion.

#include "tests/support/card_content.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

// A piece of Chinese text with its pinyin in lower-case ASCII without tones or spaces, ready to go
// into mail addresses and domains as it stands.
struct Syllable {
  const char16_t* han;
  const char* pinyin;
};

// Different characters may share a spelling (于 and 余 are both "yu"), so the pinyin does not lead
// back to the surname. 吕 is spelled "lv", with v for ü, to stay ASCII.
const Syllable kSurnames[] = {
    {u"王", "wang"},  {u"李", "li"},    {u"张", "zhang"}, {u"刘", "liu"},   {u"陈", "chen"},  {u"杨", "yang"},
    {u"黄", "huang"}, {u"赵", "zhao"},  {u"吴", "wu"},    {u"周", "zhou"},  {u"徐", "xu"},    {u"孙", "sun"},
    {u"马", "ma"},    {u"朱", "zhu"},   {u"胡", "hu"},    {u"郭", "guo"},   {u"何", "he"},    {u"高", "gao"},
    {u"林", "lin"},   {u"罗", "luo"},   {u"郑", "zheng"}, {u"梁", "liang"}, {u"谢", "xie"},   {u"宋", "song"},
    {u"唐", "tang"},  {u"许", "xu"},    {u"韩", "han"},   {u"冯", "feng"},  {u"邓", "deng"},  {u"曹", "cao"},
    {u"彭", "peng"},  {u"曾", "zeng"},  {u"肖", "xiao"},  {u"田", "tian"},  {u"董", "dong"},  {u"袁", "yuan"},
    {u"潘", "pan"},   {u"于", "yu"},    {u"蒋", "jiang"}, {u"蔡", "cai"},   {u"余", "yu"},    {u"杜", "du"},
    {u"叶", "ye"},    {u"程", "cheng"}, {u"苏", "su"},    {u"魏", "wei"},   {u"吕", "lv"},    {u"丁", "ding"},
    {u"任", "ren"},   {u"沈", "shen"},  {u"姚", "yao"},   {u"卢", "lu"},    {u"姜", "jiang"}, {u"崔", "cui"},
    {u"钟", "zhong"}, {u"谭", "tan"},   {u"陆", "lu"},    {u"汪", "wang"},  {u"范", "fan"},   {u"金", "jin"},
    {u"石", "shi"},   {u"廖", "liao"},  {u"贾", "jia"},   {u"夏", "xia"},   {u"韦", "wei"},   {u"方", "fang"},
    {u"白", "bai"},   {u"邹", "zou"},   {u"孟", "meng"},  {u"熊", "xiong"}, {u"秦", "qin"},   {u"邱", "qiu"},
    {u"江", "jiang"}, {u"尹", "yin"},   {u"薛", "xue"},   {u"段", "duan"},  {u"雷", "lei"},   {u"侯", "hou"},
    {u"龙", "long"},  {u"史", "shi"},   {u"陶", "tao"},   {u"黎", "li"},    {u"贺", "he"},    {u"顾", "gu"},
    {u"毛", "mao"},   {u"郝", "hao"},   {u"龚", "gong"},  {u"邵", "shao"},  {u"万", "wan"},   {u"钱", "qian"},
    {u"严", "yan"},   {u"武", "wu"},    {u"戴", "dai"},   {u"孔", "kong"},  {u"向", "xiang"}, {u"汤", "tang"},
};

// Two-character surnames, drawn for one card in twenty. Their pinyin is one word, so capitalising
// gives "Ouyang".
const Syllable kCompoundSurnames[] = {
    {u"欧阳", "ouyang"}, {u"诸葛", "zhuge"}, {u"司马", "sima"}, {u"上官", "shangguan"}, {u"司徒", "situ"},
};

const Syllable kGivenChars[] = {
    {u"伟", "wei"},   {u"芳", "fang"},  {u"娜", "na"},    {u"敏", "min"},   {u"静", "jing"},  {u"丽", "li"},
    {u"强", "qiang"}, {u"磊", "lei"},   {u"军", "jun"},   {u"洋", "yang"},  {u"勇", "yong"},  {u"艳", "yan"},
    {u"杰", "jie"},   {u"娟", "juan"},  {u"涛", "tao"},   {u"明", "ming"},  {u"超", "chao"},  {u"秀", "xiu"},
    {u"霞", "xia"},   {u"平", "ping"},  {u"刚", "gang"},  {u"桂", "gui"},   {u"英", "ying"},  {u"华", "hua"},
    {u"建", "jian"},  {u"国", "guo"},   {u"文", "wen"},   {u"辉", "hui"},   {u"玲", "ling"},  {u"红", "hong"},
    {u"鹏", "peng"},  {u"飞", "fei"},   {u"宇", "yu"},    {u"浩", "hao"},   {u"凯", "kai"},   {u"俊", "jun"},
    {u"帆", "fan"},   {u"慧", "hui"},   {u"婷", "ting"},  {u"雪", "xue"},   {u"琳", "lin"},   {u"晨", "chen"},
    {u"博", "bo"},    {u"志", "zhi"},   {u"峰", "feng"},  {u"海", "hai"},   {u"波", "bo"},    {u"斌", "bin"},
    {u"宁", "ning"},  {u"欣", "xin"},   {u"颖", "ying"},  {u"璐", "lu"},    {u"嘉", "jia"},   {u"子", "zi"},
    {u"梓", "zi"},    {u"涵", "han"},   {u"轩", "xuan"},  {u"睿", "rui"},   {u"思", "si"},    {u"雨", "yu"},
    {u"天", "tian"},  {u"佳", "jia"},   {u"晓", "xiao"},  {u"东", "dong"},  {u"春", "chun"},  {u"永", "yong"},
    {u"立", "li"},    {u"新", "xin"},   {u"亮", "liang"}, {u"成", "cheng"}, {u"德", "de"},    {u"安", "an"},
    {u"云", "yun"},   {u"龙", "long"},  {u"泽", "ze"},    {u"昊", "hao"},   {u"琪", "qi"},    {u"萍", "ping"},
};

const char* const kEnglishGiven[] = {
    "David", "Michael", "Kevin", "Jason", "Peter", "Tony",  "Jack",  "Eric",   "Frank", "Steven",
    "James", "Robert",  "Alan",  "Henry", "Leo",   "Vince", "Alice", "Grace",  "Linda", "Helen",
    "Cindy", "Amy",     "Lily",  "Emma",  "Sophia", "Vivian", "Jenny", "Tina", "Joyce", "Sandy",
};

// The area code lacks its trunk 0 because the +86 forms are written without it; Landline adds the
// 0 for the domestic forms. Its length also decides how long local numbers may be.
struct City {
  const char16_t* province;  // empty for the four municipalities
  const char16_t* han;
  const char* pinyin;
  const char* areaCode;  // without the leading 0
  const char16_t* districts[3];
};

// Each name must end in 市: the generator cuts off the last character to get the short form used in
// company names. Each city needs three districts, the number the generator draws from.
const City kCities[] = {
    {u"", u"北京市", "beijing", "10", {u"海淀区", u"朝阳区", u"东城区"}},
    {u"", u"上海市", "shanghai", "21", {u"浦东新区", u"徐汇区", u"静安区"}},
    {u"广东省", u"广州市", "guangzhou", "20", {u"天河区", u"越秀区", u"海珠区"}},
    {u"广东省", u"深圳市", "shenzhen", "755", {u"南山区", u"福田区", u"宝安区"}},
    {u"浙江省", u"杭州市", "hangzhou", "571", {u"西湖区", u"滨江区", u"余杭区"}},
    {u"江苏省", u"南京市", "nanjing", "25", {u"鼓楼区", u"玄武区", u"建邺区"}},
    {u"江苏省", u"苏州市", "suzhou", "512", {u"工业园区", u"姑苏区", u"吴中区"}},
    {u"四川省", u"成都市", "chengdu", "28", {u"武侯区", u"锦江区", u"高新区"}},
    {u"湖北省", u"武汉市", "wuhan", "27", {u"江汉区", u"洪山区", u"武昌区"}},
    {u"陕西省", u"西安市", "xian", "29", {u"雁塔区", u"碑林区", u"未央区"}},
    {u"", u"天津市", "tianjin", "22", {u"和平区", u"南开区", u"河西区"}},
    {u"", u"重庆市", "chongqing", "23", {u"渝中区", u"江北区", u"南岸区"}},
    {u"福建省", u"厦门市", "xiamen", "592", {u"思明区", u"湖里区", u"集美区"}},
    {u"山东省", u"青岛市", "qingdao", "532", {u"市南区", u"崂山区", u"黄岛区"}},
    {u"湖南省", u"长沙市", "changsha", "731", {u"岳麓区", u"芙蓉区", u"天心区"}},
    {u"浙江省", u"宁波市", "ningbo", "574", {u"鄞州区", u"海曙区", u"江北区"}},
    {u"辽宁省", u"大连市", "dalian", "411", {u"中山区", u"沙河口区", u"甘井子区"}},
    {u"安徽省", u"合肥市", "hefei", "551", {u"蜀山区", u"包河区", u"庐阳区"}},
    {u"河南省", u"郑州市", "zhengzhou", "371", {u"金水区", u"中原区", u"二七区"}},
    {u"山东省", u"济南市", "jinan", "531", {u"历下区", u"市中区", u"槐荫区"}},
};

const Syllable kCompanyWords[] = {
    {u"华通", "huatong"},   {u"东方", "dongfang"},  {u"新世纪", "xinshiji"}, {u"天宇", "tianyu"},
    {u"中科", "zhongke"},   {u"恒信", "hengxin"},   {u"博远", "boyuan"},     {u"金桥", "jinqiao"},
    {u"瑞丰", "ruifeng"},   {u"宏达", "hongda"},    {u"远航", "yuanhang"},   {u"汇智", "huizhi"},
    {u"鼎盛", "dingsheng"}, {u"晨光", "chenguang"}, {u"长城", "changcheng"}, {u"星辰", "xingchen"},
    {u"海纳", "haina"},     {u"永盛", "yongsheng"}, {u"创新", "chuangxin"},  {u"联合", "lianhe"},
    {u"同创", "tongchuang"}, {u"广源", "guangyuan"}, {u"正泰", "zhengtai"},  {u"嘉禾", "jiahe"},
};

// The tag is a short ASCII word of its own, not the pinyin of the Chinese text.
struct Industry {
  const char16_t* han;
  const char* tag;  // used in web and e-mail domains
};

const Industry kIndustries[] = {
    {u"科技", "tech"},       {u"信息技术", "it"},    {u"电子", "elec"},       {u"网络科技", "net"},
    {u"贸易", "trade"},      {u"投资管理", "invest"}, {u"文化传媒", "media"},  {u"建筑工程", "build"},
    {u"医疗器械", "medical"}, {u"物流", "logistics"}, {u"软件", "soft"},      {u"广告", "ad"},
    {u"咨询", "consult"},    {u"教育科技", "edu"},   {u"环保科技", "green"},   {u"生物科技", "bio"},
    {u"机械设备", "machine"}, {u"实业", "group"},
};

// The plain 有限公司 takes two of the five entries, which gives it double weight in the draw.
const char16_t* const kCompanySuffixes[] = {u"有限公司", u"有限公司", u"股份有限公司", u"有限责任公司",
                                            u"集团有限公司"};

const char16_t* const kTitles[] = {
    u"总经理",   u"副总经理", u"董事长",   u"销售经理", u"市场总监",     u"技术总监", u"项目经理",
    u"高级工程师", u"工程师", u"财务经理", u"人力资源经理", u"客户经理", u"区域经理", u"首席执行官",
    u"产品经理", u"设计师",   u"总裁助理", u"行政主管", u"销售代表",     u"部门经理", u"市场部经理",
    u"技术部主管", u"董事",   u"副总裁",   u"采购经理", u"研发工程师",
};

const char16_t* const kRoads[] = {u"中山路",   u"人民路",   u"建设路",   u"解放路", u"长江路", u"科技路",
                                  u"创业大道", u"世纪大道", u"学院路",   u"和平路", u"文化路", u"新华路",
                                  u"滨江大道", u"高新大道", u"软件园路", u"东风路", u"黄河路", u"光明路"};

const char16_t* const kBuildingWords[] = {u"国际", u"金融", u"科技", u"商务", u"信息", u"时代", u"中心", u"财富"};
const char16_t* const kBuildingKinds[] = {u"大厦", u"广场", u"中心", u"科技园", u"大楼"};

// The generator compares against "qq.com" by its spelling to give that host numeric user names, so
// keep the two in step.
const char* const kMailHosts[] = {"163.com", "126.com", "sina.com", "qq.com", "gmail.com", "hotmail.com"};
const char* const kDomainEnds[] = {".com", ".com.cn", ".cn", ".net"};

// Three-digit prefixes; with the eight digits Mobile adds, a number has 11 digits.
const int kMobilePrefixes[] = {130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 150, 151, 152, 153, 155,
                               156, 157, 158, 159, 166, 176, 177, 178, 180, 181, 182, 183, 185, 186, 187,
                               188, 189, 198, 199};

std::u16string Ascii(const std::string& s) { return AsciiText(s); }

std::string Capitalised(std::string s) { return CapitalisedAscii(std::move(s)); }

// With nonZeroFirst the first digit is 2 to 9, so 1 is left out as well as 0. The other digits are
// 0 to 9.
std::string Digits(CardRandom& rng, int count, bool nonZeroFirst) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    int lo = (i == 0 && nonZeroFirst) ? 2 : 0;
    out.push_back(static_cast<char>('0' + rng.Int(lo, 9)));
  }
  return out;
}

// A landline of the city: "010-62345678", "(021) 5123 4567", "+86-755-26123456"
// or "+86 10 6234 5678".
std::string Landline(CardRandom& rng, const City& city, int style) {
  // Two-digit area codes get eight local digits; three-digit ones get eight in 70% of cases, else
  // seven. The chance is drawn for three-digit codes only, so the number of draws depends on the
  // city.
  int localLength = (std::char_traits<char>::length(city.areaCode) == 2) ? 8 : (rng.Chance(0.7) ? 8 : 7);
  std::string local = Digits(rng, localLength, true);
  // The last four digits form the tail, so a seven-digit number splits 3 + 4: style 1 with area
  // 755 looks like "(0755) 612 3456".
  std::string head = local.substr(0, localLength - 4), tail = local.substr(localLength - 4);
  std::string area = city.areaCode;
  switch (style) {
    case 0: return "0" + area + "-" + local;
    case 1: return "(0" + area + ") " + head + " " + tail;
    case 2: return "+86-" + area + "-" + local;
    default: return "+86 " + area + " " + head + " " + tail;
  }
}

// Style 0 runs the digits together; 1 and the rest group them 3-4-4 with hyphens or spaces, as in
// "138-0013-2468".
std::string Mobile(CardRandom& rng, int style) {
  std::string prefix = std::to_string(rng.Pick(kMobilePrefixes));
  std::string rest = Digits(rng, 8, false);
  switch (style) {
    case 0: return prefix + rest;
    case 1: return prefix + "-" + rest.substr(0, 4) + "-" + rest.substr(4);
    default: return prefix + " " + rest.substr(0, 4) + " " + rest.substr(4);
  }
}

}  // namespace

// Draws one card from rng. The parts fit together: the mail user comes from the name, the domain
// from the company word, the area codes from the city. Each draw moves the generator on, so
// adding, dropping or reordering one changes everything drawn after it for a given seed.
CardContent GenerateCardContent(CardRandom& rng) {
  CardContent c;

  // Name: a surname (rarely a compound one) and one or two given characters.
  const Syllable& surname = rng.Chance(0.05) ? rng.Pick(kCompoundSurnames) : rng.Pick(kSurnames);
  // The syllables are joined without a gap, so 建国 becomes "jianguo" and only its first letter is
  // capitalised later.
  std::string givenPinyin;
  c.name = surname.han;
  int givenCount = rng.Chance(0.35) ? 1 : 2;
  for (int i = 0; i < givenCount; ++i) {
    const Syllable& g = rng.Pick(kGivenChars);
    c.name += g.han;
    givenPinyin += g.pinyin;
  }
  // Drawn for each card, even one that shows no English name, because one of the mail user styles
  // below uses it.
  std::string englishGiven = rng.Pick(kEnglishGiven);
  int englishStyle = rng.Int(0, 9);  // 0..2: English given name, 3..4: pinyin, else none
  // Three cards in ten get "David Wang", two get "Wang Jianguo" with the surname first, and five
  // leave the English name empty.
  if (englishStyle <= 2) {
    c.englishName = Ascii(englishGiven + " " + Capitalised(surname.pinyin));
  } else if (englishStyle <= 4) {
    c.englishName = Ascii(Capitalised(surname.pinyin) + " " + Capitalised(givenPinyin));
  }

  c.title = rng.Pick(kTitles);
  c.surname = surname.han;
  c.surnamePinyin = surname.pinyin;
  c.givenPinyin = givenPinyin;
  c.englishGiven = englishGiven;
  // Tells the two kinds of English name apart; it stays false when the card has none.
  c.englishIsPinyin = englishStyle > 2 && englishStyle <= 4;

  // Company: [city] word industry suffix, or word industry (city) suffix.
  const City& city = rng.Pick(kCities);
  const Syllable& word = rng.Pick(kCompanyWords);
  const Industry& industry = rng.Pick(kIndustries);
  std::u16string cityShort(city.han);
  // Removes one UTF-16 unit, which is the whole character 市.
  cityShort.pop_back();  // 北京市 -> 北京
  switch (rng.Int(0, 2)) {
    case 0: c.company = cityShort + word.han + industry.han + rng.Pick(kCompanySuffixes); break;
    case 1: c.company = std::u16string(word.han) + industry.han + rng.Pick(kCompanySuffixes); break;
    default:
      // The city sits in full-width brackets between industry and suffix, as in 华通科技（北京）有限公司.
      c.company = std::u16string(word.han) + industry.han + u"（" + cityShort + u"）" + rng.Pick(kCompanySuffixes);
      break;
  }

  // Address: [province] city district road number [building floor room].
  std::u16string address;
  // The municipalities have an empty province; the test comes first, so no chance is drawn for
  // them.
  if (*city.province != 0 && rng.Chance(0.6)) address += city.province;
  address += city.han;
  address += city.districts[rng.Index(3)];
  address += rng.Pick(kRoads);
  address += Ascii(std::to_string(rng.Int(1, 999))) + u"号";
  if (rng.Chance(0.7)) {
    // The kind is drawn before the word: one draw per statement, since compilers
    // order two draws in one expression differently.
    const char16_t* buildingKind = rng.Pick(kBuildingKinds);
    address += std::u16string(rng.Pick(kBuildingWords)) + buildingKind;
    // Adds a block letter from A to D, as in "B座".
    if (rng.Chance(0.3)) address += std::u16string(1, static_cast<char16_t>(u'A' + rng.Int(0, 3))) + u"座";
    int floor = rng.Int(2, 28);
    address += Ascii(std::to_string(floor)) + (rng.Chance(0.5) ? u"层" : u"楼");
    // The room number starts with the floor: floor 12 and a draw of 5 give 1205室.
    if (rng.Chance(0.5)) address += Ascii(std::to_string(floor * 100 + rng.Int(1, 20))) + u"室";
  }
  c.address = address;

  // Numbers.
  int phoneStyle = rng.Int(0, 3);
  // Phone and fax share the city and the style, so they look alike on the card, but their local
  // digits are drawn separately.
  c.phone = Ascii(Landline(rng, city, phoneStyle));
  c.fax = Ascii(Landline(rng, city, phoneStyle));
  int mobileStyle = rng.Int(0, 9);
  // Seven cards in ten have the plain form, two have hyphens and one has spaces.
  c.mobile = Ascii(Mobile(rng, mobileStyle < 7 ? 0 : (mobileStyle < 9 ? 1 : 2)));

  c.companyWord = word.han;
  c.companyPinyin = word.pinyin;
  c.industryTag = industry.tag;
  c.cityPinyin = city.pinyin;

  // E-mail and web address.
  std::string domain = word.pinyin;
  // Four domains in ten carry the industry tag, half of those after a hyphen: "huatong-tech" or
  // "huatongtech", else plain "huatong". The same domain serves both the mail and the web address.
  if (rng.Chance(0.4)) domain += (rng.Chance(0.5) ? "-" : "") + std::string(industry.tag);
  std::string domainEnd = rng.Pick(kDomainEnds);
  std::string user;
  // For 王建国 with the English name David the cases give "wangjianguo", "jianguo.wang", "jwang",
  // "david.wang" and, say, "wangjianguo7". Taking givenPinyin[0] needs at least one given
  // character, which the name step ensures.
  switch (rng.Int(0, 4)) {
    case 0: user = surname.pinyin + givenPinyin; break;
    case 1: user = givenPinyin + "." + surname.pinyin; break;
    case 2: user = std::string(1, givenPinyin[0]) + surname.pinyin; break;
    case 3: {
      std::string g = englishGiven;
      for (char& ch : g) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      user = g + "." + surname.pinyin;
      break;
    }
    default: user = surname.pinyin + givenPinyin + std::to_string(rng.Int(1, 99)); break;
  }
  // One card in five uses a public mail host instead of the company's domain. At qq.com the user
  // name built above is replaced by 6 to 10 digits.
  if (rng.Chance(0.2)) {
    std::string host = rng.Pick(kMailHosts);
    if (host == "qq.com") user = Digits(rng, rng.Int(6, 10), true);
    c.email = Ascii(user + "@" + host);
  } else {
    c.email = Ascii(user + "@" + domain + domainEnd);
  }
  c.web = Ascii((rng.Chance(0.2) ? "http://" : "") + std::string("www.") + domain + domainEnd);

  // Labels: Chinese or English on the whole card, with a few spellings each.
  bool english = rng.Chance(0.4);
  // English labels take the ASCII colon with a space; Chinese ones take the full-width colon in
  // 60% of cases. One colon is chosen for the whole card, so its labels match.
  std::u16string colon = english ? u": " : (rng.Chance(0.6) ? u"：" : u": ");
  if (english) {
    const char16_t* tel[] = {u"Tel", u"TEL", u"T", u"Phone"};
    const char16_t* mob[] = {u"Mobile", u"Mob", u"M", u"Cell"};
    const char16_t* fax[] = {u"Fax", u"FAX", u"F"};
    const char16_t* mail[] = {u"E-mail", u"Email", u"E"};
    const char16_t* web[] = {u"Web", u"Http", u"W"};
    // Drawn once for all the labels, so a card does not mix "Tel" with "M". In the short set the
    // phone label is "TEL" or "T"; in the full set it is "Tel" four times in five, else "Phone".
    int k = rng.Int(0, 1);  // 0 full words, 1 short words where they exist
    c.phoneLabel = std::u16string(k ? tel[rng.Int(1, 2)] : tel[rng.Chance(0.8) ? 0 : 3]) + colon;
    c.mobileLabel = std::u16string(k ? mob[rng.Int(1, 2)] : mob[rng.Chance(0.8) ? 0 : 3]) + colon;
    c.faxLabel = std::u16string(k ? fax[rng.Int(1, 2)] : fax[0]) + colon;
    c.emailLabel = std::u16string(k ? mail[2] : mail[rng.Int(0, 1)]) + colon;
    // An empty label means the card prints the address without one. The colon belongs to the
    // second branch, so a left-out label leaves no stray colon behind.
    c.webLabel = rng.Chance(0.3) ? u"" : std::u16string(k ? web[2] : web[rng.Int(0, 1)]) + colon;
    c.addressLabel = rng.Chance(0.5) ? u"" : std::u16string(u"Add") + colon;
  } else {
    c.phoneLabel = std::u16string(rng.Chance(0.8) ? u"电话" : u"座机") + colon;
    c.mobileLabel = std::u16string(u"手机") + colon;
    c.faxLabel = std::u16string(u"传真") + colon;
    // A Chinese card may still carry the English "E-mail", followed by the card's own colon.
    c.emailLabel = std::u16string(rng.Chance(0.6) ? u"邮箱" : u"E-mail") + colon;
    c.webLabel = rng.Chance(0.3) ? u"" : std::u16string(u"网址") + colon;
    c.addressLabel = rng.Chance(0.3) ? u"" : std::u16string(u"地址") + colon;
  }
  return c;
}

// Widens byte by byte without decoding, so s must be pure ASCII. Text with other characters goes
// through ToUtf16.
std::u16string AsciiText(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes from 0x80.
std::string LowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string CapitalisedAscii(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// Joins surrogate pairs into one code point before encoding, so such a character takes four bytes.
std::string ToUtf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Each half brings ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
      // ++i skips the second half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A surrogate without its partner, including one at the end of the string, becomes the
      // replacement character, since UTF-8 has no form for it.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Does not fail on malformed input: bad bytes turn into U+FFFD and decoding goes on after them.
std::u16string ToUtf16(const std::string& s) {
  std::u16string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    // The lead byte's top bits give the sequence length. Continuation bytes and those from 0xF8 up
    // give 0 and are replaced one by one, as are the bytes of a sequence cut short by the end of
    // the string.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
    } else {
      // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three,
      // 0x07 for four.
      cp = len == 1 ? b : (b & (0x7F >> len));
      bool ok = true;
      for (size_t k = 1; k < len; ++k) {
        unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (c & 0x3F);
      }
      if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
      // After a wrong continuation byte it moves on by one, so the bytes behind the lead are read
      // again: E4 41 42 gives U+FFFD, "A", "B". A well-formed sequence for a forbidden code point
      // is skipped whole and leaves one U+FFFD.
      i += ok ? len : 1;
    }
    if (cp >= 0x10000) {
      // The reverse of the joining in ToUtf8: U+1F600 less 0x10000 is 0xF600, whose upper bits
      // 0x3D give D83D and lower ten bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace testsupport
