#include "engine/fields/second_pass/web_stray_label.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/slot_record_fixture.h"

namespace engine {
namespace {

using WebStrayLabelTest = testsupport::SlotRecordTest;

// A label of one to three letters holding a w or a v between "www." and a
// name of its own is dropped; scheme and path stay. A short name before a
// second-level word, a name label with no w or v, or no name after it keeps
// the web as read.
TEST_F(WebStrayLabelTest, AShortLabelAfterWwwIsDropped) {
  struct Case {
    const char* web;
    const char* want;
  };
  const Case kCases[] = {
      {"www.vt.quillbrook.net", "www.quillbrook.net"},
      {"http://www.av.quillbrook.co.jp", "http://www.quillbrook.co.jp"},
      {"www.aaw.quillbrook.co.uk/english/", "www.quillbrook.co.uk/english/"},
      {"WWW.V.Quillbrook.com", "WWW.Quillbrook.com"},
      {"www.rf.co.jp", "www.rf.co.jp"},                  // a short name before "co.jp"
      {"www.wv.com.vn", "www.wv.com.vn"},                // the same, "com.vn"
      {"www.sc.asia", "www.sc.asia"},                    // a short name, one label after it
      {"www.bj.quillbrook.com", "www.bj.quillbrook.com"},  // no w or v: a place label
      {"www.vw.quillbrook", "www.vw.quillbrook"},        // no label after the name
      {"www.vwav.quillbrook.com", "www.vwav.quillbrook.com"},  // four letters: a name
      {"ww.v.quillbrook.com", "ww.v.quillbrook.com"},    // no "www."
  };
  for (const Case& c : kCases) {
    SetUp();
    const int web = Add(c.web, kHintWeb);
    const bool changed = std::string(c.web) != c.want;
    EXPECT_EQ(DropStrayLabelAfterWww(r_.get()), changed ? 1 : 0) << c.web;
    EXPECT_EQ(Text(web), c.want) << c.web;
  }
  EXPECT_EQ(DropStrayLabelAfterWww(nullptr), 0);
}

// Only a web slot is mended: a note or an e-mail address of the shape stays.
TEST_F(WebStrayLabelTest, OnlyTheWebSlotIsMended) {
  const int note = Add("www.vt.quillbrook.net", kNoteFieldCode);
  const int mail = Add("li@www.vt.quillbrook.net", kHintMail);
  EXPECT_EQ(DropStrayLabelAfterWww(r_.get()), 0);
  EXPECT_EQ(Text(note), "www.vt.quillbrook.net");
  EXPECT_EQ(Text(mail), "li@www.vt.quillbrook.net");
}

}  // namespace
}  // namespace engine
