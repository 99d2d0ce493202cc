#include "vxtools/core/text_prompt.h"

#include <cstring>

#include "vxbasekit/memory.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

int32_t OnPromptEvent(FormWinTag* form, FormEvent event, FormObjTag*, int16_t, intptr_t, intptr_t) {
  if (event == kFormCreated) {
    const Util::TString title =
        GetVXWinString(kPromptTitleList, static_cast<uint16_t>(FormWinGetRefCon(form)));
    FormWinSetTitle(form, title.c_str());
    FormWinSetObjTitle(form, kTextPromptLabel, title.c_str());
  }
  return 0;
}

}  // namespace

bool GetString(char* text, int16_t titleIndex, int16_t, int16_t maxLength, HWND owner) {
  if (maxLength < 0) return false;
  const size_t size = maxLength + 1;
  const Util::Block<char> edited(static_cast<char*>(Util::GetMemoryManager().Allocate(size)));
  if (!edited) return false;
  Util::CopyText(edited.get(), size, {text, strnlen(text, maxLength)});

  const FormBinding binding{kTextPromptText, std::span(edited.get(), size)};
  const int16_t result = FormWinCreate({.module = GetVXWinInstance(),
                                        .formId = kTextPromptForm,
                                        .owner = owner,
                                        .eventProc = OnPromptEvent,
                                        .refCon = titleIndex,
                                        .bindings = {&binding, 1}});
  if (result != kFormOkButton) return false;
  Util::CopyText(text, size, edited.get());
  return true;
}
