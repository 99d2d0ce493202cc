/*
 * Keeps two income-tax commands in step with whether income tax is on. In the main menu they are
 * inserted when it is built and removed when the company file closes; in the account list's menu
 * they are added or removed at each state update.
 */
#include "business/income_tax/tax_menus.h"

#include <new>
#include <utility>

#include "vxtools/business/imports/namebase_menus.h"
#include "vxtools/business/income_tax/income_tax.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/memory_guards.h"

namespace {

constexpr int32_t kPrecedingCommand = 493;
constexpr int32_t kFirstTaxCommand = 517;
constexpr int32_t kSecondTaxCommand = 519;

// Where the two are described: in entries of the main module, and in a menu of Viewkit's.
constexpr int32_t kTaxMenuEntries[] = {208, 209};
constexpr int32_t kTaxMenuResource = 2002;
constexpr size_t kMenuTextSize = 80;

constexpr uint16_t kListReportsMenu = 102;

// Remembers what was really inserted, as the tax setting may have changed by the time the file
// closes.
constinit bool menusAdded = false;

class TaxEdListMenuStateMgr final : public EdListMenuStateMgr {
 public:
  void UpdateMenuState(uint16_t menuId, MenuInfo* menu) override {
    if (menuId != kListReportsMenu || !menu || GetCurrentListType() != VxEnumerations::kAccountList) return;
    // The two commands come and go together, so the second one's presence stands for both, and
    // repeated updates insert no duplicates.
    if (IsIncomeTaxOn() == menu->HasItem(kSecondTaxCommand)) return;

    if (IsIncomeTaxOn()) {
      CopyCommand(kFirstTaxCommand, *menu, kPrecedingCommand);
      // Placed after the first command, which must therefore be in the menu already: the order
      // becomes 493, 517, 519, separator.
      CopyCommand(kSecondTaxCommand, *menu, kFirstTaxCommand);
      menu->InsertMenuSeparator(kSecondTaxCommand, kMenuAfter);
    } else {
      menu->RemoveMenuItem(kSecondTaxCommand);
      menu->RemoveMenuItem(kFirstTaxCommand);
    }
  }

 private:
  void CopyCommand(int32_t command, MenuInfo& menu, int32_t after) const {
    char text[kMenuTextSize];
    m_commands.GetMenuItemInfoA(command, text, sizeof text);
    menu.InsertMenuItemA(after, command, text, kMenuAfter);
  }

  MenuInfo m_commands{GetUIInstance(), kTaxMenuResource};
};

}  // namespace

void TaxIDAddMenusHandler::OnNotify(const CNotifyDataMenus* menus) {
  if (menus->event != CNotifyDataMenus::kBuilt || !IsIncomeTaxOn()) return;
  for (const int32_t entry : kTaxMenuEntries)
    MenuInsertItem(GetVXWinInstance(), entry, kPrecedingCommand, kMenuAfter);
  menusAdded = true;
}

void CIncomeTaxSysClosedHandler::OnNotify(const CNotifyDataSystemClosed*) {
  // Clears the flag while reading it, so a second closing notice without a new menu build removes
  // nothing.
  if (!std::exchange(menusAdded, false)) return;
  MenuRemoveItem(kFirstTaxCommand);
  MenuRemoveItem(kSecondTaxCommand);
}

void AddTaxMenuStateManager() {
  // Namebase owns it from its construction on.
  if (!new (std::nothrow) TaxEdListMenuStateMgr) MemFailAbort();
}
