// Release manifests through the XML tree reader and the update check's walk
// by position (the root's 1st child, then its 2nd, 1st, 4th and 4th child,
// whose text is the published version), then every node of the tree.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/xml_tree.h"

namespace {

// Visits every node below `node`; depth is bounded by the reader's limit.
void Visit(const platform::XmlNode& node, int depth) {
  if (depth > platform::XmlDocument::kMaxDepth + 1) std::abort();
  node.name();
  node.stringValue();
  node.attribute("version");
  node.attribute("");
  if (node.childAtIndex(node.childCount()) != nullptr) std::abort();
  for (size_t i = 0; i < node.childCount(); ++i) {
    const platform::XmlNode* child = node.childAtIndex(i);
    if (child == nullptr) std::abort();
    Visit(*child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::unique_ptr<platform::XmlDocument> doc = platform::XmlDocument::Parse(text, &error);
  if (doc == nullptr) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const platform::XmlNode* node = &doc->rootElement();
  for (size_t position : {1, 2, 1, 4, 4}) {
    node = node->childAtIndex(position - 1);
    if (node == nullptr) break;
  }
  if (node != nullptr) node->stringValue();
  Visit(doc->rootElement(), 0);
  return 0;
}
