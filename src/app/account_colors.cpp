/*
 * Gives the color that belongs to an account type, recognizes colors that such accounts had
 * formerly, and lets the user choose a new one for a single account. ColorsOf is the common source
 * for the first two. A change runs under the account's write lock: the lock is taken, the dialog
 * shown, the choice written and announced, and the lock released. If the lock is refused, a
 * message is posted to the list instead.
 */
#include "vxtools/app/account_colors.h"

#include <algorithm>
#include <span>

#include "vxbasekit/ops.h"
#include "vxtools/app/imports/panelkit_list_messages.h"
#include "vxtools/drawing/color_dialog.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/locks/lock_holders.h"

using namespace VxEnumerations;

namespace {

// Level 239 is still tested for old colors, level 240 no longer.
constexpr uint32_t kFirstLevelWithoutOldColors = 240;

constexpr GlueColorTag kBlack = {};
constexpr GlueColorTag kSilver = {0xC0C0, 0xC0C0, 0xC0C0};

constexpr GlueColorTag kOldBank[] = {
    {0xD6D6, 0xF5F5, 0xEBEB}, {0xA6A6, 0xCACA, 0xF0F0}, {0xFFFF, 0xFFFF, 0xC000}, {0xFFFF, 0xFFFF, 0xC0C0}};
constexpr GlueColorTag kOldReceivable[] = {{0x5C5C, 0x9B9B, 0x8686}, {0x0000, 0xFFFF, 0x8000}};
constexpr GlueColorTag kOldAsset[] = {{0x8F8F, 0xBCBC, 0xADAD}, kAccountGray, kSilver};
constexpr GlueColorTag kOldPayable[] = {
    {0xDEDE, 0xDEDE, 0xEFEF}, {0xECEC, 0xD2D2, 0xE6E6}, {0xC0C0, 0xFFFF, 0xFFFF}, {0xC000, 0xFFFF, 0xFFFF}};
constexpr GlueColorTag kOldCreditCard[] = {{0x7777, 0xBBBB, 0xFFFF}, {0xFFFF, 0x0000, 0xFFFF}};
constexpr GlueColorTag kOldLiability[] = {{0xFEFE, 0xCDCD, 0xB5B5}, kAccountGray, kSilver};
constexpr GlueColorTag kOldEquity[] = {{0xF9F9, 0xE9E9, 0xC6C6}, kAccountGray, kSilver};
constexpr GlueColorTag kOldOther[] = {kAccountGray};

// `former` only refers to the constant arrays above, so copying this is cheap and nothing has to
// be freed.
struct TypeColors {
  ColorId current;
  std::span<const GlueColorTag> former;
};

TypeColors ColorsOf(AccntTypeType type) {
  switch (type) {
    case kBankAccount: return {CMGR_ACCNT_CHECKING, kOldBank};
    case kReceivableAccount: return {CMGR_ACCNT_RECEIVABLE, kOldReceivable};
    case kOtherCurrentAssetAccount:
    case kFixedAssetAccount:
    case kOtherAssetAccount: return {CMGR_ACCNT_ASSETS, kOldAsset};
    case kPayableAccount: return {CMGR_ACCNT_PAYABLE, kOldPayable};
    case kCreditCardAccount: return {CMGR_ACCNT_CREDITCARD, kOldCreditCard};
    case kOtherCurrentLiabilityAccount:
    case kLongTermLiabilityAccount: return {CMGR_ACCNT_LIABILITY, kOldLiability};
    case kEquityAccount: return {CMGR_ACCNT_EQUITY, kOldEquity};
    // Types not named above have no color id, so AccntTypeGetColor leaves them gray, and gray is
    // also the one former color listed for them.
    default: return {kColorNone, kOldOther};
  }
}

// The caller must hold the write lock. Cancelling the dialog leaves the account untouched.
void ChooseAndStoreColor(HWND owner, CAccnt& account) {
  const GlueColorTag before = account.GetColor();
  GlueColorTag chosen = before;
  if (!ChooseVeskColor(owner, &chosen)) return;

  account.SetColor(chosen);
  // Others are notified only once the color is written. If the write fails, the earlier color is
  // put back, so the object does not go on showing a color that was not saved.
  if (account.WriteToDisk(kWriteAndAnnounce)) {
    CNotifyDataAccntColorChanged(&account).NotifyAll();
  } else {
    account.SetColor(before);
  }
}

// The message queue owns what is made here.
void PostRefusal(const LockReturnInfoType& refusal, EdListTag* list, FormWinTag* form) {
  // Picks the message by the reason for the refusal; any status without a case of its own becomes
  // the general error.
  switch (refusal.lockStatus) {
    case CHANGED: new DelayedEdListItemChangedMsg(form, list); break;
    case IN_USE: {
      Util::TString holder;
      WhoHasTheLock(refusal, holder);
      new DelayedEdListInUseMsg(holder, list, nullptr);
      break;
    }
    case RECORD_GONE: new DelayedEdListDeleteNCloseMsg(form, list); break;
    default: new DelayedEdListErrorMsg(list);
  }
}

}  // namespace

GlueColorTag AccntTypeGetColor(AccntTypeType type) {
  GlueColorTag color = kAccountGray;
  // `color` starts as gray, which stands when the type has no color id.
  if (const ColorId id = ColorsOf(type).current; id != kColorNone) GetVeskColor(/*mono=*/false, id, &color);
  return color;
}

GlueColorTag AccntGetColor(const CAccnt& accnt) { return accnt.IsValid() ? accnt.GetColor() : kAccountGray; }

bool AccntColorIsOldColor(AccntTypeType type, GlueColorTag color, uint32_t level) {
  if (level >= kFirstLevelWithoutOldColors) return false;
  // Black counts as old for every type, although no list of former colors contains it.
  return color == kBlack || std::ranges::count(ColorsOf(type).former, color) != 0;
}

void AccntChangeColor(HWND owner, CAccnt* accnt, FormWinTag* form) {
  if (!VX_VERIFY(accnt)) return;
  LockReturnInfoType info;
  // `info` says why the lock was refused. Nothing is held in that case, so there is nothing to
  // release.
  if (!accnt->AcquireWriteLock(&info)) return PostRefusal(info, accnt->GetEdList(), form);
  // The lock stays held while the dialog is open, so that the account cannot be changed elsewhere
  // between the choice and the write.
  ChooseAndStoreColor(owner, *accnt);
  accnt->ReleaseWriteLock();
}
