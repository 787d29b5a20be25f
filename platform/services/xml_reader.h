#pragma once
// Read-only XML documents (the promotion feed). A node keeps its document alive, so nodes may
// be kept after the XmlDocument they came from is gone. Entities and DOCTYPEs are never expanded.

#include <memory>
#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace engine {

struct XmlDocumentData;

class XmlNode {
public:
    // An empty node: every lookup on it gives empty nodes and empty strings.
    XmlNode() = default;

    bool empty() const { return node_ == nullptr; }
    std::string name() const;
    // The node's first text (or CDATA) child; empty when it has none.
    std::string text() const;
    std::string attribute(const std::string& name) const;
    bool hasAttribute(const std::string& name) const;

    // First child element with this name; an empty node if none.
    XmlNode child(const std::string& name) const;
    // Child elements with this name, in document order; every child element when `name` is empty.
    std::vector<XmlNode> children(const std::string& name = {}) const;
    // Follows element names separated by '/', e.g. "feed/promotion/title", taking the first
    // match at each step. Relative to this node; a leading '/' starts at the document.
    XmlNode selectSingleNode(const std::string& path) const;

private:
    friend class XmlDocument;
    XmlNode(std::shared_ptr<const XmlDocumentData> document, pugi::xml_node_struct* node);

    std::shared_ptr<const XmlDocumentData> document_;
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    // Never throws; a document that does not parse has ok() false and a message in error().
    static XmlDocument parse(const std::string& text);

    bool ok() const { return error_.empty(); }
    // The parser's description and the byte offset where it stopped, e.g.
    // "Start-end tags mismatch at offset 42".
    const std::string& error() const { return error_; }

    // The top element; empty when the document did not parse.
    XmlNode root() const;
    // The document node itself: child("feed") is the top element when it is named "feed".
    XmlNode node() const;
    XmlNode child(const std::string& name) const { return node().child(name); }
    XmlNode selectSingleNode(const std::string& path) const { return node().selectSingleNode(path); }

private:
    std::shared_ptr<const XmlDocumentData> data_;
    std::string error_;
};

}  // namespace engine
