// The pinyin of Chinese surnames, as a card prints it in the holder's
// English name ("Helen Xiao" beside 肖华萍).
//
//   SurnamePinyin()   the pinyin of the surname that opens a Chinese name

#include "engine/recognition/surname_pinyin.h"

namespace engine {

namespace {

struct SinglePinyin {
  char16_t han;
  const char* pinyin;
};

struct CompoundPinyin {
  char16_t first;
  char16_t second;
  const char* pinyin;
};

// The single-character surnames of the name tests (surnames.cpp) in
// code-point order (binary search). 吕 is written "Lv", as cards print it.
constexpr SinglePinyin kSingles[] = {
    {u'丁', "Ding"}, {u'万', "Wan"}, {u'严', "Yan"}, {u'乔', "Qiao"}, {u'于', "Yu"}, {u'云', "Yun"}, {u'任', "Ren"},
    {u'何', "He"}, {u'余', "Yu"}, {u'侯', "Hou"}, {u'俞', "Yu"}, {u'倪', "Ni"}, {u'傅', "Fu"}, {u'冯', "Feng"},
    {u'凌', "Ling"}, {u'凤', "Feng"}, {u'刘', "Liu"}, {u'华', "Hua"}, {u'卓', "Zhuo"}, {u'单', "Shan"},
    {u'卞', "Bian"}, {u'卢', "Lu"}, {u'卫', "Wei"}, {u'史', "Shi"}, {u'叶', "Ye"}, {u'吕', "Lv"}, {u'吴', "Wu"},
    {u'周', "Zhou"}, {u'唐', "Tang"}, {u'喻', "Yu"}, {u'夏', "Xia"}, {u'奚', "Xi"}, {u'姚', "Yao"}, {u'姜', "Jiang"},
    {u'孔', "Kong"}, {u'孙', "Sun"}, {u'孟', "Meng"}, {u'季', "Ji"}, {u'安', "An"}, {u'宋', "Song"}, {u'容', "Rong"},
    {u'富', "Fu"}, {u'尚', "Shang"}, {u'尤', "You"}, {u'尹', "Yin"}, {u'居', "Ju"}, {u'岑', "Cen"}, {u'岳', "Yue"},
    {u'崔', "Cui"}, {u'左', "Zuo"}, {u'席', "Xi"}, {u'常', "Chang"}, {u'康', "Kang"}, {u'廉', "Lian"}, {u'廖', "Liao"},
    {u'张', "Zhang"}, {u'彭', "Peng"}, {u'徐', "Xu"}, {u'慕', "Mu"}, {u'戚', "Qi"}, {u'戴', "Dai"}, {u'文', "Wen"},
    {u'方', "Fang"}, {u'施', "Shi"}, {u'昌', "Chang"}, {u'易', "Yi"}, {u'曹', "Cao"}, {u'曾', "Zeng"}, {u'朱', "Zhu"},
    {u'李', "Li"}, {u'杜', "Du"}, {u'杨', "Yang"}, {u'林', "Lin"}, {u'柏', "Bai"}, {u'柯', "Ke"}, {u'柳', "Liu"},
    {u'梁', "Liang"}, {u'欧', "Ou"}, {u'武', "Wu"}, {u'段', "Duan"}, {u'殷', "Yin"}, {u'毕', "Bi"}, {u'毛', "Mao"},
    {u'水', "Shui"}, {u'江', "Jiang"}, {u'汤', "Tang"}, {u'汪', "Wang"}, {u'沈', "Shen"}, {u'洪', "Hong"},
    {u'滕', "Teng"}, {u'满', "Man"}, {u'潘', "Pan"}, {u'焦', "Jiao"}, {u'熊', "Xiong"}, {u'牛', "Niu"},
    {u'王', "Wang"}, {u'田', "Tian"}, {u'白', "Bai"}, {u'石', "Shi"}, {u'祖', "Zu"}, {u'秦', "Qin"}, {u'程', "Cheng"},
    {u'窦', "Dou"}, {u'章', "Zhang"}, {u'童', "Tong"}, {u'罗', "Luo"}, {u'肖', "Xiao"}, {u'胡', "Hu"}, {u'花', "Hua"},
    {u'苏', "Su"}, {u'苗', "Miao"}, {u'范', "Fan"}, {u'莫', "Mo"}, {u'萧', "Xiao"}, {u'葛', "Ge"}, {u'董', "Dong"},
    {u'蒋', "Jiang"}, {u'蔡', "Cai"}, {u'薄', "Bo"}, {u'薛', "Xue"}, {u'袁', "Yuan"}, {u'褚', "Chu"}, {u'詹', "Zhan"},
    {u'许', "Xu"}, {u'谢', "Xie"}, {u'谭', "Tan"}, {u'费', "Fei"}, {u'贺', "He"}, {u'贾', "Jia"}, {u'赖', "Lai"},
    {u'赵', "Zhao"}, {u'连', "Lian"}, {u'邓', "Deng"}, {u'邬', "Wu"}, {u'邱', "Qiu"}, {u'邵', "Shao"}, {u'邹', "Zou"},
    {u'郁', "Yu"}, {u'郎', "Lang"}, {u'郑', "Zheng"}, {u'郝', "Hao"}, {u'郭', "Guo"}, {u'酆', "Feng"}, {u'金', "Jin"},
    {u'钟', "Zhong"}, {u'钱', "Qian"}, {u'镇', "Zhen"}, {u'闻', "Wen"}, {u'阎', "Yan"}, {u'阳', "Yang"}, {u'陆', "Lu"},
    {u'陈', "Chen"}, {u'陶', "Tao"}, {u'雷', "Lei"}, {u'韦', "Wei"}, {u'韩', "Han"}, {u'顾', "Gu"}, {u'马', "Ma"},
    {u'高', "Gao"}, {u'魏', "Wei"}, {u'鲁', "Lu"}, {u'鲍', "Bao"}, {u'黄', "Huang"}, {u'黎', "Li"}, {u'齐', "Qi"},
    {u'龙', "Long"}, {u'龚', "Gong"},
};
constexpr int kSingleCount = static_cast<int>(sizeof kSingles / sizeof kSingles[0]);
static_assert(kSingleCount == 167);

// The two-character surnames of the name tests (chinese_names.cpp).
constexpr CompoundPinyin kCompounds[] = {
    {u'欧', u'阳', "Ouyang"}, {u'慕', u'容', "Murong"}, {u'司', u'马', "Sima"}, {u'上', u'官', "Shangguan"},
    {u'夏', u'侯', "Xiahou"}, {u'诸', u'葛', "Zhuge"}, {u'万', u'俟', "Moqi"}, {u'闻', u'人', "Wenren"},
    {u'东', u'方', "Dongfang"}, {u'赫', u'连', "Helian"}, {u'皇', u'甫', "Huangfu"}, {u'尉', u'迟', "Yuchi"},
    {u'公', u'羊', "Gongyang"}, {u'公', u'孙', "Gongsun"}, {u'公', u'冶', "Gongye"}, {u'申', u'屠', "Shentu"},
    {u'澹', u'台', "Tantai"}, {u'宗', u'政', "Zongzheng"}, {u'濮', u'阳', "Puyang"}, {u'淳', u'于', "Chunyu"},
    {u'单', u'于', "Chanyu"}, {u'太', u'叔', "Taishu"}, {u'仲', u'孙', "Zhongsun"}, {u'轩', u'辕', "Xuanyuan"},
    {u'令', u'狐', "Linghu"}, {u'徐', u'离', "Xuli"}, {u'宇', u'文', "Yuwen"}, {u'司', u'徒', "Situ"},
    {u'长', u'孙', "Zhangsun"}, {u'司', u'空', "Sikong"},
};

}  // namespace

/*
 * SurnamePinyin
 *   name     the Chinese name's units
 *   n        their count
 *   length   receives the surname's characters (1 or 2), when found
 * Returns the capitalised pinyin of the surname the name opens with, or null.
 * Notes:
 *   1. A two-character surname is tried first: 欧阳 is no 欧 followed by a
 *      given name.
 */
const char* SurnamePinyin(const uint16_t* name, int n, int* length) {
  if (name == nullptr || n < 1) return nullptr;
  if (n >= 3) {
    for (const CompoundPinyin& c : kCompounds) {
      if (name[0] != static_cast<uint16_t>(c.first) || name[1] != static_cast<uint16_t>(c.second)) continue;
      if (length != nullptr) *length = 2;
      return c.pinyin;
    }
  }
  int lo = 0, hi = kSingleCount;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (static_cast<uint16_t>(kSingles[mid].han) < name[0]) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo >= kSingleCount || static_cast<uint16_t>(kSingles[lo].han) != name[0]) return nullptr;
  if (length != nullptr) *length = 1;
  return kSingles[lo].pinyin;
}

}  // namespace engine
