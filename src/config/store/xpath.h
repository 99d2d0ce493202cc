// The text of XPath expressions.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

using XmlNamespaces = std::map<std::string, std::string, std::less<>>;  // By prefix.

// The length of the name, without a colon, that `text` starts with.
size_t XmlNameLength(std::string_view text);

// An expression whose value is `text`, whatever quotes that holds.
std::string XPathLiteral(std::string_view text);

std::optional<XmlNamespaces> ParseNamespaceDeclarations(std::string_view declarations);

// The parser compares prefixes as they are spelled, so each prefixed name is turned into a test of its
// namespace. None when a prefix is not declared.
std::optional<std::string> ResolvePrefixes(std::string_view xpath, const XmlNamespaces& namespaces);
