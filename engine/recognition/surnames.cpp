// The single-character surname vocabulary of the name tests.
//
//   int  IsSurnameChar()       one of the 167 single-character surnames

#include "engine/recognition/surnames.h"

namespace engine {

namespace {

// The single-character surnames in code-point order (binary search).
constexpr char16_t kSurnameChars[] =
    u"丁万严乔于云任何余侯俞倪傅冯凌凤刘华卓单卞卢卫史叶吕吴周唐喻夏奚姚姜孔孙孟季安宋"
    u"容富尚尤尹居岑岳崔左席常康廉廖张彭徐慕戚戴文方施昌易曹曾朱李杜杨林柏柯柳梁欧武段"
    u"殷毕毛水江汤汪沈洪滕满潘焦熊牛王田白石祖秦程窦章童罗肖胡花苏苗范莫萧葛董蒋蔡薄薛"
    u"袁褚詹许谢谭费贺贾赖赵连邓邬邱邵邹郁郎郑郝郭酆金钟钱镇闻阎阳陆陈陶雷韦韩顾马高魏"
    u"鲁鲍黄黎齐龙龚";
constexpr int kSurnameCount = static_cast<int>(sizeof kSurnameChars / sizeof kSurnameChars[0]) - 1;
static_assert(kSurnameCount == 167);

// Surnames that are also common words: a hit carries a doubt mark.
constexpr char16_t kDoubtfulSurnames[] = {u'华', u'富', u'镇'};

}  // namespace

/*
 * IsSurnameChar
 *   code    a UTF-16 code unit
 *   doubt   receives 1 for a surname that is also a common word, else 0;
 *           written only for a surname, and only when not null
 * Returns 1 for a surname character, else 0.
 * Notes:
 *   1. 华, 富 and 镇 begin many ordinary words, so a line starting with one of
 *      them is a weaker name candidate; the caller decides what doubt means.
 */
int IsSurnameChar(uint16_t code, int* doubt) {
  int lo = 0, hi = kSurnameCount;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (static_cast<uint16_t>(kSurnameChars[mid]) < code) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo >= kSurnameCount || static_cast<uint16_t>(kSurnameChars[lo]) != code) return 0;
  if (doubt != nullptr) {
    *doubt = 0;
    for (char16_t d : kDoubtfulSurnames) {
      if (static_cast<uint16_t>(d) == code) *doubt = 1;
    }
  }
  return 1;
}

}  // namespace engine
