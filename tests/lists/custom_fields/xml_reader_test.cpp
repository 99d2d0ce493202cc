/*
 * Loads small documents through XMLReader, reads nodes back as 8-bit strings and checks what a
 * failed load or an empty pick list leaves in the caller's variables. One string takes the output
 * of successive calls, so the order of the checks shows which calls write to it and which leave it
 * alone.
 */
#include "vxtools/lists/custom_fields/xml_reader.h"

#include <gmock/gmock.h>

#include "support/recorders.h"
#include "vxtools/lists/custom_fields/custom_field_defs.h"

namespace {

using namespace MSXML2;

TEST(XmlReader, ReadsNamesTextsAndAttributes) {
  std::string text = "untouched";
  IXMLDOMDocument2* document = XMLReader::LoadXML(
      "<r><caf\xE9 k='\x80 &amp; &#x4E2D;'>a<b>b<!-- no --></b><![CDATA[<c>]]></caf\xE9></r>", text);
  ASSERT_TRUE(document) << text;
  IXMLDOMNodeList* list = nullptr;
  IXMLDOMNode* node = nullptr;
  IXMLDOMNamedNodeMap* attributes = nullptr;
  ASSERT_EQ(document->getElementsByTagName(L"caf\xE9", &list), S_OK);
  // The list keeps the document alive from here, and later the node does so without the list.
  document->Release();
  ASSERT_EQ(list->get_item(0, &node), S_OK);
  ASSERT_EQ(node->get_attributes(&attributes), S_OK);
  const Reference<IXMLDOMNamedNodeMap> owner(attributes);
  XMLReader::ReleaseXMLPointers(nullptr, &list);
  EXPECT_EQ(list, nullptr);

  EXPECT_EQ(XMLReader::GetNodeName(nullptr, text), S_OK);
  EXPECT_EQ(XMLReader::GetAttrValue(attributes, "K", text), S_FALSE);
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(XMLReader::GetAttrValue(attributes, "k", text), S_OK);
  // U+4E2D has no place in the 8-bit result and becomes a question mark.
  EXPECT_EQ(text, "\x80 & ?");
  EXPECT_EQ(XMLReader::GetNodeName(node, text), S_OK);
  EXPECT_EQ(text, "caf\xE9");
  EXPECT_EQ(XMLReader::GetNodeValue(node, text), S_OK);
  EXPECT_EQ(text, "ab<c>");
  XMLReader::BSTRToString(nullptr, text);
  EXPECT_EQ(text, "");

  XMLReader::ReleaseXMLPointers(&node, &list);
  EXPECT_EQ(node, nullptr);
}

TEST(XmlReader, SaysWhyADocumentDoesNotLoad) {
  std::string error;
  for (const char* xml : {"", "text", "<a>", "<a></b>", "<a/><b/>", "<a/>tail", "<a b=1/>"}) {
    // Emptied so that the message for the previous text cannot pass for this one.
    error.clear();
    EXPECT_EQ(XMLReader::LoadXML(xml, error), nullptr) << xml;
    EXPECT_THAT(error, testing::MatchesRegex("Load failed because .+"));
  }
  const Support::FailingAllocations noMemory;
  EXPECT_EQ(XMLReader::LoadXML("<a/>", error), nullptr);
  EXPECT_EQ(error, "Instantiate MSXML DOM OBJ failed");
}

TEST(XmlReader, ChoicesAreFoundAtAnyDepthAndAppended) {
  const Support::EventRecorder log;
  std::vector<Util::TString> choices = {"first"};
  CCustomFieldDefs::CopyPickList("", choices);
  // The outer Choice gives "ab", its own text with that of the inner one, which then follows as
  // "b"; names match by case, so choice is passed over.
  CCustomFieldDefs::CopyPickList(
      "<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE x>\n<x>\n "
      "<y><Choice>a<Choice>b</Choice></Choice></y>\n"
      " <choice>no</choice>\n <Choice/>\n</x>\n",
      choices);
  EXPECT_THAT(choices, testing::ElementsAre("first", "ab", "b", ""));
  EXPECT_TRUE(log.events.empty());
}

}  // namespace
