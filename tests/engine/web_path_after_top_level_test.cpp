#include "engine/fields/second_pass/web_path_after_top_level.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

TEST(MendPathSlashAfterTopLevel, ALetterReadForTheSlashAfterTheTopLevelNameIsTheSlash) {
  struct Case {
    const char* read;
    const char* want;
  };
  const Case kCases[] = {
      {"www.acme.com.cnzlndex.html", "www.acme.com.cn/index.html"},  // slash as z, i as l
      {"http://acme.netyhome.htm", "http://acme.net/home.htm"},     // slash as y
      {"www.acme.orglabout", "www.acme.org/about"},                  // a bare path
      {"acme.cn1en", "acme.cn/en"},                                  // a short word as printed
      {"acme.cn1cn", "acme.cn/cn"},
      {"acme.comlcn", "acme.com/cn"},
      {"www.acme.comzlndox.html", "www.acme.com/index.html"},   // two look-alikes of five
      {"www.acme.comzlmdex.html", "www.acme.comzlmdex.html"},  // m is no look-alike of n
      {"www.acme.comzfbn.html", "www.acme.comzfbn.html"},      // no path word
      {"www.acme.comxindex.html", "www.acme.comxindex.html"},  // x is no slash
      {"www.acme.com/zindex.html", "www.acme.com/zindex.html"},  // a path already
      {"www.acme.comzhcme", "www.acme.com/home"},                // a bare page word
      {"www.comfort.html", "www.comfort.html"},                  // no path word
      {"acme.cnzcn1", "acme.cnzcn1"},                            // no path word
      {"cnzindex.html", "cnzindex.html"},                        // no host label before the name
  };
  for (const Case& c : kCases) {
    AddressUnits t(c.read, c.read + std::strlen(c.read));
    EXPECT_EQ(MendPathSlashAfterTopLevel(&t), std::string(c.read) != c.want) << c.read;
    EXPECT_EQ(std::string(t.begin(), t.end()), c.want) << c.read;
  }
  EXPECT_FALSE(MendPathSlashAfterTopLevel(nullptr));
}

}  // namespace
}  // namespace engine
