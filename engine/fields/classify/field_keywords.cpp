// Keyword tables of the field classification and two character lookups.
//
//   Tables
//     int      InitFieldKeywords()
//   Lookups
//     bool     IsLatinTitleKeyword()
//     int      IsChineseSurname()
//     int      IsCommonGivenNameChar()
//     int32_t  CharBigramScore()

#include "engine/fields/classify/field_keywords.h"

#include <cstring>

#include "engine/core/code_set.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/text_vocabulary.h"
#include "engine/recognition/ngram.h"
#include "engine/recognition/traditional_simplified.h"

namespace engine {

namespace {

// Latin title words by index; the title rules attach extra conditions to some
// indices, so entries are never reordered.
constexpr char16_t kCjkTitleWords[kCjkTitleWordCount][3] = {
    {u'经', u'理', 0}, {u'助', u'理', 0}, {u'代', u'理', 0}, {u'代', u'表', 0}, {u'代', u'办', 0}, {u'理', u'事', 0},
    {u'董', u'事', 0}, {u'总', u'裁', 0}, {u'总', u'监', 0}, {u'总', u'编', 0}, {u'监', u'理', 0}, {u'监', u'督', 0},
    {u'监', u'察', 0}, {u'检', u'察', 0}, {u'律', u'师', 0}, {u'医', u'师', 0}, {u'医', u'生', 0}, {u'专', u'员', 0},
    {u'委', u'员', 0}, {u'会', u'员', 0}, {u'会', u'长', 0}, {u'会', u'计', 0}, {u'所', u'长', 0}, {u'厂', u'长', 0},
    {u'场', u'长', 0}, {u'科', u'长', 0}, {u'局', u'长', 0}, {u'处', u'长', 0}, {u'院', u'长', 0}, {u'部', u'长', 0},
    {u'段', u'长', 0}, {u'馆', u'长', 0}, {u'股', u'长', 0}, {u'社', u'长', 0}, {u'行', u'长', 0}, {u'船', u'长', 0},
    {u'课', u'长', 0}, {u'室', u'长', 0}, {u'县', u'长', 0}, {u'镇', u'长', 0}, {u'乡', u'长', 0}, {u'村', u'长', 0},
    {u'市', u'长', 0}, {u'省', u'长', 0}, {u'署', u'长', 0}, {u'机', u'长', 0}, {u'校', u'长', 0}, {u'站', u'长', 0},
    {u'店', u'长', 0}, {u'车', u'长', 0}, {u'队', u'长', 0}, {u'组', u'长', 0}, {u'主', u'管', 0}, {u'主', u'任', 0},
    {u'主', u'席', 0}, {u'主', u'办', 0}, {u'主', u'编', 0}, {u'主', u'持', 0}, {u'主', u'教', 0}, {u'编', u'辑', 0},
    {u'编', u'委', 0}, {u'编', u'导', 0}, {u'编', u'审', 0}, {u'裁', u'判', 0}, {u'记', u'者', 0}, {u'顾', u'问', 0},
    {u'经', u'纪', 0}, {u'秘', u'书', 0}, {u'教', u'授', 0}, {u'院', u'士', 0}, {u'教', u'师', 0}, {u'教', u'练', 0},
    {u'导', u'师', 0}, {u'博', u'士', 0}, {u'博', u'导', 0}, {u'导', u'演', 0}, {u'硕', u'士', 0}, {u'讲', u'师', 0},
    {u'书', u'记', 0}, {u'咨', u'询', 0}, {u'执', u'行', 0}, {u'销', u'售', 0}, {u'教', u'导', u'员'}, {u'研', u'究', u'员'},
    {u'业', u'务', u'员'}, {u'工', u'程', 0}, {u'经', u'济', u'师'}, {u'设', u'计', u'师'}, {u'科', u'学', u'家'}, {u'负', u'责', u'人'},
    {u'技', u'术', 0}, {u'副', u'理', 0}, {u'营', u'业', u'员'},
};

constexpr const char* kLatinTitleWords[kLatinTitleWordCount] = {
    "manager", "director", "president", "engineer",  // 0..3
    "professor", "assistant", "supervisor", "administrator",  // 4..7
    "chairman", "member", "officer", "representative",  // 8..11
    "consultant", "specialist", "scientist", "secretary",  // 12..15
    "doctor", "attorney", "lawyer", "editor",  // 16..19
    "reporter", "controller", "designer", "researcher",  // 20..23
    "reviewer", "mgr", "gm", "ceo",  // 24..27
    "cto", "admin", "associate", "assoc",  // 28..31
    "advisor", "dean", "fellow", "observer",  // 32..35
    "teacher", "sales", "executive", "staff",  // 36..39
    "academician", "leader", "senior", "dept",  // 40..43
    "auditor", "gerente", "g\xE9" "rante", "directeur",  // 44..47
    "ing\xE9" "nieur", "ingeniero", "engenheiro", "asistente",  // 48..51
    "vendeur", "vendedor", "fonctionnaire", "oficial",  // 52..55
    "membre", "miembro", "membro", "chef",  // 56..59
    "jefe", "chefe", "representativo", "representante",  // 60..63
    "repr\xE9" "sentant", "conseiller", "conseill\xE9" "re", "consultor",  // 64..67
    "especialista", "sp\xE9" "cialiste", "scientifique", "cientista",  // 68..71
    "cient\xED" "fico", "secretario", "secr\xE9" "taire", "doutor",  // 72..75
    "docteur", "avocat", "abogado", "advogado",  // 76..79
    "redactor", "r\xE9" "dacteur", "contador", "contabilista",  // 80..83
    "personnel", "personal", "pessoal", "ejecutivo",  // 84..87
    "executor", "professeur", "ma\xEE" "tre", "asociado",  // 88..91
    "consejero", "conselheiro", "journaliste", "periodista",  // 92..95
    "jornalista", "l\xED" "der", "decano", "reitor",  // 96..99
    "observateur", "observador", "interventor", "controlador",  // 100..103
    "desenhador", "pesquisador", "investigador", "chercheur",  // 104..107
    "chroniqueur", "censeur", "contr\xF4" "leur", "dise\xF1" "ador",  // 108..111
    "cr\xED" "tico", "acad\xE9" "micien", "acad\xE9" "mico", "licenciado",  // 112..115
    "sup\xE9" "rieur", "r\xE9" "viseur",  // 116..117
};

constexpr const char* kOrganisationWords[kOrganisationWordCount] = {
    "limited", "limit\xE9" "e", "university", "universidad", "institut",
};

constexpr const char* kLatinLabelWords[kLatinLabelWordCount] = {
    "phone", "t\xE9" "l\xE9" "phone", "tel\xE9" "fono", "telephone",  // 0..3
    "telefone", "directline", "direct", "directe",  // 4..7
    "directa", "directo", "direta", "pager",  // 8..11
    "email", "e-mail", "e_mail", "mobile",  // 12..15
    "m\xF3" "vil", "m\xF3" "vel", "cellular", "cellulaire",  // 16..19
    "cellule", "celular", "portable", "port\xE1" "til",  // 20..23
    "handphone", "cellphone", "website", "internet",  // 24..27
    "address", "addresse", "direcci\xF3" "n", "si\xE9" "gesocial",  // 28..31
    "endere\xE7" "o", "zipcode", "postal", "postcode",  // 32..35
    "facsimile", "t\xE9" "l\xE9" "copie", "rifax",  // 36..38
};

// 537 codes: pairs of a simplified character and its traditional form where
// they differ; 柯, 于 and 郁 occur twice.
constexpr char16_t kChineseSurnames[] =
    u"赵趙钱錢孙孫李周吴吳郑鄭王冯馮陈陳褚卫衛蒋蔣沈韩韓杨楊朱秦尤许許何吕呂施张張孔曹"
    u"严嚴华華金魏陶姜薑戚谢謝邹鄒喻柏水窦竇章云雲苏蘇潘葛奚范彭郎鲁魯韦韋昌马馬苗凤鳳"
    u"花方俞任袁柳酆鲍鮑史唐费費廉岑薛雷贺賀倪汤湯滕殷罗羅毕畢郝邬鄔安常乐樂于时時傅皮"
    u"卞齐齊康伍余餘元卜蔔顾顧孟平黄黃和穆萧蕭尹姚邵湛汪祁毛禹狄米贝貝明臧计計伏成戴谈"
    u"談宋茅庞龐熊纪紀舒屈项項祝董梁杜阮蓝藍闵閔席季麻强強贾賈路娄婁危江童颜顏郭梅盛林"
    u"刁钟鐘徐邱骆駱高夏蔡田樊胡凌淩霍虞万萬支柯昝管卢盧莫柯房裘缪繆干幹解应應宗丁宣贲"
    u"賁邓鄧郁单單杭洪包诸諸左石崔吉钮鈕龚龔程嵇邢滑裴陆陸荣榮翁荀羊于惠甄曲家封芮羿储"
    u"儲靳汲邴糜松井段富巫乌烏焦巴弓牧隗山谷穀车車侯宓蓬全郗班仰秋仲伊宫宮宁甯仇栾欒暴"
    u"甘钭鈄历曆戎祖武符刘劉景詹束龙龍叶葉幸司韶郜黎蓟薊溥印宿白怀懷蒲邰从從鄂索咸籍赖"
    u"賴卓蔺藺屠蒙池乔喬阳陽郁鬱胥能苍蒼双雙闻聞莘党翟谭譚贡貢劳勞逄姬申扶堵冉宰郦酈雍"
    u"却卻璩桑桂濮牛寿壽通边邊扈燕冀浦尚农農温溫别別庄莊晏柴瞿阎閻充慕连連茹习習宦艾鱼"
    u"魚容向古易慎戈廖庾终終暨居衡步都耿满滿弘匡国國文寇广廣禄祿阙闕东東欧歐殳沃利蔚越"
    u"夔隆师師巩鞏厍厙聂聶晁勾敖融冷訾辛阚闞那简簡饶饒空曾毋沙乜养養鞠须須丰豐巢关關蒯"
    u"相查后後荆荊红紅游竺权權逮盍益桓公";
constexpr int kSurnameListLength = static_cast<int>(sizeof kChineseSurnames / sizeof kChineseSurnames[0]) - 1;
static_assert(kSurnameListLength == kChineseSurnameCount);

// Characters common in given names (simplified forms), in no order.
constexpr char16_t kGivenNameChars[] =
    u"伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉萍红鹏辉玲建兰燕飞鑫波斌宇浩凯健俊帆帅旭宁龙林欢阳佳"
    u"丹雪婷晶倩颖琳慧莉梅海峰亮成国文东志云荣新利清彬博晨琪瑶怡欣悦涵萱雨思嘉子梓轩睿泽宏毅振家豪晓小金春"
    u"秋冬美淑珍凤芬琴莹妍雅蕾薇璐露菲楠蓉岚然可心诗梦月婧媛洁珊琦璇娇娅妮姗婉茜蓓蕊彤馨贝佩瑜瑾钰昕晴爽"
    u"德永光天江山川森松柏卫兵武忠义仁礼智信诚安福贵祥瑞庆喜乐生民胜立正雄彪虎鹤鸣岩石锋铭钢锦昊昱晟煜"
    u"炜烨灿耀达远航逸哲恒昌盛兴旺富宝坤乾元伦滨洪浩涌君凡帆冰艺茹茵莎蔚芸芝菊荷莲兰芹芮苗若茗萌蓝翠"
    u"璟琼瑞琛瑛璋珏珂琨颂景晖晗曦昭晋暄晔旸朗朝阔铁钧锐镇鼎彦修俊杨桐楷栋梁榕槐樱桃桦枫柳松骏驰腾"
    u"飞翔翰鹰鸿凌峻崇岳嵩巍峥崎坚培基均垚墨书画琴棋笑歌舞韵音乐静怡宜宣容蓉融睿慈惠恩悦怀思念忆惜"
    u"晴霖霏霄露雯雁燕鹃莺凤鸾婕娴妙娥媚嫣婵姝媛婉娉妤姣妃素纯绮绣红紫青碧翠丹彩霞虹岚仪伶俐佳倩";
constexpr int kGivenNameCharCount = static_cast<int>(sizeof kGivenNameChars / sizeof kGivenNameChars[0]) - 1;
constexpr CodeSet kGivenNameCharSet = MakeCodeSet(kGivenNameChars, kGivenNameCharCount);

constexpr float kUnknownNgram = -99.0f;

// Copies a zero-terminated byte string into a 16-byte slot (zero-filled).
void CopyKeyword(uint8_t* slot, const char* word) {
  std::memset(slot, 0, kKeywordSlotBytes);
  const size_t n = std::strlen(word);
  std::memcpy(slot, word, n < kKeywordSlotBytes - 1 ? n : kKeywordSlotBytes - 1);
}

// Log score of the unit a alone: its unigram log-probability, -99 unknown.
float UnigramScore(uint16_t a) {
  const uint16_t codes[1] = {a};
  float logProb = 0.0f, backoff = 0.0f;
  return NgramLookup(codes, 1, &logProb, &backoff) == 1 ? logProb : kUnknownNgram;
}

// Log score of the two-unit word (a, b) under the back-off model: the score of
// a, then the bigram log-probability, or a's back-off weight plus the score
// of b when the pair is unknown.
float TwoUnitScore(uint16_t a, uint16_t b) {
  float sum = UnigramScore(a);
  const uint16_t pair[2] = {a, b};
  float logProb = 0.0f, backoff = 0.0f;
  if (NgramLookup(pair, 2, &logProb, &backoff) == 1) {
    sum += logProb;
  } else {
    float weight = 0.0f, unused = 0.0f;
    const uint16_t first[1] = {a};
    if (NgramLookup(first, 1, &unused, &weight) != 1) weight = 0.0f;
    sum += weight + UnigramScore(b);
  }
  return sum;
}

}  // namespace

/*
 * InitFieldKeywords
 *   ctx   the recognizer context
 * Returns 1, or -5 when ctx is null.
 * Notes:
 *   1. Called once per initialisation; the tables stay until release.
 *   2. Every slot is zero-filled before its word is written, so a word always
 *      ends with a zero byte and the bytes after it compare as zero.
 */
int InitFieldKeywords(RecognizerContext* ctx) {
  if (ctx == nullptr) return -5;
  FieldKeywords& k = ctx->fieldKeywords;
  for (int i = 0; i < kCjkTitleWordCount; ++i) {
    for (int j = 0; j < 3; ++j) k.cjkTitleWords[i][j] = static_cast<uint16_t>(kCjkTitleWords[i][j]);
  }
  k.cjkTitleWordCount = kCjkTitleWordCount;
  for (int i = 0; i < kLatinTitleWordCount; ++i) CopyKeyword(k.latinTitleWords[i], kLatinTitleWords[i]);
  k.latinTitleWordCount = kLatinTitleWordCount;
  for (int i = 0; i < kOrganisationWordCount; ++i) CopyKeyword(k.organisationWords[i], kOrganisationWords[i]);
  k.organisationWordCount = kOrganisationWordCount;
  for (int i = 0; i < kLatinLabelWordCount; ++i) CopyKeyword(k.LatinLabelKeywords[i], kLatinLabelWords[i]);
  k.latinLabelKeywordCount = kLatinLabelWordCount;
  return 1;
}

/*
 * IsChineseSurname
 *   code   a UTF-16 code unit
 * Returns 1 when code is in the surname list, else 0.
 * Notes:
 *   1. The list is in no code order (simplified and traditional forms side by
 *      side), so it is searched straight through; the decoder calls it a few
 *      times per line only.
 */
int IsChineseSurname(uint16_t code) {
  for (int i = 0; i < kSurnameListLength; ++i) {
    if (static_cast<uint16_t>(kChineseSurnames[i]) == code) return 1;
  }
  return 0;
}

/*
 * IsCommonGivenNameChar
 *   code   a UTF-16 code unit
 * Returns 1 when code is common in Chinese given names, else 0.
 * Notes:
 *   1. A short hand-made list of simplified characters (repeats are
 *      harmless), tested by one bit of its set.
 */
int IsCommonGivenNameChar(uint16_t code) { return kGivenNameCharSet.Has(code) ? 1 : 0; }

/*
 * CharBigramScore
 *   first, second   two UTF-16 code units
 * Returns the pair's score (see the header).
 * Notes:
 *   1. A pair with a non-Chinese unit gets a fixed low score without asking
 *      the model.
 *   2. The model knows simplified characters; a pair it does not know (score
 *      -99 or lower) is scored again in simplified form, so a traditional
 *      pair scores like its simplified one.
 *   3. The score equals the word score of the two-unit word that the second
 *      pass caches; the value of a word does not depend on the cache.
 *   4. The shift halves toward minus infinity (-7 gives -4), as the decoder's
 *      costs were tuned with.
 */
int32_t CharBigramScore(uint16_t first, uint16_t second) {
  if (first < kFirstCjk || second < kFirstCjk) return -250;
  float s = TwoUnitScore(first, second);
  if (s <= kUnknownNgram) s = TwoUnitScore(TraditionalToSimplified(first), TraditionalToSimplified(second));
  const int32_t scaled = static_cast<int32_t>(static_cast<double>(s) * 100.0);
  return scaled >> 1;
}

/*
 * IsLatinTitleKeyword
 *   word, n   letters of one word (any case)
 * Notes:
 *   1. An exact match with an entry of the Latin job-title table, for texts
 *      already read ("General Manager", "President and CEO"); the first pass
 *      matches its block words more loosely (IsLatinTitleWord).
 */
bool IsLatinTitleKeyword(const uint16_t* word, int n) {
  if (word == nullptr || n <= 0 || n >= kKeywordSlotBytes) return false;
  for (const char* entry : kLatinTitleWords) {
    int k = 0;
    for (; k < n && entry[k] != 0; ++k) {
      const uint16_t c = word[k] >= 'A' && word[k] <= 'Z' ? static_cast<uint16_t>(word[k] - 'A' + 'a') : word[k];
      if (c != static_cast<uint8_t>(entry[k])) break;
    }
    if (k == n && entry[k] == 0) return true;
  }
  return false;
}

}  // namespace engine
