/*
 * Parses small documents and checks navigation by child name and by path, what absent nodes
 * answer, and how malformed input is reported. Nodes are handles into a parsed document: they can
 * be copied, may be empty, and remain usable after the document object is gone. Lookups never need
 * a check between steps, since an empty node answers every further question with another empty
 * result.
 */
#include "platform/services/xml_reader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The three promotions differ on purpose: only the first has a url, the second wraps its title in
// CDATA, and the third has no title.
const char* kFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<feed version="2">
  <!-- comments and text between elements are not children -->
  <section name="promotions">
    <promotion id="a" url="https://example.com/a"><title>First</title></promotion>
    text
    <promotion id="b"><title><![CDATA[Second & more]]></title></promotion>
    <other/>
    <promotion id="c"/>
  </section>
</feed>)";

TEST(XmlReader, WalksElementsAttributesAndText) {
    XmlDocument doc = XmlDocument::parse(kFeed);
    ASSERT_TRUE(doc.ok()) << doc.error();
    XmlNode feed = doc.root();
    EXPECT_EQ(feed.name(), "feed");
    EXPECT_EQ(doc.child("feed").attribute("version"), "2");

    XmlNode section = doc.selectSingleNode("feed/section");
    EXPECT_EQ(section.attribute("name"), "promotions");
    EXPECT_EQ(feed.selectSingleNode("section").attribute("name"), "promotions");
    // A leading slash starts from the document's root even when asked of an inner node, and the
    // first of several matches is returned.
    EXPECT_EQ(feed.selectSingleNode("/feed/section/promotion/title").text(), "First");

    std::vector<XmlNode> promotions = section.children("promotion");
    ASSERT_EQ(promotions.size(), 3u);
    EXPECT_EQ(promotions[1].attribute("id"), "b");
    EXPECT_EQ(promotions[1].child("title").text(), "Second & more");
    EXPECT_TRUE(promotions[0].hasAttribute("url"));
    EXPECT_FALSE(promotions[1].hasAttribute("url"));
    EXPECT_EQ(promotions[1].attribute("url"), "");
    EXPECT_EQ(section.children().size(), 4u) << "every child element, none of the text or comments";
}

TEST(XmlReader, MissingNodesAreEmptyAllTheWayDown) {
    XmlDocument doc = XmlDocument::parse(kFeed);
    // Four ways to miss: a path that breaks halfway, a name that is not the top element, a
    // default-constructed node, and an empty name.
    for (XmlNode missing : {doc.selectSingleNode("feed/nothing/title"), doc.child("section"), XmlNode{}, doc.root().child("")}) {
        EXPECT_TRUE(missing.empty());
        EXPECT_TRUE(missing.child("title").empty());
        EXPECT_TRUE(missing.selectSingleNode("a/b").empty());
        EXPECT_TRUE(missing.children().empty());
        EXPECT_EQ(missing.name(), "");
        EXPECT_EQ(missing.text(), "");
        EXPECT_EQ(missing.attribute("id"), "");
        EXPECT_FALSE(missing.hasAttribute("id"));
    }
}

TEST(XmlReader, NodesKeepTheirDocumentAlive) {
    XmlNode title;
    {
        XmlDocument doc = XmlDocument::parse(kFeed);
        // Copied out before the document is destroyed at the end of this scope.
        title = doc.selectSingleNode("feed/section/promotion/title");
    }
    EXPECT_EQ(title.text(), "First");
}

TEST(XmlReader, ReportsDocumentsThatAreNotWellFormed) {
    const std::vector<std::string> bad = {
        "",
        "not xml at all",
        R"({"feed": []})",
        "<feed><section></feed>",
        "<feed><section>",  // cut off mid-download
        "<feed version='2></feed>",
        "<feed></feed><feed></feed>",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        XmlDocument doc = XmlDocument::parse(text);
        EXPECT_FALSE(doc.ok());
        // The message must say where parsing stopped, even for empty input.
        EXPECT_NE(doc.error().find(" at offset "), std::string::npos) << doc.error();
        EXPECT_TRUE(doc.root().empty());
        EXPECT_TRUE(doc.child("feed").empty());
    }
}

TEST(XmlReader, LeavesDeclaredEntitiesUnexpanded) {
    XmlDocument doc = XmlDocument::parse(R"(<!DOCTYPE feed [<!ENTITY big "0123456789">]><feed>&big;</feed>)");
    ASSERT_TRUE(doc.ok()) << doc.error();
    // The reference stays as the five characters written, not the ten digits it was declared to
    // mean.
    EXPECT_EQ(doc.root().text(), "&big;");
}

}  // namespace
}  // namespace engine
