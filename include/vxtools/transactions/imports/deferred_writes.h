// The neighbours that keep changes in memory until the outermost write bracket is about to commit, or whose
// data must stand still while a read bracket is open.
#pragma once

#include "vxtools/export.h"

// Namebase writes the lists that have changed.
VXTOOLS_IMPORT void EdListUpdateAllLists();

// Between these two, which nest, Namebase drops no element that it has handed out.
VXTOOLS_IMPORT void ELBeginPinningElementData();
VXTOOLS_IMPORT void ELEndPinningElementData();

// Entrybase writes its transaction statistics.
VXTOOLS_IMPORT void FlushTransStats();

// Choicebox's preferences that are kept in the company file.
class VXTOOLS_IMPORT CDynamicPrefsBase {
 public:
  static void WriteAll();
  // Reads them again, and locks them against other users or lets them go.
  static void SetIsLockedAndReadAll(bool locked);
};
