// How a program works a form in the user's place. Once the form has ended, these do nothing and answer the
// empty text.
#pragma once

#include <cstddef>

#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/export.h"

// A block of the memory manager, so that GlueValidHandle can tell whether its form still exists.
struct FormMgrTag {
  static constexpr uint16_t kMemoryTag = 1;

  uint16_t tag = kMemoryTag;
  HWND window = nullptr;
};

// Copies the object's caption or content, cut to `size` bytes with its NUL.
VXTOOLS_IMPORT void FormMgrGetObjTitle(FormMgrTag* manager, int16_t objectId, char* title, size_t size);

// A field takes `title` as if it had been typed, and a pop-up makes the choice that reads so. Any other
// object gets it as its caption.
VXTOOLS_IMPORT void FormMgrSetObjTitle(FormMgrTag* manager, int16_t objectId, const char* title);

// Pushes a button or toggles a check box.
VXTOOLS_IMPORT void FormMgrObjClick(FormMgrTag* manager, int16_t objectId);

// The form and what each of its objects shows.
VXTOOLS_IMPORT Util::TString FormMgrXMLDump(FormMgrTag* manager);
