// The pictures on the company's custom form styles, as Rostra lists the styles and Skinpal reads them. File
// names are relative to the images folder.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

struct FormLogoField {
  bool isInUse = false;
  Util::TString fileName;
};

struct FormImageField {
  bool isInUse = false;
  std::vector<Util::TString> fileNames;
};

// A sound style has both fields, in use or not.
struct FormStylePictures {
  std::optional<FormLogoField> logo = FormLogoField();
  std::optional<FormImageField> images = FormImageField();
};

// The styles are numbered from 0 in the order of their list, the hidden ones included.
VXTOOLS_IMPORT int32_t GetCustomStyleCount();

// Nothing when no form can be made of the style.
VXTOOLS_IMPORT std::optional<FormStylePictures> ReadCustomStylePictures(int32_t index);
