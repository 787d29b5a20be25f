/*
 * Wraps pugixml so that callers handle only small value nodes. Parsing either fills a shared
 * document or leaves an error and no document; every node then carries a share of that document
 * beside a raw pointer into it. A lookup that finds nothing yields an empty node, on which further
 * lookups can be chained without checks.
 */
#include "platform/services/xml_reader.h"

#include <pugixml.hpp>

namespace engine {

// Owns the memory that every XmlNode's raw pointer points into, so it has to outlive them all; the
// shared pointer in each node sees to that.
struct XmlDocumentData {
    pugi::xml_document document;
};

namespace {
// Rebuilds pugixml's handle from the stored pointer; the handle owns nothing, so making one per
// call is cheap.
pugi::xml_node wrap(pugi::xml_node_struct* node) { return pugi::xml_node(node); }
}  // namespace

XmlNode::XmlNode(std::shared_ptr<const XmlDocumentData> document, pugi::xml_node_struct* node)
    : document_(std::move(document)), node_(node) {}

std::string XmlNode::name() const { return node_ ? wrap(node_).name() : ""; }

std::string XmlNode::text() const { return node_ ? wrap(node_).text().get() : ""; }

std::string XmlNode::attribute(const std::string& name) const { return node_ ? wrap(node_).attribute(name.c_str()).value() : ""; }

// Tests for presence, not content: an attribute written as a="" counts as there, though
// attribute() returns an empty string for it as well as for a missing one.
bool XmlNode::hasAttribute(const std::string& name) const { return node_ && wrap(node_).attribute(name.c_str()); }

XmlNode XmlNode::child(const std::string& name) const {
    if (!node_ || name.empty()) return {};
    pugi::xml_node found = wrap(node_).child(name.c_str());
    // Catches both a missing child, whose type is null, and a match that is not an element.
    if (found.type() != pugi::node_element) return {};
    return XmlNode(document_, found.internal_object());
}

std::vector<XmlNode> XmlNode::children(const std::string& name) const {
    std::vector<XmlNode> found;
    if (!node_) return found;
    for (pugi::xml_node child : wrap(node_).children()) {
        // Text, such as the content between tags, is also a child in pugixml and is passed over
        // here.
        if (child.type() != pugi::node_element) continue;
        if (!name.empty() && name != child.name()) continue;
        found.push_back(XmlNode(document_, child.internal_object()));
    }
    return found;
}

// Walks one step at a time: "/feed/title" restarts at the document, takes child "feed", then its
// child "title". A step without a match empties `current` and ends the loop. An empty path returns
// this node itself.
XmlNode XmlNode::selectSingleNode(const std::string& path) const {
    if (!node_) return {};
    XmlNode current = *this;
    std::size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        current = XmlNode(document_, wrap(node_).root().internal_object());
        start = 1;
    }
    while (start <= path.size() && !current.empty()) {
        std::size_t slash = path.find('/', start);
        std::size_t end = slash == std::string::npos ? path.size() : slash;
        // Empty steps ("a//b", a trailing '/') are skipped rather than treated as wildcards.
        if (end > start) current = current.child(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return current;
}

XmlDocument XmlDocument::parse(const std::string& text) {
    auto data = std::make_shared<XmlDocumentData>();
    // load_buffer works on its own copy, so `text` need not outlive the call.
    pugi::xml_parse_result result =
        data->document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    XmlDocument doc;
    // Text without any element fails here too, which leaves only surplus top elements to look for
    // below.
    if (!result) {
        doc.error_ = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return doc;
    }
    // pugixml accepts fragments; a document has exactly one top element.
    int topElements = 0;
    for (pugi::xml_node top : data->document.children()) {
        // The count rises only for elements, since the type test comes first; the first one passes
        // and the second ends the parse with an error.
        if (top.type() != pugi::node_element || ++topElements == 1) continue;
        doc.error_ = "More than one top element at offset " + std::to_string(top.offset_debug());
        return doc;
    }
    // Set only on success, so after a failure node() and root() find no data and return empty
    // nodes.
    doc.data_ = std::move(data);
    return doc;
}

XmlNode XmlDocument::node() const {
    if (!data_) return {};
    return XmlNode(data_, data_->document.internal_object());
}

XmlNode XmlDocument::root() const {
    if (!data_) return {};
    return XmlNode(data_, data_->document.document_element().internal_object());
}

}  // namespace engine
