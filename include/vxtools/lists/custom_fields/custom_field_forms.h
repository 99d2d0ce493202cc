// Custom fields on the application's forms of names and items, and on new transaction lines.
//
// `list` is the name list or the item list. `view` is 0 for items; for names it is 1 to 3 for customers,
// vendors and employees, or 0 for any of them.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

class CAbstractEdListElement;
class CItem;
class TargType;
struct EdListTag;
struct FormWinTag;

// A form has a label and a value object for each position of its list, numbered up from these.
inline constexpr int16_t kFirstCustomLabelObject = 14601;
inline constexpr int16_t kFirstCustomValueObject = 14681;
// What a name form shows instead when its fields are too many.
inline constexpr int16_t kMoreCustomFieldsObject = 14717;
inline constexpr int kMostCustomFieldsOnNameForm = 7;

// Shows the fields that the view uses in rows without gaps, from where the first field's objects stand, and
// hides the others. They are on tab `tab` of the object `tabSetId`, or for 0 on the form itself. A name form
// with too many fields must have a tab set.
VXTOOLS_API void CustomFieldsShowLabels(EdListTag* list, int16_t view, int16_t tabSetId, int16_t tab,
                                        FormWinTag* form);

// Writes the labels of the fields that the view uses, in capitals and with no-break spaces, and disables the
// fields if the element may not be edited. The element loses the values of fields that no longer exist.
VXTOOLS_API void CustomFieldsSetLabels(EdListTag* list, int16_t view, FormWinTag* form,
                                       CAbstractEdListElement* element);

inline constexpr int16_t kInvoiceFormType = 600;
inline constexpr int16_t kCashSaleFormType = 700;

// Copies the values that the form type's style shows from the item to the line. Other form types have none.
VXTOOLS_API void CustomFieldsAddDefaultsToTarget(TargType* target, const CItem& item, int16_t formType);
