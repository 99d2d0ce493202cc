// Panelkit's pick lists: the numbered choices of a drop-down field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

struct PickListTag;

// A block that the caller frees through the memory manager; null when the list or the memory is missing.
VXTOOLS_IMPORT PickListTag* PickListIDLoadResource(HINSTANCE module, int16_t id);

// Copies the item's text, cut to `size` bytes with its NUL; the empty text when there is no such item.
VXTOOLS_IMPORT void PickListGetText(const PickListTag* list, int32_t item, char* out, size_t size);
