// An XML tree reader: parses a text into a document of element, text, comment
// and processing-instruction nodes that a caller walks by position.
//
// Outside input is read safely: nothing is fetched (no network, no external
// entity, no DTD), entities are never substituted and a reference to one adds
// no text (the five predefined entities and character references still read
// as their characters), and a text over 1 MiB or nested deeper than 64 levels
// is refused.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class XmlNodeKind { kElement, kText, kComment, kInstruction };

class XmlNode {
 public:
  XmlNodeKind kind() const { return kind_; }

  // The element's name or the instruction's target; empty for text and comments.
  const std::string& name() const { return name_; }

  // The children in document order. Text that is only white space is no
  // child; character-data sections read as text and join the text beside them.
  const std::vector<XmlNode>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  // The child at `index`, nullptr past the end.
  const XmlNode* childAtIndex(size_t index) const;

  // The node's text value: for an element every text inside it in document
  // order (comments and instructions left out); for the others their own text.
  std::string stringValue() const;

  // The attribute's value, nullopt when the element has none of that name.
  std::optional<std::string> attribute(std::string_view name) const;

 private:
  friend struct XmlTreeBuilder;
  void AppendText(std::string* out) const;

  XmlNodeKind kind_ = XmlNodeKind::kElement;
  std::string name_;
  std::string text_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<XmlNode> children_;
};

class XmlDocument {
 public:
  static constexpr size_t kMaxBytes = 1u << 20;
  static constexpr int kMaxDepth = 64;

  // Parses `text`. Returns nullptr, with a short reason in *error when given,
  // for text that is not well-formed XML, is larger than kMaxBytes or nests
  // elements deeper than kMaxDepth.
  static std::unique_ptr<XmlDocument> Parse(std::string_view text, std::string* error = nullptr);

  const XmlNode& rootElement() const { return root_; }

 private:
  XmlDocument() = default;
  XmlNode root_;
};

}  // namespace platform
