/*
 * Tells which custom fields a form shows and carries changes of those fields into the stored
 * styles. A form holds its own copy of a layout, taken when it is constructed. Changes to columns
 * go straight to the stored styles of the form's view that bear the given name, and leave that
 * copy alone. ShowSalesTax changes the copy first and then the stored style, if there is one.
 */
#include "vxtools/records/imports/form_styles.h"

#include <algorithm>

#include "vxbasekit/ops.h"
#include "vxhost/company_file.h"
#include "vxhost/lists.h"
#include "vxtools/records/imports/names.h"

using namespace VxEnumerations;

namespace {

bool IsItemList(const EdListTag* list) { return list->type == kItemList; }

auto& ColumnsOf(auto& layout, const EdListTag* list) {
  return IsItemList(list) ? layout.itemColumns : layout.nameColumns;
}

bool ServesView(const CFormStyle& form, const EdListTag* list, int16_t view) {
  // For names, a view is numbered one above the name type it shows, so a form serves just the view
  // of its own type. For items the view does not matter.
  return IsItemList(list) || view == form.m_GetNameTypeUsed() + 1;
}

// The default is the first style of this view, in list order, that is not deleted.
FormLayout DefaultLayout(int32_t view) {
  EdListViewIter styles(GetCustomStyleListPtr());
  CCustomStyle style;
  styles.First(style);
  while (style.IsValid() && (style.GetStyleView() != view || style.GetDeleted())) styles.Next(style);
  return style.Record().layout;
}

// Writes only the styles that `change` leaves different.
template <class Change>
void ChangeStoredColumns(int32_t view, std::string_view styleName, const EdListTag* list, Change change) {
  EdListViewIter styles(GetCustomStyleListPtr());
  CCustomStyle style;
  for (styles.First(style); style.IsValid(); styles.Next(style)) {
    if (style.GetStyleView() != view || style.GetName() != styleName) continue;
    FormColumns columns = ColumnsOf(style.Record().layout, list);
    change(columns);
    if (columns == ColumnsOf(style.Record().layout, list)) continue;

    ColumnsOf(style.Edit().layout, list) = std::move(columns);
    // The first failed write ends the walk. Nothing is returned to the caller; the failure is put
    // on the open transaction.
    if (!style.WriteToDisk()) return Host::FailOpenTransaction(kDBFailed);
  }
}

}  // namespace

CFormStyle::CFormStyle(int32_t view, const CCustomStyle* style)
    : m_view(view),
      m_styleRecNum(style ? style->GetRecNum() : 0),
      m_layout(style ? style->Record().layout : DefaultLayout(view)) {}

CFormStyle::~CFormStyle() = default;

int32_t CFormStyle::m_GetNameTypeUsed() const {
  switch (m_view) {
    case kInvoiceStyle:
    case kCashSaleStyle: return kCustomerName;
    case kPurchaseOrderStyle: return kVendorName;
    case kPayStubStyle: return kEmployeeName;
    default: return kNoNameTypeUsed;
  }
}

bool CFormStyle::m_CustomFieldInUse(const EdListTag* list, int16_t index, int16_t view) const {
  return ServesView(*this, list, view) && ColumnsOf(m_layout, list).contains(index);
}

void CFormStyle::m_CustomFieldChangeLabel(const EdListTag* list, int16_t index, int16_t view,
                                          const char* styleName, const char* label) {
  if (!ServesView(*this, list, view)) return;
  ChangeStoredColumns(m_view, styleName, list, [&](FormColumns& columns) {
    // An empty label takes the column away. The check that follows keeps operator[] from adding a
    // column that the form does not show.
    if (*label == '\0') columns.erase(index);
    if (columns.contains(index)) columns[index] = label;
  });
}

void CFormStyle::FixCustomFieldsOnForm(const EdListTag* list, const EdListCustomFieldBlock& previousRows,
                                       const char* styleName, int16_t view) {
  if (!list->customFields || !ServesView(*this, list, view)) return;
  const int row = IsItemList(list) ? kWholeList : view;
  ChangeStoredColumns(m_view, styleName, list, [&](FormColumns& columns) {
    for (const int16_t index : previousRows.Shown(row)) {
      // Drops what was shown before and no longer is: with 1, 2 and 4 before and 1 and 4 now,
      // column 2 goes. Newly shown fields are not added.
      if (std::ranges::count(list->customFields->Shown(row), index) == 0) columns.erase(index);
    }
  });
}

void CFormStyle::ShowSalesTax(bool show) {
  if (m_GetNameTypeUsed() != kCustomerName || m_layout.showsSalesTax == show) return;
  m_layout.showsSalesTax = show;
  // Record number 0 marks a form made without a style, so there is nothing stored to change.
  if (m_styleRecNum == 0) return;
  const bool isStored = Host::ChangeElement(
      CCustomStyle(m_styleRecNum), [&](CustomStyleType& style) { style.layout.showsSalesTax = show; });
  VX_VERIFY(isStored);
}

// The caller owns the form and hands it to StyleDelete. A view without a form class gives null.
CFormStyle* StyleNew(int32_t view, const CCustomStyle* style, FeatureType feature) {
  switch (view) {
    case kInvoiceStyle: return new InvoiceStyle(style, feature);
    case kCashSaleStyle: return new CashSaleStyle(style, feature);
    case kPurchaseOrderStyle: return new FormStyleOf<kPurchaseOrderStyle>(style, feature);
    case kPayStubStyle: return new FormStyleOf<kPayStubStyle>(style, feature);
    case kBuildAssemblyStyle: return new FormStyleOf<kBuildAssemblyStyle>(style, feature);
    default: return nullptr;
  }
}

void StyleDelete(CFormStyle* form, int32_t) { delete form; }
