// Skinpal's form objects, which understand what a custom style puts on a form.
//
// A custom field is named by its list, the names or the items, and its position there. For the names, `view`
// is 1 to 3 for customers, vendors and employees; the items have only one view, whatever is passed.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/export.h"
#include "vxtools/records/imports/custom_styles.h"

// The name type of a form that is made out to nobody.
inline constexpr int32_t kNoNameTypeUsed = 255;

class VXTOOLS_IMPORT CFormStyle {
 public:
  virtual ~CFormStyle();

  int32_t GetStyleView() const { return m_view; }
  // Whom the form is made out to: 0 a customer, 1 a vendor, 2 an employee.
  int32_t m_GetNameTypeUsed() const;

  // Null when the style is damaged.
  const FormLogoField* GetLogoField() const { return m_layout.logo ? &*m_layout.logo : nullptr; }
  const FormImageField* GetImageField() const { return m_layout.images ? &*m_layout.images : nullptr; }

  // Whether the form shows the field.
  bool m_CustomFieldInUse(const EdListTag* list, int16_t index, int16_t view) const;

  // These two change the stored styles of this kind that are called `styleName`, and not this object. Call
  // them in a write bracket, which fails if they do.

  // Retitles the field where it is shown; an empty label takes it off.
  void m_CustomFieldChangeLabel(const EdListTag* list, int16_t index, int16_t view, const char* styleName,
                                const char* label);
  // Takes off the fields that the view had in `previousRows` and has no longer.
  void FixCustomFieldsOnForm(const EdListTag* list, const EdListCustomFieldBlock& previousRows,
                             const char* styleName, int16_t view);

  // Put the tax fields on a sales form and take them off, here and in the stored style that the object was
  // made from. Other kinds of form have none.
  void m_TurnOnSalesTax() { ShowSalesTax(true); }
  void m_TurnOffSalesTax() { ShowSalesTax(false); }

 protected:
  // With a null `style` it is the kind's default: its first style that is not deleted, or else a bare form.
  CFormStyle(int32_t view, const CCustomStyle* style);

 private:
  void ShowSalesTax(bool show);

  int32_t m_view;
  int32_t m_styleRecNum;
  FormLayout m_layout;
};

template <StyleView View>
class FormStyleOf final : public CFormStyle {
 public:
  FormStyleOf(const CCustomStyle* style, FeatureType) : CFormStyle(View, style) {}
};

using InvoiceStyle = FormStyleOf<kInvoiceStyle>;
using CashSaleStyle = FormStyleOf<kCashSaleStyle>;

// Null when `view` is no kind of form.
VXTOOLS_IMPORT CFormStyle* StyleNew(int32_t view, const CCustomStyle* style, FeatureType feature);
VXTOOLS_IMPORT void StyleDelete(CFormStyle* form, int32_t view);

struct FormStyleDeleter {
  void operator()(CFormStyle* form) const { StyleDelete(form, form->GetStyleView()); }
};
using OwnedFormStyle = std::unique_ptr<CFormStyle, FormStyleDeleter>;
