// The character classes of the 404-feature classifier.
//
//   NonCjkClassCodes, Gb2312Hanzi, FavouredCjkChars
//   SelectCjkClasses, MostFrequentCjk

#include "tools/modelgen/lib/glyph_charset.h"

#include <iconv.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/recognition/surnames.h"
#include "tools/modelgen/lib/text_sources.h"

namespace modelgen {
namespace {

// The engine's address character list (some characters repeat).
const char kAddressChars[] =
    "厦国广街道单元新区东路西北南区号园楼座弄室层栋附助代表事董总裁监督察医专会厂长场处段馆股行船课县镇乡村市省"
    "署机校站店车队组管任席办持编辑委审者顾问纪秘授士练博演硕讲书记咨询执销售教导工程经济设计师科负责人技术副理营"
    "业员有限公司大学院中心务开发部研究所家地不动产局协出版社酒集团银上海北京州深圳莞珠门惠山廈國廣單區東區號園樓"
    "層棟總裁監督察醫專會廠長場處館課縣鎮鄉署機車隊組辦編輯審顧問紀練碩講書記諮詢執銷導經濟設計師負責術營業員學務"
    "開發動產協集團銀珠門惠份口国邮";

// Characters of the Chinese field labels on cards.
const char kLabelChars[] =
    "电话手机传真地址邮箱网址邮编电邮姓名职务职位公司部门网站微信办公室直线总机分机移动座机"
    "電話手機傳真地址郵箱網址郵編電郵職務職位公司部門網站微信辦公室直線總機分機移動";

// The bounds lie within 16 bits, so a code that passes this test can be cast to uint16_t without
// loss.
bool IsCjk(uint32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

// Character frequencies from jieba's word list.
bool CharFrequencies(const std::string& jiebaDict, std::map<uint16_t, int64_t>* freq, std::string* error) {
  std::vector<std::string> lines;
  if (!ReadTextLines(jiebaDict, 1, &lines, error)) return false;
  for (const WeightedWord& w : ParseJiebaLines(lines)) {
    // A word's frequency goes to each occurrence of a character, so a word that repeats one adds
    // its frequency twice. The sums are added to what the map already holds, so callers pass an
    // empty one.
    for (uint32_t c : CodePoints(w.word)) {
      if (IsCjk(c)) (*freq)[static_cast<uint16_t>(c)] += w.frequency;
    }
  }
  return true;
}

// Negating the frequency lets one ascending sort give descending frequency with ties by ascending
// code. Codes 0x4E00 and 0x4E01 at 5 and 0x4E8C at 9 come out as 0x4E8C, 0x4E00, 0x4E01.
std::vector<uint16_t> ByFrequency(const std::map<uint16_t, int64_t>& freq) {
  std::vector<std::pair<int64_t, uint16_t>> order;
  for (const auto& [code, f] : freq) order.push_back({-f, code});
  std::sort(order.begin(), order.end());
  std::vector<uint16_t> out;
  for (const auto& p : order) out.push_back(p.second);
  return out;
}

}  // namespace

std::vector<uint16_t> NonCjkClassCodes() {
  // RunGlyphBuild puts these first, so a position in this string is the class index. Inserting or
  // moving a character renumbers the classes after it.
  std::string s = "!#$%&()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNPQRSTUVWXYZ[\\]abdefghijklmnqrty{}";
  return std::vector<uint16_t>(s.begin(), s.end());
}

std::vector<uint16_t> Gb2312Hanzi() {
  std::vector<uint16_t> out;
  // UTF-32LE names the byte order, so no byte order mark is written and one character is exactly 4
  // bytes. Without such a converter the list comes back empty.
  iconv_t cd = iconv_open("UTF-32LE", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  for (int row = 0xB0; row <= 0xF7; ++row) {
    for (int col = 0xA1; col <= 0xFE; ++col) {
      char in[2] = {static_cast<char>(row), static_cast<char>(col)};
      char outBytes[8] = {};
      char* ip = in;
      char* op = outBytes;
      size_t il = 2, ol = sizeof outBytes;
      // Resets the conversion state so that a pair that failed to convert cannot affect the next
      // one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // Four of the eight output bytes must remain, meaning exactly one character was written.
      // Unassigned pairs fail to convert and are skipped: 72 rows of 94 make 6,768 pairs, of which
      // 6,763 are hanzi.
      if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 4) continue;
      // Assembles the low three bytes, least significant first: 4A 55 00 gives 0x554A.
      uint32_t cp = static_cast<uint8_t>(outBytes[0]) | static_cast<uint8_t>(outBytes[1]) << 8 |
                    static_cast<uint32_t>(static_cast<uint8_t>(outBytes[2])) << 16;
      if (IsCjk(cp)) out.push_back(static_cast<uint16_t>(cp));
    }
  }
  iconv_close(cd);
  return out;
}

std::vector<uint16_t> AddressCharList() {
  std::vector<uint16_t> out;
  for (uint32_t c : CodePoints(kAddressChars)) out.push_back(static_cast<uint16_t>(c));
  return out;
}

// The set drops repeats while the vector keeps first-seen order. That order matters to
// SelectCjkClasses, which may reach its limit partway through the list.
std::vector<uint16_t> FavouredCjkChars() {
  std::vector<uint16_t> out;
  std::set<uint16_t> seen;
  auto add = [&](uint32_t c) {
    if (IsCjk(c) && seen.insert(static_cast<uint16_t>(c)).second) out.push_back(static_cast<uint16_t>(c));
  };
  for (uint32_t c : CodePoints(kAddressChars)) add(c);
  for (uint32_t c : CodePoints(kLabelChars)) add(c);
  for (uint32_t c = 0x4E00; c <= 0x9FA5; ++c) {
    if (engine::IsSurnameChar(static_cast<uint16_t>(c), nullptr) == 1) add(c);
  }
  return out;
}

bool SelectCjkClasses(int count, const std::string& jiebaDict, std::vector<uint16_t>* out, std::string* error) {
  std::map<uint16_t, int64_t> freq;
  if (!CharFrequencies(jiebaDict, &freq, error)) return false;
  std::vector<uint16_t> chosen;
  std::set<uint16_t> seen;
  auto add = [&](uint16_t c) {
    // The size test comes first, so once count is reached nothing more is added. The calls below
    // therefore run in order of priority: with a count of 8,853 and 6,763 GB2312 characters, 2,090
    // places remain for the other sources.
    if (static_cast<int>(chosen.size()) < count && seen.insert(c).second) chosen.push_back(c);
  };
  for (uint16_t c : Gb2312Hanzi()) add(c);
  for (uint16_t c : FavouredCjkChars()) add(c);
  for (uint16_t c : ByFrequency(freq)) add(c);
  std::sort(chosen.begin(), chosen.end());
  *out = chosen;
  return true;
}

bool CjkFrequencies(const std::vector<uint16_t>& codes, const std::string& jiebaDict, std::vector<double>* out,
                    std::string* error) {
  std::map<uint16_t, int64_t> freq;
  if (!CharFrequencies(jiebaDict, &freq, error)) return false;
  out->clear();
  // Gives one weight per code in the same order, so it can be indexed by class. Non-CJK codes are
  // never in the map and get 0.
  for (uint16_t c : codes) {
    auto it = freq.find(c);
    out->push_back(it == freq.end() ? 0.0 : static_cast<double>(it->second));
  }
  return true;
}

bool MostFrequentCjk(int count, const std::string& jiebaDict, std::vector<uint16_t>* out, std::string* error) {
  std::map<uint16_t, int64_t> freq;
  if (!CharFrequencies(jiebaDict, &freq, error)) return false;
  std::vector<uint16_t> chosen = ByFrequency(freq);
  // The candidates are the CJK characters of the word list itself, and count must not be negative.
  // Cutting has to precede the sort by code: afterwards it would drop the highest codes instead of
  // the rarest characters.
  if (static_cast<int>(chosen.size()) > count) chosen.resize(count);
  std::sort(chosen.begin(), chosen.end());
  *out = chosen;
  return true;
}

}  // namespace modelgen
