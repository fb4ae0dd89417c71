#include "engine/fields/second_pass/web_path_en.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<uint16_t> Units(const std::string& s) { return std::vector<uint16_t>(s.begin(), s.end()); }

std::string Text(const std::vector<uint16_t>& t) { return std::string(t.begin(), t.end()); }

// An "/en/" page whose closing slash ran into the n (a v last, the n's
// look-alikes before it) is "/en/"; a path read as printed, another page, a
// v after other letters or a text with no host before its path stays.
TEST(WebPathEn, AnEnPageReadWithAVeeIsMended) {
  struct Case {
    const char* text;
    const char* want;
  };
  const Case kCases[] = {
      {"www.quillbrook.vn/l/v", "www.quillbrook.vn/en/"},
      {"http://www.quillbrook.jp/erv", "http://www.quillbrook.jp/en/"},
      {"www.quillbrook.asia/ezv", "www.quillbrook.asia/en/"},
      {"www.quillbrook.co.jp/nv", "www.quillbrook.co.jp/en/"},
      {"www.quillbrook.com/en/", "www.quillbrook.com/en/"},      // as printed
      {"www.quillbrook.com/en", "www.quillbrook.com/en"},        // as printed, no closing slash
      {"www.quillbrook.com/dev", "www.quillbrook.com/dev"},      // another page
      {"www.quillbrook.com/tv", "www.quillbrook.com/tv"},        // a v after another letter
      {"www.quillbrook.com/english/", "www.quillbrook.com/english/"},
      {"www.quillbrook.com/enrzv", "www.quillbrook.com/enrzv"},  // too long for "/en/"
      {"quillbrook/erv", "quillbrook/erv"},                      // no host before the path
      {"http://erv", "http://erv"},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t = Units(c.text);
    EXPECT_EQ(MendEnPathReadWithVee(&t), std::string(c.text) != c.want) << c.text;
    EXPECT_EQ(Text(t), c.want) << c.text;
  }
  EXPECT_FALSE(MendEnPathReadWithVee(nullptr));
}

// The "/en/" folder's v run on into the page's file after it ("/ervindex.html")
// is the folder and the file; a folder of other letters, a page that is no
// file of letters and ".html" or ".htm", or a file name too short stays.
TEST(WebPathEn, AnEnFolderRunIntoItsPageIsMended) {
  struct Case {
    const char* text;
    const char* want;
  };
  const Case kCases[] = {
      {"www.quillbrook.com/ervindex.html", "www.quillbrook.com/en/index.html"},
      {"www.quillbrook.cn/nvhome.htm", "www.quillbrook.cn/en/home.htm"},
      {"http://quillbrook.net.cn/ezvabout.html", "http://quillbrook.net.cn/en/about.html"},
      {"www.quillbrook.com/en/index.html", "www.quillbrook.com/en/index.html"},  // as printed
      {"www.quillbrook.com/ervindex", "www.quillbrook.com/ervindex"},            // no page file
      {"www.quillbrook.com/tvindex.html", "www.quillbrook.com/tvindex.html"},    // another folder
      {"www.quillbrook.com/ervin.html", "www.quillbrook.com/ervin.html"},        // too short a name
      {"www.quillbrook.com/erv2x.html", "www.quillbrook.com/erv2x.html"},
      {"www.quillbrook.com/ervindex.php", "www.quillbrook.com/ervindex.php"},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t = Units(c.text);
    EXPECT_EQ(MendEnPathReadWithVee(&t), std::string(c.text) != c.want) << c.text;
    EXPECT_EQ(Text(t), c.want) << c.text;
  }
  EXPECT_FALSE(MendEnPathReadWithVee(nullptr));
}

}  // namespace
}  // namespace engine
