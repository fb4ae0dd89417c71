// XML tree reader over libxml2.
//
// Safety notes:
//   1. Every entity declaration is recorded as an internal entity with empty
//      content, whatever the document declares. A reference therefore adds no
//      text, a chain of references cannot multiply ("billion laughs"), and an
//      external entity's system address is never kept, so never read.
//   2. External subsets and entities are not resolved (no DTD loading, the
//      resolver answers nothing) and XML_PARSE_NONET forbids the network.
//   3. Size is checked before parsing; depth while copying the tree (libxml2
//      itself stops at 256 levels, so the copy's recursion stays shallow).
#include "platform/foundation/xml_tree.h"

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>

#include <mutex>

namespace platform {

const XmlNode* XmlNode::childAtIndex(size_t index) const {
  return index < children_.size() ? &children_[index] : nullptr;
}

void XmlNode::AppendText(std::string* out) const {
  if (kind_ == XmlNodeKind::kText) {
    *out += text_;
  } else if (kind_ == XmlNodeKind::kElement) {
    for (const XmlNode& child : children_) child.AppendText(out);
  }
}

std::string XmlNode::stringValue() const {
  if (kind_ != XmlNodeKind::kElement) return text_;
  std::string out;
  AppendText(&out);
  return out;
}

std::optional<std::string> XmlNode::attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

namespace {

void DeclareWithoutContent(void* ctx, const xmlChar* name, int type, const xmlChar*, const xmlChar*, xmlChar*) {
  const int internal = (type == XML_INTERNAL_PARAMETER_ENTITY || type == XML_EXTERNAL_PARAMETER_ENTITY)
                           ? XML_INTERNAL_PARAMETER_ENTITY
                           : XML_INTERNAL_GENERAL_ENTITY;
  static xmlChar kEmpty[] = "";
  xmlSAX2EntityDecl(ctx, name, internal, nullptr, nullptr, kEmpty);
}

xmlParserInputPtr ResolveNothing(void*, const xmlChar*, const xmlChar*) { return nullptr; }

void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string Str(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

}  // namespace

struct XmlTreeBuilder {
  std::string error;

  // Copies `src` (an element) into `dst`; false when too deep.
  bool CopyElement(const xmlNode* src, XmlNode* dst, int depth) {
    if (depth > XmlDocument::kMaxDepth) {
      error = "document nested deeper than " + std::to_string(XmlDocument::kMaxDepth) + " levels";
      return false;
    }
    dst->kind_ = XmlNodeKind::kElement;
    dst->name_ = Str(src->name);
    for (const xmlAttr* a = src->properties; a; a = a->next) {
      xmlChar* value = xmlNodeListGetString(src->doc, a->children, 1);
      dst->attributes_.emplace_back(Str(a->name), Str(value));
      xmlFree(value);
    }
    std::string pendingText;
    bool hasPendingText = false;
    auto flushText = [&] {
      if (hasPendingText && !IsBlank(pendingText)) {
        XmlNode text;
        text.kind_ = XmlNodeKind::kText;
        text.text_ = std::move(pendingText);
        dst->children_.push_back(std::move(text));
      }
      pendingText.clear();
      hasPendingText = false;
    };
    for (const xmlNode* c = src->children; c; c = c->next) {
      switch (c->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
          pendingText += Str(c->content);
          hasPendingText = true;
          break;
        case XML_ENTITY_REF_NODE:
          break;  // adds no text; the text around it stays one piece
        case XML_ELEMENT_NODE: {
          flushText();
          XmlNode child;
          if (!CopyElement(c, &child, depth + 1)) return false;
          dst->children_.push_back(std::move(child));
          break;
        }
        case XML_COMMENT_NODE:
        case XML_PI_NODE: {
          flushText();
          XmlNode child;
          child.kind_ = c->type == XML_COMMENT_NODE ? XmlNodeKind::kComment : XmlNodeKind::kInstruction;
          if (c->type == XML_PI_NODE) child.name_ = Str(c->name);
          child.text_ = Str(c->content);
          dst->children_.push_back(std::move(child));
          break;
        }
        default:
          break;
      }
    }
    flushText();
    return true;
  }
};

std::unique_ptr<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string reason) -> std::unique_ptr<XmlDocument> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (text.size() > kMaxBytes) return fail("document larger than 1 MiB");

  static std::once_flag initOnce;
  std::call_once(initOnce, [] { xmlInitParser(); });

  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) return fail("out of memory");
  ctxt->sax->entityDecl = DeclareWithoutContent;
  ctxt->sax->resolveEntity = ResolveNothing;
  ctxt->sax->externalSubset = IgnoreExternalSubset;
  const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, nullptr, options);
  std::string reason;
  if (!doc || !ctxt->wellFormed) {
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    reason = e && e->message ? Str(reinterpret_cast<const xmlChar*>(e->message)) : "not well-formed";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    return fail("not well-formed XML: " + reason);
  }
  xmlFreeParserCtxt(ctxt);

  std::unique_ptr<XmlDocument> result(new XmlDocument());
  XmlTreeBuilder builder;
  const xmlNode* root = xmlDocGetRootElement(doc);
  const bool ok = root && builder.CopyElement(root, &result->root_, 1);
  xmlFreeDoc(doc);
  if (!ok) return fail(root ? builder.error : "no root element");
  return result;
}

}  // namespace platform
