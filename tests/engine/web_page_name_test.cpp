#include "engine/fields/second_pass/web_page_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(MendIndexPageName, ThinStrokesBeforeDexAreTheIndexPagesIn) {
  const struct {
    const char* read;
    const char* want;
  } kCases[] = {
      {"http://www.acme.co.jp/217dex.html", "http://www.acme.co.jp/index.html"},  // strokes read as digits
      {"www.acme.cn/en/rndex.htm", "www.acme.cn/en/index.htm"},                  // an i and n read as "rn"
      {"www.acme.cn/lndex.html", "www.acme.cn/index.html"},
      {"www.acme.cn/index.html", "www.acme.cn/index.html"},  // already the name
      {"www.acme.cn/codex.html", "www.acme.cn/codex.html"},  // round letters: another name
      {"www.acme.cn/rndex.php", "www.acme.cn/rndex.php"},    // no page extension
      {"www.acme.cn/dex.html", "www.acme.cn/dex.html"},      // nothing before "dex"
      {"www.acme.cn/1111dex.html", "www.acme.cn/1111dex.html"},  // too much before it
      {"www.rndex.html", "www.rndex.html"},                  // no path
      {"http://rndex.html", "http://rndex.html"},
  };
  for (const auto& c : kCases) {
    const std::string read(c.read);
    std::vector<uint16_t> t(read.begin(), read.end());
    EXPECT_EQ(MendIndexPageName(&t), std::string(c.want) != read) << c.read;
    EXPECT_EQ(std::string(t.begin(), t.end()), c.want);
  }
  EXPECT_FALSE(MendIndexPageName(nullptr));
}

}  // namespace
}  // namespace engine
