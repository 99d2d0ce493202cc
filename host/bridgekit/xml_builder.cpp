/*
 * Builds a document by appending to one byte string, which starts with the XML declaration.
 * Nothing tracks open elements, so callers must close them in reverse order. Names go in as they
 * are; only text is escaped.
 */
#include "vxtools/lists/imports/bridgekit.h"

namespace {

void AppendEscaped(std::string& xml, char c) {
  switch (c) {
    case '&': xml += "&amp;"; break;
    case '<': xml += "&lt;"; break;
    case '>': xml += "&gt;"; break;
    default:
      // A parser would turn a bare carriage return into a line feed.
      if (static_cast<unsigned char>(c) < ' ') {
        // A carriage return becomes `&#13;`. Bytes from 0x80 up are not escaped.
        xml += "&#" + std::to_string(c) + ';';
      } else {
        xml += c;
      }
  }
}

}  // namespace

CVXXMLBuilder::CVXXMLBuilder() { m_bytes = R"(<?xml version="1.0" encoding="windows-1252"?>)"; }

void CVXXMLBuilder::AddAggregate(std::string_view name) { m_bytes.append("<").append(name).append(">"); }

void CVXXMLBuilder::EndAggregate(std::string_view name) { m_bytes.append("</").append(name).append(">"); }

void CVXXMLBuilder::AddStringElement(std::string_view name, std::string_view text) {
  AddAggregate(name);
  for (const char c : text) AppendEscaped(m_bytes, c);
  EndAggregate(name);
}
