/*
 * Brings the custom form styles in line after the fields of a list have changed. UpdateStyles
 * keeps a copy of the old in-use rows, has them rebuilt, locks the styles and passes all of this
 * to a unit that a TransactionManager executes. The unit then opens the form of each style, gives
 * it the old rows and applies the label changes. The copy must come before the rebuild, and the
 * locks before the unit, which owns them until it finishes.
 */
#include "lists/custom_fields/style_update.h"

#include <algorithm>
#include <optional>

#include "lists/custom_fields/in_use_rows.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/files/progress.h"
#include "vxtools/lists/custom_fields/custom_field_defs.h"
#include "vxtools/records/imports/form_styles.h"
#include "vxtools/transactions/transaction_manager.h"

using namespace CustomFields;

namespace {

constexpr int32_t kWorkingStyle = 1;
constexpr int16_t kUpdateAbortedError = 377;
constexpr int32_t kHighestView = 255;

// Lets a unique_ptr hold the locks, so they are released on whichever path drops them. A null
// pointer, from a failed lock, never gets here.
struct StyleLockReleaser {
  void operator()(EdListWriteLockList* locks) const { ReleaseEntireCustomStyleList(locks); }
};
using StyleLocks = std::unique_ptr<EdListWriteLockList, StyleLockReleaser>;

bool IsNameList(const EdListTag* list) { return list->type == VxEnumerations::kNameList; }

// Answers the rows as they were.
EdListCustomFieldBlock RebuildRows(const EdListTag* list) {
  EdListCustomFieldBlock previous;
  for (int view = 0; view < EdListCustomFieldBlock::kViews; ++view) {
    // Filled first, so that entries beyond the end of a shorter row read as free.
    std::ranges::fill(previous.inUse[view], EdListCustomFieldBlock::kFreeEntry);
    std::ranges::copy(RowOf(view), previous.inUse[view]);
  }
  // Any list that is not the name list is treated as the item list.
  if (IsNameList(list)) {
    CCustomFieldDefs::BuildNameInUseTable();
  } else {
    CCustomFieldDefs::BuildItemInUseTable();
  }
  return previous;
}

}  // namespace

// Holds its own copies of the rows and changes, but only borrows the list, which has to outlive
// it.
class CCustomFieldDefs::UpdateCustomDictUnit final : public TransactionManager::AtomicUnit {
 public:
  // An enclosing unit may keep this one long after its maker has returned, so only Perform uses `progress`.
  UpdateCustomDictUnit(EdListTag* list, const EdListCustomFieldBlock& previousRows,
                       std::vector<LabelChange> changes, StyleLocks locks,
                       std::optional<WorkingScope>& progress)
      : AtomicUnit(kModuleCustomFields, __LINE__),
        m_list(list),
        m_previousRows(previousRows),
        m_changes(std::move(changes)),
        m_locks(std::move(locks)),
        m_progress(progress) {}

  // A style whose form cannot be made is skipped and does not fail the unit, so the answer is true
  // in every case.
  bool Perform() override {
    EdListViewIter styles(GetCustomStyleListPtr());
    CCustomStyle style;
    for (styles.First(style); style.IsValid(); styles.Next(style)) {
      Update(style);
      if (m_progress) Percent(1, false);  // A second attempt has no display.
    }
    // Empties the optional that belongs to UpdateStyles while that function is still waiting. This
    // is also how a second attempt finds no display.
    m_progress.reset();
    return true;
  }

  // The locks last beyond Perform, until the outcome is known, and go whatever the result is.
  void Finish(int32_t) override { m_locks.reset(); }

  void PostErrorMessage(int32_t result) override {
    if (result == kTransactionAborted)
      ErrorHandler(kModuleCustomFields, VX_HERE, kUpdateAbortedError, 0, kAbortOperation, kShowError);
  }

 private:
  void Update(const CCustomStyle& style) const {
    const OwnedFormStyle form(StyleNew(style.GetStyleView(), nullptr, kFeatureGeneral));
    if (!form) return;
    // Views of names are numbered one above the name type: type 0 is view 1. Items have a single
    // view.
    const auto view = static_cast<int16_t>(IsNameList(m_list) ? form->m_GetNameTypeUsed() + 1 : kItemView);
    if (view > kHighestView) return;

    // By now the table has the new rows, so the form is handed the old ones to compare with.
    form->FixCustomFieldsOnForm(m_list, m_previousRows, style.GetName(), view);
    for (const auto& [index, label] : m_changes)
      form->m_CustomFieldChangeLabel(m_list, index, view, style.GetName(), label.c_str());
  }

  EdListTag* m_list;
  EdListCustomFieldBlock m_previousRows;
  std::vector<LabelChange> m_changes;
  StyleLocks m_locks;
  std::optional<WorkingScope>& m_progress;
};

void CustomFields::UpdateStyles(EdListTag* list, std::vector<LabelChange> changes) {
  std::optional<WorkingScope> progress(std::in_place, GetVXWinInstance(),
                                       2 * GetCustomStyleListPtr()->GetTotUsed(), kWorkingMessageList,
                                       WorkingMessageTexts::kUpdatingFormStyles, kWorkingStyle);
  // Done before the locks are asked for, so the rows are up to date even when the styles stay as
  // they are.
  const EdListCustomFieldBlock previousRows = RebuildRows(list);
  StyleLocks locks(LockEntireCustomStyleList());
  if (!locks) return;
  TransactionManager(new CCustomFieldDefs::UpdateCustomDictUnit(list, previousRows, std::move(changes),
                                                                std::move(locks), progress))
      .Execute();
}
