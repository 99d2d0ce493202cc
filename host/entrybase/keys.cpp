#include <algorithm>
#include <cstring>
#include <optional>

#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/imports/entrybase_keys.h"

namespace {

// An amount as it comes back from the query field of that kind, since both must give the same image.
std::optional<BalType> AsField(const BalType& amount, BalKind kind) {
  if (amount.GetKind() != kind) return std::nullopt;
  if (amount.IsError()) return BalType::Error(kind);
  if (amount.IsEmpty()) return std::nullopt;

  BalType plain;
  plain.SetFromDecimalWithoutLimitChecking(VXDecimal64::FromUnits(amount.GetValue().GetUnits()), kind);
  return plain;
}

BalType MoneyOnly(const BalType& amount) { return AsField(amount, kBalMoney).value_or(BalType::Empty()); }

BalType EitherKind(const BalType& amount, BalKind kindIfEmpty) {
  return AsField(amount, amount.GetKind()).value_or(BalType::Empty(kindIfEmpty));
}

}  // namespace

TargKeyType::TargKeyType(SegmentedKeyNumber number, uint16_t size) : SegKeyIF(number), m_size(size) {
  m_image[0] = static_cast<char>(size - 1);
}

void TargKeyType::SetKeyImage(const char* image) {
  Image copy{};
  std::copy_n(image, std::min<size_t>(KeyImageLength(image), m_size), copy.begin());
  m_image = copy;
}

bool TargKeyType::BelongsToPartialIndex(const TargType&) const { return true; }

void TargByDateKeyType::LoadFromTarg(const TargType* line) {
  Write()
      .Date(line->date)
      .Number(line->account)
      .Number(line->name)
      .Amount(MoneyOnly(line->amount))
      .Number(line->flags)
      .Date(line->dueDate)
      .Number(line->master);
}

TargByAccntKeyType::TargByAccntKeyType(uint32_t account, DateType32 from)
    : TargKeyType(kKeyByAccount, kLongestImage) {
  TargType lowest;
  lowest.account = account;
  lowest.date = from;
  TargByAccntKeyType::LoadFromTarg(&lowest);
}

void TargByAccntKeyType::LoadFromTarg(const TargType* line) {
  Write()
      .Number(line->account)
      .Date(line->date)
      .View(line->view)
      .Text(line->docNumber)
      .Number(line->master)
      .Amount(EitherKind(line->amount, kBalMoney))
      .Number(line->flags);
  m_master = line->master;
}

void TargByAccntKeyType::SetKeyImage(const char* image) {
  TargKeyType::SetKeyImage(image);
  m_master = GetSegments().master;
}

TargByAccntKeyType::Segments TargByAccntKeyType::GetSegments() const {
  KeyImageReader image = Read();
  return {image.Number(), image.Date(), image.View(), image.Text(), image.Number()};
}

void TargByAccntKeyType::SetView(int16_t view) {
  constexpr size_t kViewOffset = 9;
  std::memcpy(Bytes().data() + kViewOffset, &view, sizeof view);
}

TargByDateKeyType::Segments TargByDateKeyType::GetSegments() const {
  KeyImageReader image = Read();
  return {image.Date(), image.Number(), image.Number(), image.Amount()};
}

void TargByNameKeyType::LoadFromTarg(const TargType* line) {
  Write()
      .Number(line->name)
      .Date(line->date)
      .Number(line->account)
      .Amount(MoneyOnly(line->amount))
      .Number(line->master)
      .Number(line->flags);
}

bool TargByNameKeyType::BelongsToPartialIndex(const TargType& line) const { return line.name != 0; }

void TargByItemKeyType::LoadFromTarg(const TargType* line) {
  Write()
      .Number(line->item)
      .Date(line->date)
      .Number(line->number)
      .Number(line->account)
      .Amount(EitherKind(line->amount, kBalMoney))
      .Amount(MoneyOnly(line->cost))
      .Amount(EitherKind(line->quantity, kBalQuantity))
      .Number(line->flags);
}

void PayrollTargKeyType::LoadFromTarg(const TargType* line) {
  Write()
      .Number(line->name)
      .Date(line->date)
      .View(line->view)
      .Number(line->flags)
      .Number(line->type)
      .Date(line->dueDate)
      .Amount(MoneyOnly(line->amount))
      .Number(line->item)
      .Number(line->master);
}

bool PayrollTargKeyType::BelongsToPartialIndex(const TargType& line) const {
  return kPayrollViews.test(line.view);
}

void PostedTargKeyType::LoadFromTarg(const TargType* line) { Write().Number(line->account).View(line->view); }

bool PostedTargKeyType::BelongsToPartialIndex(const TargType& line) const {
  return line.account != 0 && line.flags & kPostedFlag;
}

void UnreconciledTargKeyType::LoadFromTarg(const TargType* line) {
  Write().Number(line->account).Amount(EitherKind(line->amount, kBalMoney));
}

bool UnreconciledTargKeyType::BelongsToPartialIndex(const TargType& line) const {
  if (line.account == 0 || (line.flags & kClearedStateBits) == kReconciled) return false;
  const CAccnt account(static_cast<int32_t>(line.account));
  return account.IsValid() && std::ranges::count(kReconcilableAccountTypes, account.GetTypeCode()) > 0;
}

void TargByBatchKeyType::LoadFromTarg(const TargType* line) {
  Write().Number(line->batch).View(line->view).Number(line->flags);
}

bool TargByBatchKeyType::BelongsToPartialIndex(const TargType& line) const {
  return line.batch != 0 && line.flags & kMainLineFlag;
}
