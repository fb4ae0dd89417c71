#include "engine/fields/second_pass/web_host_from_mail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {

class WebHostFromMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 3;
  }
  int Add(const std::string& text, int code) {
    const int i = r_->count++;
    for (size_t k = 0; k < text.size(); ++k) r_->text[i][k] = static_cast<uint8_t>(text[k]);
    r_->FieldCode[i] = code;
    return i;
  }
  std::string Text(int slot) const {
    std::string s;
    for (int k = 0; r_->text[slot][k] != 0; ++k) s.push_back(static_cast<char>(r_->text[slot][k]));
    return s;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

// The web's first label read from a "www" in narrow letters, the rest the
// e-mail host a letter or two off: the web is "www." and the e-mail host.
// Other shapes keep the web as read.
TEST_F(WebHostFromMailTest, AMisreadWwwBeforeTheMailHostIsMended) {
  struct Case {
    const char* mail;
    const char* web;
    const char* want;
  };
  const Case kCases[] = {
      {"info@brightoak.net", "ticwt.brlghtoak.net/about", "www.brightoak.net/about"},
      {"ann_lee@acmeway.com.cn", "http://nt.acmeway.ccxt.cn", "http://www.acmeway.com.cn"},
      {"ann@acmeway.com", "hq.acmewey.com", "hq.acmewey.com"},          // "hq" is a sub-label of its own
      {"ann@acmeway.com", "www.acmewey.com", "www.acmewey.com"},        // its "www" was read
      {"ann@acmeway.com", "nt.otherco.com", "nt.otherco.com"},          // another host
      {"ann@acmeway.com", "nt.acmeway.com", "nt.acmeway.com"},          // nothing misread in the host
      {"ann@abc.com", "nt.abe.com", "nt.abe.com"},                      // a short label is no evidence
      {"ann@acmeway.q1", "nt.acmewey.q1", "nt.acmewey.q1"},             // no top-level name
  };
  for (const Case& c : kCases) {
    SetUp();
    Add(c.mail, kHintMail);
    const int web = Add(c.web, kHintWeb);
    const bool changed = std::string(c.web) != c.want;
    EXPECT_EQ(MendWebHostFromMailHost(r_.get()), changed ? 1 : 0) << c.web;
    EXPECT_EQ(Text(web), c.want);
  }
  EXPECT_EQ(MendWebHostFromMailHost(nullptr), 0);
}

}  // namespace
}  // namespace engine
