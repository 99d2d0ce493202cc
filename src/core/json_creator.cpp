#include "vxtools/core/json_creator.h"

#include <string>

#include "vxtools/core/text.h"

using Util::TString;

namespace {

void AppendEscaped(std::string& json, char c) {
  switch (c) {
    case '"': json += "\\\""; break;
    case '\\': json += "\\\\"; break;
    case '/': json += "\\/"; break;
    case '\r': json += "\\r"; break;
    case '\n': json += "\\n"; break;
    case '\t': json += "\\t"; break;
    default:
      if (static_cast<unsigned char>(c) < ' ') {
        json += Util::Format("\\u%04X", c).View();
      } else {
        json += c;
      }
  }
}

}  // namespace

TString JSONCreator::JSONHelperSanitizeString(const TString& text) {
  std::string json = "\"";
  for (const char c : text.View()) AppendEscaped(json, c);
  return std::move(json += '"');
}

TString JSONCreator::JSONHelperSanitizeName(const TString& name) {
  std::string plain;
  size_t gapLength = 0;
  for (const char c : name.View()) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
      plain += c;
      gapLength = 0;
    } else if (++gapLength % 2 == 1) {
      plain += '_';
    }
  }
  const std::string_view trimmed = Util::Trimmed(plain, "_");
  return JSONHelperSanitizeString(trimmed.empty() ? "Value" : trimmed);
}

TString JSONCreator::JSONNameValuePair(const TString& name, const TString& value, bool quoteValue) {
  return JSONHelperSanitizeString(name) + ":" + (quoteValue ? JSONHelperSanitizeString(value) : value);
}

TString JSONCreator::JSONNameArrayValuePair(const TString& name, const TString& arrayBody) {
  return JSONHelperSanitizeString(name) + ":[" + arrayBody + "]";
}

TString JSONCreator::JSONHelperEmitNameValueArray(const TString& name, const std::vector<TString>& pairs) {
  if (pairs.empty()) return {};
  std::string json(name.View());
  json += name.IsEmpty() ? "{" : ":{";
  for (const TString& pair : pairs) json.append(pair.View()).push_back(',');
  json.back() = '}';
  return json;
}
