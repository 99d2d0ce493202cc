// A running form.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "panelkit/form_object.h"
#include "vxbasekit/memory.h"
#include "vxtools/app/imports/panelkit_automation.h"
#include "vxtools/core/imports/runframe.h"

// The list of open forms and its windows share it. Nearly any event may end it, so whoever sends one from
// outside a window procedure holds a share meanwhile.
struct FormWinTag : std::enable_shared_from_this<FormWinTag>, private CNotify<CNotifyTermMod> {
 public:
  // A form that is loaded but does not show yet; or null, with no event sent.
  static std::shared_ptr<FormWinTag> Open(const FormRequest& request);

  // The open form with that window or manager, or null. A stale manager is not followed.
  static FormWinTag* Of(HWND window);
  static FormWinTag* Of(const FormMgrTag* manager);

  // Shows a modal form and answers the button that ended it.
  int16_t Run();
  // Brings it to the front, and the first time tells whoever attends to forms.
  void Choose();

  int32_t Tell(FormEvent event, FormObjTag* object = nullptr, intptr_t value = 0);
  void Push(FormObjTag& button);

  bool Is(HINSTANCE module, int16_t id) const { return m_module == module && m_id == id; }
  int16_t Id() const { return m_id; }
  HWND Window() const { return m_window; }
  FormMgrTag* Manager() const { return m_manager.get(); }
  intptr_t RefCon() const { return m_refCon; }

  std::span<FormObjTag> Objects() { return m_objects; }
  FormObjTag* Object(int16_t id);

 private:
  explicit FormWinTag(const FormRequest& request);

  bool Bind(std::span<const FormBinding> bindings);
  bool MakeWindows(const FormDefinition& definition, HWND owner);
  // Dispatches messages until the form ends. One that nothing could end any more, since neither a message
  // nor a timer that started after `timersBefore` (Platform::TimersStarted) waits, is cancelled.
  void PumpUntilEnded(uint64_t timersBefore);
  void ClickObject(int16_t id);
  void OnDestroy();

  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnObjectMessage(FormObjTag* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnNotify(const CNotifyTermMod*) override;

  const HINSTANCE m_module;
  const int16_t m_id;
  const intptr_t m_refCon;
  FormEventProc m_eventProc;  // Null once it has heard of the end.

  HWND m_window = nullptr;
  Util::Block<FormMgrTag> m_manager;
  std::vector<FormObjTag> m_objects;
  bool m_isModal = false;
  bool m_hasAppeared = false;
  int16_t m_result = kFormCancelButton;
};
