#include "panelkit/form_definitions.h"

#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/panelkit_forms.h"

namespace Host {
namespace {

using enum FormObjectKind;

constexpr FormObjectDefinition kTextPromptObjects[] = {
    {kTextPromptLabel, kLabel, "", {12, 12, 308, 28}},
    {kTextPromptText, kEdit, "", {12, 32, 308, 54}},
    {kFormOkButton, kButton, "OK", {140, 66, 220, 90}},
    {kFormCancelButton, kButton, "Cancel", {228, 66, 308, 90}},
};
constexpr FormDefinition kTextPrompt{{320, 102}, kTextPromptObjects};

}  // namespace

const FormDefinition* FindFormDefinition(HINSTANCE module, int16_t formId) {
  return module == GetVXWinInstance() && formId == kTextPromptForm ? &kTextPrompt : nullptr;
}

}  // namespace Host
