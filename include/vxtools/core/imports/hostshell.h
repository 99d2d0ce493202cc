// Hostshell: the application's main module, whose string lists hold nearly every text that a user sees.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// The main module. Never null.
VXTOOLS_IMPORT HINSTANCE GetVXWinInstance();
