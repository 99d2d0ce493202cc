// What a form's objects show of their bindings, and what a user's changes do to those.
#include <charconv>

#include "panelkit/form.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/app/imports/panelkit_binders.h"
#include "vxtools/app/imports/panelkit_tab_list.h"

namespace {

using enum FormObjectKind;

// Null for another kind of source, or a binder of another type.
template <class Binder = FOBinderVoidStar>
Binder* BinderOf(const FormObjTag::Source& source) {
  const auto* binder = std::get_if<FOBinderVoidStar*>(&source);
  return binder ? dynamic_cast<Binder*>(*binder) : nullptr;
}

std::span<char> TextOf(const FormObjTag::Source& source) {
  const auto* text = std::get_if<std::span<char>>(&source);
  return text ? *text : std::span<char>();
}

int32_t* SelectionOf(const FormObjTag::Source& source) {
  const auto* selection = std::get_if<int32_t*>(&source);
  return selection ? *selection : nullptr;
}

CBFunctor0 Refresher(FormObjTag& object) { return {object, &FormObjTag::ShowValue}; }

bool IsDisabled(const FormObjTag& object) { return (object.flags & kFormObjDisabled) != 0; }

bool HasRow(const FormObjTag& object, int32_t row) { return row >= 0 && row < std::ssize(object.rows.cells); }

void Show(FormObjTag& object, const Util::TString& text) { SetWindowTextA(object.window, text.c_str()); }
void Show(FormObjTag& object, int32_t number) { Show(object, Util::Format("%d", number)); }
void Show(FormObjTag& object, bool checked) { SendMessageA(object.window, BM_SETCHECK, checked, 0); }

void Show(FormObjTag& popUp, int16_t choice) {
  popUp.rows.selected = HasRow(popUp, choice) ? choice : CTabList::kNoRow;
  SetWindowTextA(popUp.window,
                 HasRow(popUp, choice) ? popUp.definition.items[static_cast<size_t>(choice)] : "");
}

template <class... Values>
void ShowBinder(FormObjTag& object) {
  const auto show = [&](const auto* binder) {
    if (binder) Show(object, binder->Get());
  };
  (show(BinderOf<FOBinderBase<Values>>(object.source)), ...);
}

void ShowTabList(FormObjTag& object, const CTabList& list) {
  const auto titles = object.definition.items;
  Host::ShownRows& rows = object.rows = {};
  if (list.HasStyle(CTabList::kShowsTitles)) rows.titles.assign(titles.begin(), titles.end());
  for (int32_t row = 0; row < list.GetRowCount(); ++row) {
    std::vector<std::string>& cells = rows.cells.emplace_back();
    for (int32_t column = 0; column < std::ssize(titles); ++column)
      cells.emplace_back(list.GetCellText(row, column));
  }
  const int32_t* selection = SelectionOf(object.source);
  if (selection && HasRow(object, *selection)) rows.selected = *selection;
}

// The binder has the last word on what the object shows.
template <class T>
void Change(FormObjTag& object, const T& value) {
  Show(object, value);
  auto* binder = BinderOf<FOBinderBase<T>>(object.source);
  if (binder && SUCCEEDED(binder->Check(value))) binder->Set(value, Refresher(object));
  object.ShowValue();
}

void EnterNumber(FormObjTag& field, std::string_view text) {
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (error == std::errc() && end == text.end()) Change(field, number);
}

void SelectRow(FormObjTag& object, int32_t row) {
  int32_t* selection = SelectionOf(object.source);
  if (!selection || *selection == row || !object.tabList->HasStyle(CTabList::kSelectable)) return;
  *selection = object.rows.selected = row;
  object.form.Tell(kFormSelectionChanged, &object);
}

}  // namespace

bool FormObjTag::Suits(const Source& candidate) const {
  switch (Kind()) {
    case kLabel:
    case kEdit: return !TextOf(candidate).empty() || BinderOf<FOBinderBase<Util::TString>>(candidate);
    case kNumber: return BinderOf<FOBinderBase<int32_t>>(candidate);
    case kCheckBox: return BinderOf<FOBinderBase<bool>>(candidate);
    case kPopUp: return BinderOf<FOBinderBase<int16_t>>(candidate);
    case kTabList: return SelectionOf(candidate);
    default: return false;
  }
}

void FormObjTag::Load() {
  if (Kind() == kPopUp) {
    for (const char* choice : definition.items) rows.cells.push_back({choice});
  }
  if (const std::span text = TextOf(source); !text.empty()) SetWindowTextA(window, text.data());
  if (FOBinderVoidStar* binder = BinderOf(source)) binder->Advise(Refresher(*this));
  ShowValue();
}

void FormObjTag::Unload() {
  if (const std::span text = TextOf(source); !text.empty())
    GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  if (FOBinderVoidStar* binder = BinderOf(source)) binder->Unadvise(Refresher(*this));
  source = {};
  tabList = nullptr;
}

void FormObjTag::ShowValue() {
  if (tabList) ShowTabList(*this, *tabList);
  ShowBinder<Util::TString, int32_t, bool, int16_t>(*this);
}

void FormObjTag::Click() {
  const auto share = form.shared_from_this();
  if (IsDisabled(*this)) return;
  if (Kind() == kCheckBox) Change(*this, !ButtonGetCheck(window));
  if (Kind() == kButton) form.Push(*this);
}

void FormObjTag::EnterText(const char* text) {
  const auto share = form.shared_from_this();
  if (IsDisabled(*this)) return;
  if (Kind() == kEdit) Change(*this, Util::TString(text));
  if (Kind() == kNumber) EnterNumber(*this, Util::Trimmed(text));
}

void FormObjTag::ChooseRow(int32_t row) {
  const auto share = form.shared_from_this();
  if (IsDisabled(*this) || !HasRow(*this, row)) return;
  if (Kind() == kPopUp) Change(*this, static_cast<int16_t>(row));
  if (Kind() == kTabList) SelectRow(*this, row);
}

void CTabList::Attach(FormObjTag* object) {
  m_object = object;
  if (object) object->tabList = this;
}

int32_t CTabList::HandleEvent(FormEvent event, intptr_t key, intptr_t) {
  if (m_object && event == kFormKeyPressed && (key == VK_UP || key == VK_DOWN))
    m_object->ChooseRow(m_object->rows.selected + (key == VK_UP ? -1 : 1));
  return 0;
}
