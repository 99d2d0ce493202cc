#pragma once

#include <string>

#include "vxplatform/types.h"

// The texts that lead from one of the menus of `bar` down to `command`, as "Export|Report". The bar's own
// item is not among them. Empty when no such item is found.
std::string FindMenuPath(HMENU bar, UINT command);
