/*
 * Checks the XML parser on well-formed documents, on input it must refuse, and on entity and DTD
 * declarations that must add no text and cause no fetch. Documents that should parse mostly go
 * through ParseOk(), which reports the parser's error text on failure. WalkToVersion() then
 * follows fixed child positions through the manifest, so the tests also pin down which nodes count
 * as children. The nodes it returns belong to the parsed document, which must stay alive while
 * they are used.
 */
#include "platform/foundation/xml_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_card_service.h"

namespace platform {
namespace {

// A release manifest in the published over-the-air layout.
constexpr char kManifest[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>items</key>
  <array>
    <dict>
      <key>assets</key>
      <array>
        <dict>
          <key>kind</key>
          <string>software-package</string>
          <key>url</key>
          <string>https://cards.example.com/card.ipa</string>
        </dict>
      </array>
      <key>metadata</key>
      <dict>
        <key>bundle-identifier</key>
        <string>com.example.cards</string>
        <key>bundle-version</key>
        <string>1.2.0</string>
        <key>kind</key>
        <string>software</string>
        <key>title</key>
        <string>Cards</string>
      </dict>
    </dict>
  </array>
</dict>
</plist>
)";

// The walk of the update check: 1st, 2nd, 1st, 4th, 4th child (1-based).
const XmlNode* WalkToVersion(const XmlNode& root) {
  const XmlNode* node = &root;
  // In the manifest the steps lead to the outer dict, the items array, its first dict, the
  // metadata dict after three siblings, and the string after the bundle-version key. This works
  // because blank text between elements is not counted as a child.
  for (size_t position : {1, 2, 1, 4, 4}) {
    // The positions start at 1 and childAtIndex() at 0; it gives null past the last child, which
    // ends the walk.
    node = node->childAtIndex(position - 1);
    if (!node) return nullptr;
  }
  return node;
}

// Returns null after a failed parse instead of ending the test, so callers assert on the result
// before using it.
std::unique_ptr<XmlDocument> ParseOk(const std::string& text) {
  std::string error;
  auto doc = XmlDocument::Parse(text, &error);
  EXPECT_NE(doc, nullptr) << error;
  return doc;
}

TEST(XmlTreeTest, PublishedManifestGivesItsVersionAlongTheWalk) {
  auto doc = ParseOk(kManifest);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->rootElement().name(), "plist");
  EXPECT_EQ(doc->rootElement().attribute("version"), "1.0");
  const XmlNode* version = WalkToVersion(doc->rootElement());
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->name(), "string");
  EXPECT_EQ(version->stringValue(), "1.2.0");
}

// The blank text between the nodes is dropped, but text with any visible character keeps its
// surrounding whitespace. The CDATA section joins the text on both sides of it, so "tail", "<raw>"
// and "end" make one child, and the total is five.
TEST(XmlTreeTest, ChildrenAreElementsCommentsInstructionsAndNonBlankText) {
  auto doc = ParseOk("<r>\n  <a>x</a>\n  <!-- note -->\n  <?tool run?>\n  tail <![CDATA[<raw>]]> end\n  <b/>\n</r>");
  ASSERT_NE(doc, nullptr);
  const auto& kids = doc->rootElement().children();
  ASSERT_EQ(kids.size(), 5u);
  EXPECT_EQ(kids[0].kind(), XmlNodeKind::kElement);
  EXPECT_EQ(kids[1].kind(), XmlNodeKind::kComment);
  EXPECT_EQ(kids[1].stringValue(), " note ");
  EXPECT_EQ(kids[2].kind(), XmlNodeKind::kInstruction);
  EXPECT_EQ(kids[2].name(), "tool");
  EXPECT_EQ(kids[3].kind(), XmlNodeKind::kText);
  EXPECT_EQ(kids[3].stringValue(), "\n  tail <raw> end\n  ");
  EXPECT_EQ(kids[4].name(), "b");
  EXPECT_EQ(doc->rootElement().childAtIndex(5), nullptr);
  // An element's text is every text inside it; comments add none.
  EXPECT_EQ(doc->rootElement().stringValue(), "x\n  tail <raw> end\n  ");
}

TEST(XmlTreeTest, CommentOnTheWalkShiftsThePositions) {
  std::string shifted = kManifest;
  // Replacing zero characters inserts the comment as the first child of the metadata dict. The 4th
  // child is then the bundle-version key instead of the value after it.
  shifted.replace(shifted.find("<key>bundle-identifier"), 0, "<!-- id -->");
  auto doc = ParseOk(shifted);
  ASSERT_NE(doc, nullptr);
  const XmlNode* node = WalkToVersion(doc->rootElement());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->stringValue(), "bundle-version");
}

// The two characters are given once in hexadecimal and once in decimal. An attribute that is
// absent gives an empty optional, which differs from an empty value.
TEST(XmlTreeTest, PredefinedAndCharacterReferencesReadAsCharacters) {
  auto doc = ParseOk("<r a='x&amp;y'>&lt;&#x738B;&#20255;&gt;</r>");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->rootElement().stringValue(), "<王伟>");
  EXPECT_EQ(doc->rootElement().attribute("a"), "x&y");
  EXPECT_FALSE(doc->rootElement().attribute("b").has_value());
}

TEST(XmlTreeTest, RefusesBadSizeDepthAndSyntax) {
  struct Case {
    const char* label;
    std::string text;
  };
  const std::string deep = [] {
    std::string s;
    for (int i = 0; i < 65; ++i) s += "<a>";
    for (int i = 0; i < 65; ++i) s += "</a>";
    return s;
  }();
  // The first text exceeds the limit by the 7 bytes of its tags. The page at the end fails because
  // its br element is not closed, as XML requires.
  const std::vector<Case> cases = {
      {"over 1 MiB", "<r>" + std::string(XmlDocument::kMaxBytes, 'x') + "</r>"},
      {"65 levels", deep},
      {"unclosed", "<r><a></r>"},
      {"empty", ""},
      {"text only", "hello"},
      {"html page", "<html><body><p>Error<br></body></html>"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(XmlDocument::Parse(c.text, &error), nullptr) << c.label;
    EXPECT_FALSE(error.empty()) << c.label;
  }
  // 64 levels is the deepest nesting accepted, one less than the refused case. This call also
  // shows that the error argument may be left out.
  std::string sixtyFour;
  for (int i = 0; i < 64; ++i) sixtyFour += "<a>";
  for (int i = 0; i < 64; ++i) sixtyFour += "</a>";
  EXPECT_NE(XmlDocument::Parse(sixtyFour), nullptr);
}

// Each entity holds ten references to the one before it, so full expansion of lol9 would give 10^9
// copies of "lol", about 3 GB of text. The parser accepts the document but the reference adds
// nothing, and the text around it joins into one child.
TEST(XmlTreeTest, BillionLaughsAddsNoText) {
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  text += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
  for (int i = 2; i <= 9; ++i) {
    text += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) text += "&lol" + std::to_string(i - 1) + ";";
    text += "\">\n";
  }
  text += "]>\n<lolz>a&lol9;b</lolz>";
  auto doc = ParseOk(text);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->rootElement().stringValue(), "ab");
  ASSERT_EQ(doc->rootElement().childCount(), 1u);
}

// The documents name outside content through a general entity, a parameter entity and an external
// DTD, by file and by web address. Parsing must succeed without it: the brackets would show any
// inserted text, and the request count shows that the server was not contacted.
TEST(XmlTreeTest, ExternalEntitiesAndDtdsReadNothing) {
  testsupport::FakeCardService server;
  server.setDefaultReply(testsupport::ScriptedReply::WithType(200, "text/plain", "FETCHED"));
  const std::string url = server.origin() + "/secret";
  const std::vector<std::string> docs = {
      "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><r>[&xxe;]</r>",
      "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"" + url + "\">]><r>[&xxe;]</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]><r>[]</r>",
      "<!DOCTYPE r SYSTEM \"" + url + "\"><r>[]</r>",
      "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r>[]</r>",
  };
  for (const std::string& text : docs) {
    std::string error;
    auto doc = XmlDocument::Parse(text, &error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_EQ(doc->rootElement().stringValue(), "[]") << text;
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace platform
