#include "vxhost/forms.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "panelkit/form.h"
#include "panelkit/form_definitions.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/app/regression/test_runner.h"

namespace {

Host::FormHandler& Handler() {
  static Host::FormHandler handler;
  return handler;
}

// Oldest first. Never destroyed: a form that is open at exit has an owner who may be gone by then.
std::vector<std::shared_ptr<FormWinTag>>& OpenForms() {
  static auto& forms = *new std::vector<std::shared_ptr<FormWinTag>>;
  return forms;
}

template <class Predicate>
FormWinTag* FindOpenForm(Predicate matches) {
  const auto found = std::ranges::find_if(OpenForms(), [&](const auto& form) { return matches(*form); });
  return found == OpenForms().end() ? nullptr : found->get();
}

void CancelUnattended(HWND form) {
  std::fprintf(stderr, "[%s] cancelled\n", Platform::ToUtf8(Platform::WindowText(form)).c_str());
  SendMessageA(form, WM_CLOSE, 0, 0);
}

// Nobody is left who could answer it: waiting on would hang the program for good.
void CancelStranded(HWND form) {
  VX_LOG_ERROR(Util::kLevelError,
               "The form \"%s\" is cancelled: it was left open, "
               "and no message or timer is waiting that could end it.",
               Platform::WindowText(form).c_str());
  CancelUnattended(form);
}

void BringToFront(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
}

RECT FrameAround(SIZE size) {
  RECT rect{0, 0, size.cx, size.cy};
  AdjustWindowRectEx(&rect, WS_CAPTION, FALSE, 0);
  OffsetRect(&rect, -rect.left, -rect.top);
  return rect;
}

}  // namespace

// ---- Its life

FormWinTag::FormWinTag(const FormRequest& request)
    : m_module(request.module),
      m_id(request.formId),
      m_refCon(request.refCon),
      m_eventProc(request.eventProc) {
  if (void* block = Util::GetMemoryManager().Allocate(sizeof(FormMgrTag)))
    m_manager.reset(new (block) FormMgrTag);
}

std::shared_ptr<FormWinTag> FormWinTag::Open(const FormRequest& request) {
  const FormDefinition* definition =
      request.definition ? request.definition : Host::FindFormDefinition(request.module, request.formId);
  if (!definition) return nullptr;

  const std::shared_ptr<FormWinTag> form(new FormWinTag(request));
  for (const FormObjectDefinition& object : definition->objects) form->m_objects.push_back({object, *form});
  if (!form->m_manager || !form->Bind(request.bindings) || !form->MakeWindows(*definition, request.owner))
    return nullptr;

  OpenForms().push_back(form);
  form->Tell(kFormCreated);
  form->Tell(kFormLoading);
  for (FormObjTag& object : form->m_objects) object.Load();
  return form;
}

bool FormWinTag::Bind(std::span<const FormBinding> bindings) {
  for (const auto& [id, source] : bindings) {
    FormObjTag* object = Object(id);
    if (!object) continue;
    if (!object->Suits(source)) return false;
    object->source = source;
  }
  return true;
}

bool FormWinTag::MakeWindows(const FormDefinition& definition, HWND owner) {
  m_window = Platform::MakeWindow({.title = definition.title,
                                   .parent = owner,
                                   .id = m_id,
                                   .style = WS_CAPTION,
                                   .rect = FrameAround(definition.size),
                                   .procedure = std::bind_front(&FormWinTag::OnMessage, shared_from_this())});
  if (!m_window) return false;
  m_manager->window = m_window;
  for (FormObjTag& object : m_objects) {
    object.window = Platform::MakeWindow(
        {.title = object.definition.caption,
         .parent = m_window,
         .id = object.definition.id,
         .style = WS_CHILD | WS_VISIBLE,
         .rect = object.definition.rect,
         .procedure = std::bind_front(&FormWinTag::OnObjectMessage, shared_from_this(), &object)});
  }
  return true;
}

int16_t FormWinTag::Run() {
  m_isModal = true;
  const HWND previous = GetForegroundWindow();
  const uint64_t timersBefore = Platform::TimersStarted();
  Choose();
  PumpUntilEnded(timersBefore);
  SetForegroundWindow(previous);
  return m_result;
}

void FormWinTag::Choose() {
  const auto self = shared_from_this();
  BringToFront(m_window);
  if (!IsWindow(m_window) || std::exchange(m_hasAppeared, true)) return;

  const bool isUnderTest =
      TestRunner::FormShown(Manager(), LogUserAction::kForm, Platform::WindowText(m_window).c_str());
  if (isUnderTest || !IsWindow(m_window)) return;
  if (const Host::FormHandler attend = Handler()) {  // It may replace itself.
    attend(m_window);
  } else if (m_isModal) {
    CancelUnattended(m_window);
  }
}

void FormWinTag::PumpUntilEnded(uint64_t timersBefore) {
  for (MSG message; IsWindow(m_window);) {
    switch (Platform::GetMessageUnlessStranded(&message, timersBefore)) {
      case Platform::Fetched::kMessage: DispatchMessageA(&message); break;
      case Platform::Fetched::kQuit:
        PostQuitMessage(static_cast<int>(message.wParam));
        DestroyWindow(m_window);
        break;
      case Platform::Fetched::kStranded: CancelStranded(m_window); break;
    }
  }
}

void FormWinTag::OnNotify(const CNotifyTermMod*) { DestroyWindow(m_window); }

void FormWinTag::OnDestroy() {
  for (FormObjTag& object : m_objects) object.Unload();
  Tell(kFormDestroyed);
  m_eventProc = nullptr;
  m_manager.reset();
  std::erase(OpenForms(), shared_from_this());
}

// ---- Its events

int32_t FormWinTag::Tell(FormEvent event, FormObjTag* object, intptr_t value) {
  return m_eventProc ? m_eventProc(this, event, object, object ? object->definition.id : int16_t{0}, value, 0)
                     : 0;
}

void FormWinTag::Push(FormObjTag& button) {
  if (Tell(kFormButtonPushed, &button) == kFormStaysOpen) return;
  m_result = button.definition.id;
  DestroyWindow(m_window);
}

void FormWinTag::ClickObject(int16_t id) {
  if (FormObjTag* object = Object(id)) object->Click();
}

LRESULT FormWinTag::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: ClickObject(static_cast<int16_t>(LOWORD(wParam))); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN && Tell(kFormEnterTyped) != kFormIgnoresEnter) ClickObject(kFormOkButton);
      if (wParam == VK_ESCAPE) ClickObject(kFormCancelButton);
      return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT FormWinTag::OnObjectMessage(FormObjTag* object, HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
  if (message != WM_KEYDOWN) return DefWindowProcA(window, message, wParam, lParam);
  return Tell(kFormKeyPressed, object, static_cast<intptr_t>(wParam));
}

// ---- Finding things

FormWinTag* FormWinTag::Of(HWND window) {
  return FindOpenForm([&](const FormWinTag& form) { return form.Window() == window; });
}

FormWinTag* FormWinTag::Of(const FormMgrTag* manager) {
  return FindOpenForm([&](const FormWinTag& form) { return form.Manager() == manager; });
}

FormObjTag* FormWinTag::Object(int16_t id) {
  const auto object =
      std::ranges::find(m_objects, id, [](const FormObjTag& each) { return each.definition.id; });
  return id == kUnnumberedObject || object == m_objects.end() ? nullptr : &*object;
}

// ---- The interface

void Host::SetFormHandler(FormHandler handler) { Handler() = std::move(handler); }

int16_t FormWinCreate(const FormRequest& request) {
  const std::shared_ptr<FormWinTag> form = FormWinTag::Open(request);
  return form ? form->Run() : int16_t{0};
}

FormWinTag* FormWinCreateModeless(const FormRequest& request) { return FormWinTag::Open(request).get(); }

bool FormWinIsValid(const FormWinTag* form) {
  return FindOpenForm([&](const FormWinTag& open) { return &open == form; }) != nullptr;
}

void FormWinClose(FormWinTag* form) {
  if (FormWinIsValid(form)) DestroyWindow(form->Window());
}

HWND FindOurWindow(OurWindowKind kind, int16_t id, HINSTANCE module) {
  const FormWinTag* found = FindOpenForm([&](const FormWinTag& form) { return form.Is(module, id); });
  return kind == kFormWindow && found ? found->Window() : nullptr;
}

void ChooseWindow(HWND window) {
  if (FormWinTag* form = FormWinTag::Of(window)) {
    form->Choose();
  } else {
    BringToFront(window);
  }
}

HWND FormWinGetWindow(FormWinTag* form) { return form->Window(); }

FormMgrTag* FormWinGetMgrHandle(FormWinTag* form) { return form->Manager(); }

intptr_t FormWinGetRefCon(FormWinTag* form) { return form->RefCon(); }

void FormWinSetTitle(FormWinTag* form, const char* title) { SetWindowTextA(form->Window(), title); }

void FormWinSetObjTitle(FormWinTag* form, int16_t objectId, const char* title) {
  if (const FormObjTag* object = form->Object(objectId)) SetWindowTextA(object->window, title);
}

bool ButtonGetCheck(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) != 0; }
