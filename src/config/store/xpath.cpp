#include "config/store/xpath.h"

#include <fmt/core.h>

#include <algorithm>

#include "vxbasekit/tstring.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/text.h"

namespace {

bool StartsName(char c) {
  constexpr std::string_view kLettersWithoutCase = "\x83\xDF";
  return Platform::ToUpper(c) != Platform::ToLower(c) || c == '_' ||
         kLettersWithoutCase.find(c) != std::string_view::npos;
}

bool ContinuesName(char c) {
  constexpr char kMiddleDot = '\xB7';
  return StartsName(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == kMiddleDot;
}

// The length, with both quotes, of the quoted text that `text` starts with; 0 when it starts with none.
size_t QuotedLength(std::string_view text) {
  if (!text.starts_with('"') && !text.starts_with('\'')) return 0;
  const size_t close = text.find(text.front(), 1);
  return close == text.npos ? 0 : close + 1;
}

std::string_view Take(std::string_view& text, size_t count) {
  const std::string_view taken = text.substr(0, count);
  text.remove_prefix(taken.size());
  return taken;
}

}  // namespace

size_t XmlNameLength(std::string_view text) {
  if (text.empty() || !StartsName(text.front())) return 0;
  return static_cast<size_t>(std::ranges::find_if_not(text, ContinuesName) - text.begin());
}

std::string XPathLiteral(std::string_view text) {
  if (text.find('"') == text.npos) return fmt::format("\"{}\"", text);
  // XPath has no escapes: each double quote becomes a piece of its own, in single quotes.
  std::string pieces;
  for (const char c : text) pieces += c == '"' ? R"(",'"',")" : std::string(1, c);
  return fmt::format("concat(\"{}\")", pieces);
}

std::optional<XmlNamespaces> ParseNamespaceDeclarations(std::string_view declarations) {
  constexpr std::string_view kOpening = "xmlns:";
  XmlNamespaces namespaces;
  for (auto rest = Util::Trimmed(declarations); !rest.empty(); rest = Util::Trimmed(rest)) {
    if (Take(rest, kOpening.size()) != kOpening) return std::nullopt;
    const std::string_view prefix = Take(rest, XmlNameLength(rest));
    if (prefix.empty() || Take(rest, 1) != "=") return std::nullopt;
    const std::string_view quoted = Take(rest, QuotedLength(rest));
    if (quoted.empty()) return std::nullopt;
    namespaces[std::string(prefix)] = quoted.substr(1, quoted.size() - 2);
  }
  return namespaces;
}

std::optional<std::string> ResolvePrefixes(std::string_view xpath, const XmlNamespaces& namespaces) {
  std::string resolved;
  while (!xpath.empty()) {
    const size_t nameLength = XmlNameLength(xpath);
    const std::string_view token = Take(xpath, std::max({nameLength, QuotedLength(xpath), size_t{1}}));
    const bool isPrefix = nameLength != 0 && xpath.starts_with(':') && !xpath.starts_with("::");
    if (!isPrefix) {
      resolved += token;
      continue;
    }
    const auto found = namespaces.find(token);
    Take(xpath, 1);
    const std::string_view local = Take(xpath, xpath.starts_with('*') ? 1 : XmlNameLength(xpath));
    if (found == namespaces.end() || local.empty()) return std::nullopt;
    resolved += fmt::format("*[namespace-uri()={}]", XPathLiteral(found->second));
    if (local != "*") resolved += fmt::format("[local-name()={}]", XPathLiteral(local));
  }
  return resolved;
}
