// The income-tax module: it owns the table of tax lines (tax_id_list.h), keeps it in step with the accounts,
// shows the tax commands in the menus, and switches a company to another form. For the user-interface thread.
#pragma once

#include <cstdint>

#include "vxtools/core/notification.h"
#include "vxtools/export.h"

class TaxIDList;

namespace VxEnumerations {
enum AccntTypeType : int32_t;
}

// The host starts the module once, at start-up. The answer is whether the table exists; it is read later, at
// its first use.
VXTOOLS_API bool IncomeTaxInitMod();
VXTOOLS_API void IncomeTaxTermMod();

// The one table. Null while the module is not running.
VXTOOLS_API TaxIDList* GetTaxIDPtr();

// As the preferred form, this turns income-tax lines off.
inline constexpr int16_t kNoIncomeTaxForm = 9990;

// Whether the company is in the home country and has not turned them off.
VXTOOLS_API bool IsIncomeTaxOn();

// The line on which a form reports accounts of a type. Three forms have such lines, for the assets and
// liabilities. Otherwise the answer is false and `line` stays as it is.
VXTOOLS_API bool GetDefaultTaxLineAssignment(int16_t form, VxEnumerations::AccntTypeType type, int16_t& line);

// Gives every account its default line on `form`, or no line, in one transaction, and loads the form. Storing
// it in the preferences is left to the caller. In multi-user mode it fails a check and does nothing.
VXTOOLS_API void SetUpIncomeTaxForm(int16_t form);

// The table's lines or an account's tax line may have changed.
struct CNotifyDataTaxLineTableChanged : Notification<CNotifyDataTaxLineTableChanged> {};

// The company has switched to another form.
struct CNotifyTaxFormChanged : Notification<CNotifyTaxFormChanged> {};
