// Rostra's list of the custom styles in which forms are shown and printed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "vxtools/records/imports/list_element.h"

class EdListWriteLockList;

// The kinds of form.
enum StyleView : int32_t {
  kInvoiceStyle = 1,
  kCashSaleStyle = 2,
  kPurchaseOrderStyle = 3,
  kPayStubStyle = 4,
  kBuildAssemblyStyle = 5,
};

// The pictures of a form. File names are relative to the images folder.
struct FormLogoField {
  bool operator==(const FormLogoField&) const = default;

  bool isInUse = false;
  Util::TString fileName;
};

struct FormImageField {
  bool operator==(const FormImageField&) const = default;

  bool isInUse = false;
  std::vector<Util::TString> fileNames;
};

// The titles of the custom fields that a form shows, by their positions in their list.
using FormColumns = std::map<int16_t, Util::TString>;

// What a style puts on its form. A sound one has both picture fields, in use or not.
struct FormLayout {
  bool operator==(const FormLayout&) const = default;

  std::optional<FormLogoField> logo = FormLogoField();
  std::optional<FormImageField> images = FormImageField();
  FormColumns nameColumns;
  FormColumns itemColumns;
  bool showsSalesTax = false;
};

struct CustomStyleType : EdListRecord {
  int32_t styleView = 0;
  bool deleted = false;  // No longer offered, but kept for the transactions that use it.
  FormLayout layout;
};

class VXTOOLS_IMPORT CCustomStyle : public EdListElement<VxEnumerations::kCustomStyleList, CustomStyleType> {
 public:
  using EdListElement::EdListElement;

  int32_t GetStyleView() const { return Record().styleView; }
  bool GetDeleted() const { return Record().deleted; }
};

inline EdListTag* GetCustomStyleListPtr() { return EdListTypeToList(VxEnumerations::kCustomStyleList); }

// The write locks of all the styles, or null and none of them. Releasing null does nothing.
VXTOOLS_IMPORT EdListWriteLockList* LockEntireCustomStyleList();
VXTOOLS_IMPORT void ReleaseEntireCustomStyleList(EdListWriteLockList* locks);
