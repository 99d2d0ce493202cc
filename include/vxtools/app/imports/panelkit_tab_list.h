// Panelkit's tab lists: rows in columns, whose texts the form's owner supplies.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/export.h"

class VXTOOLS_IMPORT CTabList {
 public:
  static constexpr int32_t kNoRow = -1;

  enum Style : uint32_t { kShowsTitles = 0x01, kSelectable = 0x40 };

  CTabList() = default;
  CTabList(const CTabList&) = delete;
  CTabList& operator=(const CTabList&) = delete;
  virtual ~CTabList() = default;

  // From now on the object shows this list, which must last until the form's kFormDestroyed event.
  void Attach(FormObjTag* object);

  void SetStyle(uint32_t style) { m_style = style; }
  bool HasStyle(Style style) const { return (m_style & style) != 0; }

  // It shows with the object's next refresh.
  void SetRowCount(int32_t count) { m_rowCount = count; }
  int32_t GetRowCount() const { return m_rowCount; }

  // For the object's events that the form does not handle itself. The arrow keys move the selection.
  int32_t HandleEvent(FormEvent event, intptr_t value1, intptr_t value2);

  virtual Util::TString GetCellText(int32_t row, int32_t column) const = 0;

 private:
  FormObjTag* m_object = nullptr;
  uint32_t m_style = 0;
  int32_t m_rowCount = 0;
};
