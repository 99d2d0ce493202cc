#include "vxhost/forms.h"

#include <cstdio>
#include <string>

#include "panelkit/form_definitions.h"
#include "panelkit/form_object.h"
#include "vxplatform/code_page.h"
#include "vxplatform/keyboard.h"
#include "vxplatform/message_queue.h"
#include "vxplatform/window.h"
#include "vxtools/core/imports/panelkit_forms.h"

namespace {

Host::FormHandler& Handler() {
  static Host::FormHandler handler;
  return handler;
}

void CancelUnattended(HWND form) {
  std::fprintf(stderr, "[%s] cancelled\n", Platform::ToUtf8(Platform::WindowText(form)).c_str());
  SendMessageA(form, WM_CLOSE, 0, 0);
}

}  // namespace

struct FormWinTag {
 public:
  FormWinTag(const FormRequest& request, const Host::FormDefinition& definition) : m_request(request) {
    m_window = Platform::MakeWindow({.parent = request.owner,
                                     .id = request.formId,
                                     .style = WS_CAPTION,
                                     .rect = FrameAround(definition.size),
                                     .procedure = std::bind_front(&FormWinTag::OnMessage, this)});
    for (const Host::FormObjectDefinition& object : definition.objects) {
      const HWND window = Platform::MakeWindow({.title = object.caption,
                                                .parent = m_window,
                                                .id = object.id,
                                                .style = WS_CHILD | WS_VISIBLE,
                                                .rect = object.rect});
      m_manager.objects.push_back({object, window, m_manager});
    }
  }

  FormWinTag(const FormWinTag&) = delete;
  FormWinTag& operator=(const FormWinTag&) = delete;
  ~FormWinTag() { DestroyWindow(m_window); }

  int16_t Run() {
    if (!m_window) return 0;
    for (const FormBinding& binding : m_request.bindings)
      SetWindowTextA(ObjectWindow(binding.objectId), binding.text.data());
    Tell(kFormCreated);

    const HWND previous = GetForegroundWindow();
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
    const Host::FormHandler attend = Handler() ? Handler() : CancelUnattended;
    attend(m_window);
    PumpUntilEnded();
    SetForegroundWindow(previous);
    return m_result;
  }

  HWND Window() const { return m_window; }
  HWND ObjectWindow(int16_t id) const { return GetDlgItem(m_window, id); }
  FormMgrTag* Manager() { return &m_manager; }
  intptr_t RefCon() const { return m_request.refCon; }

 private:
  static RECT FrameAround(SIZE size) {
    RECT rect{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&rect, WS_CAPTION, FALSE, 0);
    OffsetRect(&rect, -rect.left, -rect.top);
    return rect;
  }

  void PumpUntilEnded() {
    for (MSG message; IsWindow(m_window);) {
      if (GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
      } else {
        PostQuitMessage(static_cast<int>(message.wParam));
        DestroyWindow(m_window);
      }
    }
  }

  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND: Push(static_cast<int16_t>(LOWORD(wParam))); return 0;
      case WM_KEYDOWN:
        if (wParam == VK_RETURN) Push(kFormOkButton);
        if (wParam == VK_ESCAPE) Push(kFormCancelButton);
        return 0;
      case WM_DESTROY:
        GiveTextsBack();
        Tell(kFormDestroyed);
        return 0;
      default: return DefWindowProcA(window, message, wParam, lParam);
    }
  }

  void Push(int16_t id) {
    FormObjTag* button = FormMgrGetObjHandle(&m_manager, id);
    if (!button || button->definition.kind != Host::FormObjectKind::kButton) return;
    if ((button->flags & kFormObjDisabled) || Tell(kFormButtonPushed, button) == kFormStaysOpen) return;
    m_result = id;
    DestroyWindow(m_window);
  }

  void GiveTextsBack() const {
    for (const auto& [id, text] : m_request.bindings) {
      GetWindowTextA(ObjectWindow(id), text.data(), static_cast<int>(text.size()));
    }
  }

  int32_t Tell(FormEvent event, FormObjTag* object = nullptr) {
    if (!m_request.eventProc) return 0;
    return m_request.eventProc(this, event, object, object ? object->definition.id : int16_t{0}, 0, 0);
  }

  const FormRequest m_request;
  HWND m_window;
  FormMgrTag m_manager;
  int16_t m_result = kFormCancelButton;
};

void Host::SetFormHandler(FormHandler handler) { Handler() = std::move(handler); }

int16_t FormWinCreate(const FormRequest& request) {
  const Host::FormDefinition* definition = Host::FindFormDefinition(request.module, request.formId);
  return definition ? FormWinTag(request, *definition).Run() : int16_t{0};
}

FormMgrTag* FormWinGetMgrHandle(FormWinTag* form) { return form->Manager(); }

intptr_t FormWinGetRefCon(FormWinTag* form) { return form->RefCon(); }

void FormWinSetTitle(FormWinTag* form, const char* title) { SetWindowTextA(form->Window(), title); }

void FormWinSetObjTitle(FormWinTag* form, int16_t objectId, const char* title) {
  SetWindowTextA(form->ObjectWindow(objectId), title);
}

bool ButtonGetCheck(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) != 0; }
