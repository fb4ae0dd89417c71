// common_name_words.cpp: common words of personal names in Latin letters.
//
//   const std::vector<std::string>&  CommonNameWords()

#include "engine/fields/second_pass/common_name_words.h"

#include <unordered_set>

#include "engine/fields/second_pass/english_given_names.h"

namespace engine {

namespace {

// The most frequent family names of English-speaking countries (census
// ranks), the Spanish and Asian ones among them left to their own lists.
const char* const kEnglishFamilyNames[] = {
    "smith", "johnson", "williams", "brown", "jones", "miller", "davis", "wilson", "anderson", "thomas",
    "taylor", "moore", "jackson", "martin", "thompson", "white", "harris", "clark", "lewis", "robinson",
    "walker", "young", "allen", "king", "wright", "scott", "hill", "green", "adams", "nelson",
    "baker", "hall", "campbell", "mitchell", "carter", "roberts", "phillips", "evans", "turner", "parker",
    "edwards", "collins", "stewart", "morris", "murphy", "cook", "rogers", "morgan", "cooper", "peterson",
    "bailey", "reed", "kelly", "howard", "cox", "ward", "richardson", "watson", "brooks", "wood",
    "james", "bennett", "gray", "hughes", "price", "sanders", "myers", "long", "ross", "foster",
    "powell", "jenkins", "perry", "russell", "sullivan", "bell", "coleman", "butler", "henderson", "barnes",
    "fisher", "simmons", "jordan", "patterson", "alexander", "hamilton", "graham", "reynolds", "griffin", "wallace",
    "west", "cole", "hayes", "bryant", "gibson", "ellis", "stevens", "murray", "ford", "marshall",
    "owens", "harrison", "mcdonald", "woods", "washington", "kennedy", "wells", "henry", "freeman", "webb",
    "tucker", "burns", "crawford", "olson", "simpson", "porter", "hunter", "gordon", "shaw", "snyder",
    "mason", "dixon", "hunt", "hicks", "holmes", "palmer", "wagner", "black", "robertson", "boyd",
    "rose", "stone", "fox", "warren", "mills", "meyer", "rice", "schmidt", "daniels", "ferguson",
    "nichols", "stephens", "weaver", "ryan", "gardner", "payne", "grant", "dunn", "spencer", "hawkins",
    "arnold", "pierce", "hansen", "peters", "hart", "bradley", "knight", "elliott", "cunningham", "duncan",
    "armstrong", "hudson", "carroll", "lane", "riley", "andrews", "ray", "berry", "perkins", "hoffman",
    "johnston", "matthews", "richards", "willis", "carpenter", "lawrence", "george", "chapman", "watkins", "greene",
    "wheeler", "harper", "burke", "larson", "morrison", "franklin", "carlson", "austin", "carr", "lawson",
    "jacobs", "lynch", "bishop", "montgomery", "oliver", "jensen", "harvey", "williamson", "gilbert", "dean",
    "sims", "howell", "reid", "hanson", "garrett", "burton", "fuller", "weber", "welch", "lucas",
    "fields", "little", "banks", "day", "walsh", "bowman", "schultz", "fowler", "davidson", "brewer",
    "may", "holland", "newman", "pearson", "curtis", "douglas", "schneider", "barrett", "keller", "wade",
    "stanley", "hopkins", "barnett", "bates", "chambers", "caldwell", "beck", "lambert", "byrd", "craig",
    "lowe", "powers", "neal", "leonard", "gregory", "sutton", "fleming", "rhodes", "shelton", "norris",
    "jennings", "watts", "walters", "cohen", "moran", "parks", "steele", "vaughn", "becker", "holt",
    "barker", "terry", "hale", "benson", "haynes", "horton", "miles", "lyons", "graves", "bush",
    "thornton", "wolfe", "warner", "mann", "zimmerman", "dawson", "fletcher", "page", "mccarthy", "love",
    "erickson", "reeves", "klein", "baldwin", "hardy", "higgins", "cummings", "chandler", "sharp", "barber",
    "bowen", "robbins", "ramsey", "francis", "griffith", "blair", "quinn", "moss", "swanson", "rodgers",
    "fitzgerald", "stevenson", "christensen", "manning", "curry", "harmon", "doyle", "garner", "newton", "burgess",
    "walton", "blake", "goodman", "webster", "goodwin", "fischer", "potter", "todd", "hines", "malone",
    "cannon", "tate", "sherman", "hubbard", "hodges", "saunders", "rowe", "gallagher", "farmer", "hammond",
    "townsend", "ingram", "wise", "clarke", "barton", "maxwell", "waters", "norman", "parsons", "harrington",
    "glover", "osborne", "buchanan", "casey", "floyd", "patton", "ball", "tyler", "bowers", "cobb",
    "gibbs", "bauer", "lloyd", "mueller", "hartman", "french", "kramer", "mcbride", "pope", "norton",
    "sparks", "flynn", "yates", "hogan", "marsh", "pratt", "stokes", "owen", "ballard", "lang",
    "drake", "shepherd", "lamb", "cochran", "morton", "nash", "wilkins", "briggs", "nicholson", "holloway",
    "underwood", "summers", "carson", "clayton", "whitaker", "collier", "wilcox", "larsen", "davenport", "cameron",
    "monroe", "randall", "kirk", "skinner", "bradford", "wall", "kirby", "wilkinson", "atkinson", "abbott",
    "wyatt", "dalton", "heath", "foley", "atkins", "glenn", "bond", "kane", "hancock", "booth",
    "brennan", "baxter", "sawyer", "tanner", "hutchinson", "hobbs", "preston", "eaton", "blackwell", "dyer",
    "stafford", "kemp", "nolan", "merritt", "moon", "strong", "knox", "kerr", "whitehead", "conway",
    "bartlett", "browning", "sloan", "gentry", "middleton", "bradshaw", "livingston", "frost", "morse", "noble",
    "weeks", "buckley", "house", "reilly", "crosby", "fitzpatrick", "donovan", "mahoney", "small", "bentley",
    "hahn", "rush", "hurley", "harding", "everett", "avery", "shepard", "sampson", "dunlap", "rivers",
    "nixon", "church", "stuart", "archer", "wong", "chen", "lee", "khan", "singh", "patel",
};

// The most frequent Japanese family names, then given names (men's, then
// women's), in Hepburn spelling without long vowel marks.
const char* const kJapaneseNames[] = {
    "sato", "suzuki", "takahashi", "tanaka", "watanabe", "ito", "yamamoto", "nakamura", "kobayashi", "kato",
    "yoshida", "yamada", "sasaki", "yamaguchi", "saito", "matsumoto", "inoue", "kimura", "hayashi", "shimizu",
    "yamazaki", "mori", "abe", "ikeda", "hashimoto", "yamashita", "ishikawa", "nakajima", "maeda", "fujita",
    "ogawa", "goto", "okada", "hasegawa", "murakami", "kondo", "ishii", "sakamoto", "endo", "aoki",
    "fujii", "nishimura", "fukuda", "ota", "miura", "fujiwara", "okamoto", "matsuda", "nakagawa", "nakano",
    "harada", "ono", "tamura", "takeuchi", "kaneko", "wada", "nakayama", "ishida", "ueda", "morita",
    "hara", "shibata", "sakai", "kudo", "yokoyama", "miyazaki", "miyamoto", "uchida", "takagi", "ando",
    "taniguchi", "ohno", "maruyama", "imai", "takada", "fujimoto", "takeda", "murata", "ueno", "sugiyama",
    "masuda", "sugawara", "hirano", "kojima", "otsuka", "chiba", "kubo", "matsui", "iwasaki", "sakurai",
    "kinoshita", "noguchi", "matsuo", "nomura", "kikuchi", "sano", "onishi", "sugimoto", "arai", "hamada",
    "ichikawa", "furukawa", "mizuno", "komatsu", "shimada", "koyama", "takano", "yamauchi", "nishida", "nishikawa",
    "igarashi", "kitamura", "yasuda", "nakata", "kawaguchi", "hirata", "kawasaki", "iida", "yoshikawa", "honda",
    "kubota", "sawada", "tsuji", "seki", "yoshimura", "iwata", "nakanishi", "hattori", "higuchi", "fukushima",
    "kawakami", "nagai", "matsuoka", "taguchi", "yamanaka", "morimoto", "tsuchiya", "yano", "hirose", "akiyama",
    "ishihara", "matsushita", "baba", "oshima", "kojima", "ozaki", "okabe", "kawamura", "nagata", "kuroda",
    "hiroshi", "takashi", "akira", "makoto", "kenji", "takeshi", "hiroki", "daisuke", "yusuke", "kenta",
    "shota", "yuki", "yuta", "takuya", "kazuki", "ryota", "naoki", "tomoya", "kohei", "shun",
    "haruto", "sota", "yuto", "ren", "riku", "kaito", "taro", "ichiro", "jiro", "koji",
    "junichi", "shinji", "kenichi", "yoichi", "masahiro", "hideki", "tetsuya", "kazuo", "osamu",
    "tsuyoshi", "atsushi", "haruki", "daiki", "keita", "ryo", "sho", "tatsuya", "hayato", "shinya",
    "kosuke", "taichi", "yuya", "masato", "yasuhiro", "nobuyuki", "masaki", "kazuya", "takumi", "yoshio",
    "yoko", "keiko", "yuko", "akiko", "kyoko", "tomoko", "naoko", "sachiko", "michiko", "junko",
    "mayumi", "yumiko", "emi", "yumi", "aya", "mai", "yui", "yuka", "yoshiko", "kazuko",
    "hiroko", "noriko", "megumi", "kaori", "miho", "asuka", "haruka", "misaki", "nanami", "sakura",
    "yuna", "hina", "mio", "rina", "saki", "ayaka", "natsuki", "eri", "rie", "mari",
    "mika", "miki", "nao", "saori", "chie", "chihiro", "kumiko", "masako", "reiko", "mariko",
    "tomomi", "yuri", "kana", "momoko", "ayumi", "erika", "midori", "natsumi", "shiori", "yukiko",
};

// Vietnamese family names, then the syllables most given and middle names are
// made of, without their diacritics.
const char* const kVietnameseNames[] = {
    "nguyen", "tran", "le", "pham", "hoang", "huynh", "phan", "vu", "vo", "dang",
    "bui", "do", "ho", "ngo", "duong", "ly", "dinh", "lam", "trinh", "mai",
    "truong", "luu", "cao", "doan", "ta", "chu", "lai", "quach", "luong", "ha",
    "van", "thi", "duc", "minh", "quang", "huu", "thanh", "ngoc", "anh", "tuan",
    "hung", "dung", "hai", "long", "nam", "son", "hoa", "lan", "linh", "huong",
    "thu", "trang", "phuong", "hanh", "hien", "hong", "hue", "khanh", "kim", "lien",
    "loan", "my", "nga", "nhung", "oanh", "thao", "thuy", "tam", "tien",
    "tu", "tung", "vinh", "viet", "bao", "binh", "chi", "cuong", "dat", "dao",
    "duy", "giang", "hau", "hieu", "hoai", "huy", "khoa", "khang", "kiet", "loc",
    "luan", "manh", "nhan", "nhat", "phat", "phong", "phu", "phuc", "quan", "quoc",
    "quy", "sang", "tai", "tan", "thinh", "tho", "thong", "toan", "tri",
    "tuong", "tuyet", "uyen", "vy", "xuan", "yen", "an", "thuan", "hoan",
    "dai", "diep", "hang", "hoai", "ky", "nhi", "tuyen", "dieu", "nhu",
};

// The most frequent Korean family names, in their common spellings.
const char* const kKoreanFamilyNames[] = {
    "kim", "lee", "park", "choi", "jung", "jeong", "kang", "cho", "yoon", "yun",
    "jang", "lim", "han", "oh", "seo", "shin", "kwon", "hwang", "ahn", "song",
    "yoo", "hong", "jeon", "ko", "moon", "yang", "son", "bae", "baek", "heo",
};

// Appends to out the first count names that seen does not hold yet, in table order. The tables
// come in as plain pointers, which carry no length, so count must match the array exactly. Passing
// the same seen and out to each call is what removes repeats across tables as well as within one.
void AddEach(const char* const* names, size_t count, std::unordered_set<std::string>* seen,
             std::vector<std::string>* out) {
  // Walking the table from front to back keeps its frequency order in out, so among equal words
  // the earliest listed one sets the position.
  for (size_t k = 0; k < count; ++k) {
    // insert() reports in second whether the word was new, so one lookup both tests and records
    // it. The comparison is by exact bytes and nothing is lowered here: a table entry "Smith"
    // would stand beside "smith" and break the lower-case promise of the header. A null entry must
    // not be put in a table, since a std::string cannot be built from one.
    if (seen->insert(names[k]).second) out->emplace_back(names[k]);
  }
}

}  // namespace

/*
 * CommonNameWords
 * Notes:
 *   1. Built once from the tables, a word listed twice (a name that is
 *      both a given and a family name: "henry", "kim") kept once.
 */
const std::vector<std::string>& CommonNameWords() {
  // The lambda runs once, on the first call, and its result initialises the static. Since C++11
  // threads that arrive meanwhile wait for it to finish, so no lock is needed here. Nothing called
  // inside may call CommonNameWords() again, because re-entering a static's initialisation is
  // undefined. If an allocation throws, the static stays uninitialised and the next call builds
  // the list anew.
  static const std::vector<std::string> words = [] {
    // The list proper. Its order is the order of the calls below, which an unordered_set alone
    // could not give, as its iteration order is unspecified.
    std::vector<std::string> out;
    // Needed only while building: it holds its own copy of each word and is freed when the lambda
    // returns, leaving just the vector in memory.
    std::unordered_set<std::string> seen;
    // Given names go first, so a word that is also a family name keeps its place among them and
    // the later tables skip it. They come as a range of strings and not as an array of char
    // pointers, hence a loop of their own in place of AddEach(). The words are taken as they are,
    // so they must already be in lower case.
    for (const std::string& name : EnglishGivenNames()) {
      // The same test as in AddEach(), on the same set; without recording the names here, a name
      // such as "henry" would be added again from the family names.
      if (seen.insert(name).second) out.push_back(name);
    }
    // std::size counts the array's elements at compile time, so a name added to a table needs no
    // other change. After this call "long", "lee" and "moon" are in seen, whichever source brought
    // them, and the tables below that list them again add nothing for them.
    AddEach(kEnglishFamilyNames, std::size(kEnglishFamilyNames), &seen, &out);
    // This table repeats a word within itself: "kojima" stands twice among the family names, and
    // the second one is refused by seen. The size of the finished list is therefore smaller than
    // the sum of the table sizes, and no index into the list can be worked out from them.
    AddEach(kJapaneseNames, std::size(kJapaneseNames), &seen, &out);
    // "hoai" is listed twice here and "mai" is already in from the Japanese table, so each is kept
    // once. Without diacritics some entries are spelled as everyday English words ("do", "an",
    // "my", "long"), so finding a word in the list does not by itself show that a text is a name.
    AddEach(kVietnameseNames, std::size(kVietnameseNames), &seen, &out);
    // Being last, this table loses the words the others share with it: "kim", "son" and "hong"
    // stay at their Vietnamese places, "lee" and "moon" at their earlier ones. The end of the list
    // is thus not the whole Korean table, and the list keeps no mark of which table a word came
    // from. Code that needs the origin of a word has to read the tables themselves.
    AddEach(kKoreanFamilyNames, std::size(kKoreanFamilyNames), &seen, &out);
    // The local vector is moved or built in place into the static, so the words are not copied
    // again.
    return out;
  }();
  // Callers share this one vector and do not own it. It is const and never rebuilt, so references
  // and iterators into it stay valid until static objects are destroyed at program exit.
  return words;
}

}  // namespace engine
