/*
 * Turns the open company file into a template or a sample, and switches sales tax on or off in all
 * custom form styles. Both conversions first get the preferences from PreferencesToConvert and do
 * nothing if it gives null. They share ForgetHistory, but only a template also restarts its
 * document numbers.
 */
#include "vxtools/app/company_setup.h"

#include "vxbasekit/ops.h"
#include "vxtools/app/imports/choicebox_storage.h"
#include "vxtools/app/imports/runframe_product.h"
#include "vxtools/app/imports/viewkit_application.h"
#include "vxtools/business/knobset_cached_values.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/imports/form_styles.h"

namespace {

constexpr char kNoDocumentYet[] = "0";

// Null when the file may not be converted.
PrefsTag* PreferencesToConvert() {
  // The mode is asked for only once a file is known to be open.
  if (!VX_VERIFY(SystemIsOpen()) || !VX_VERIFY(!MultiUserMode())) return nullptr;
  PrefsTag* preferences = PrefGetPrefHandle();
  // A missing handle is reported here but still returned as null, which the callers test for.
  VX_VERIFY(preferences);
  return preferences;
}

void ForgetHistory(PrefsTag& preferences) {
  ClearVersionHistory();
  preferences.SetLastBackupTime(0);
  preferences.SetLastRebuildTime(0);
}

void RestartDocumentNumbers() {
  EdListViewIter accounts(GetAccntListPtr());
  CAccnt account;
  for (accounts.First(account); account.IsValid(); accounts.Next(account)) {
    // Accounts already at the start are skipped, which spares a write for each of them.
    if (account.GetLastHandwrittenDocNum() == kNoDocumentYet) continue;
    account.SetLastHandwrittenDocNum(kNoDocumentYet);
    VX_VERIFY(account.WriteToDisk());
  }

  CDynamicPrefs& numbers = *GetPDynPrefs();
  numbers.SetFinanceChargeDocNum(1);
  numbers.SetLastCashSaleDocNum(kNoDocumentYet);
  numbers.SetLastBuildAssemblyDocNum(kNoDocumentYet);
}

}  // namespace

void SetAsTemplateFile() {
  PrefsTag* preferences = PreferencesToConvert();
  if (!preferences) return;
  preferences->SetTemplateFileFirstOpen(true);
  ForgetHistory(*preferences);
  RestartDocumentNumbers();
  BringBackAllOneTimeMessages();
}

void ToggleAsSampleFile(bool quiet) {
  PrefsTag* preferences = PreferencesToConvert();
  if (!preferences) return;

  // The new state is the opposite of the stored one, so calling this twice restores the flag. It
  // does not restore the history or the window positions, which are cleared on the way to a
  // sample.
  const bool becomesSample = !preferences->GetCurrentFileIsSample();
  if (becomesSample) {
    WindowClearWindowPositions();
    ForgetHistory(*preferences);
  }
  preferences->SetCurrentFileIsSample(becomesSample);
  if (!quiet)
    VXInfoMsgO(nullptr, VX_HERE,
               becomesSample ? InfoMessageTexts::kNowASample : InfoMessageTexts::kNoLongerASample,
               /*alsoLog=*/false);
  // Comes after all changes to the preferences, so that one write covers them.
  VX_VERIFY(PrefsWriteAll(kFeatureUpdate));
}

void SetTaxesForCustomizedForms() {
  const bool taxIsOn = PreferencesOrDefaults().GetSalesTaxOn();
  // Turning tax on is done only under the extended tax model; turning it off is done under either.
  if (taxIsOn && !KnobsetCachedValues::UsingExtendedTaxModel()) return;

  EdListViewIter styles(GetCustomStyleListPtr());
  CCustomStyle style;
  for (styles.First(style); style.IsValid(); styles.Next(style)) {
    // The form is owned by this pass of the loop and freed at its end. A style for which none can
    // be made is skipped.
    const OwnedFormStyle form(StyleNew(style.GetStyleView(), &style, kFeatureUpdate));
    if (form) taxIsOn ? form->m_TurnOnSalesTax() : form->m_TurnOffSalesTax();
  }
}
