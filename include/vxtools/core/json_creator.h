// Small JSON texts, put together from pieces. The result is Windows-1252, like all text here: convert it
// before it leaves the application.
//
//   JSONHelperEmitNameValueArray("", {JSONNameValuePair("name", "A/R", true),
//                                     JSONNameArrayValuePair("aged", "30,60")})
//
// gives {"name":"A\/R","aged":[30,60]}.
#pragma once

#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

class VXTOOLS_API JSONCreator {
 public:
  // In quotes, with quotes, backslashes, slashes and control characters escaped.
  static Util::TString JSONHelperSanitizeString(const Util::TString& text);

  // In quotes, with '_' for all but ASCII letters and digits. Runs of '_' are halved, rounding up, and
  // dropped at both ends. If nothing is left, the name is "Value".
  static Util::TString JSONHelperSanitizeName(const Util::TString& name);

  // "name":value and "name":[arrayBody]. What is not quoted here must be JSON already.
  static Util::TString JSONNameValuePair(const Util::TString& name, const Util::TString& value,
                                         bool quoteValue);
  static Util::TString JSONNameArrayValuePair(const Util::TString& name, const Util::TString& arrayBody);

  // name:{pair,pair}, where `name` is in its quotes already, or the bare object for an empty one. Without
  // pairs the answer is empty.
  static Util::TString JSONHelperEmitNameValueArray(const Util::TString& name,
                                                    const std::vector<Util::TString>& pairs);
};
