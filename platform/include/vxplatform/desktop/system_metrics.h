// The sizes and switches of the desktop. There is no real one behind them: they start as those of an ordinary
// local desktop, and the application may set them.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr int SM_CXSCREEN = 0;  // Of the primary monitor (see monitor.h), unless set.
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;  // Frames are as thick at the top and bottom as at the sides.
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_REMOTESESSION = 0x1000;
inline constexpr int SM_REMOTECONTROL = 0x2001;

// 0 for an index that has no value.
VXPLATFORM_API int GetSystemMetrics(int index);

inline constexpr UINT SPI_GETHIGHCONTRAST = 0x42;
inline constexpr UINT SPI_SETHIGHCONTRAST = 0x43;
inline constexpr DWORD HCF_HIGHCONTRASTON = 1;

struct HIGHCONTRASTA {
  UINT cbSize = sizeof(HIGHCONTRASTA);
  DWORD dwFlags = 0;
};

// Reads or sets the high-contrast record that `data` points to. Any other action fails.
VXPLATFORM_API BOOL SystemParametersInfoA(UINT action, UINT size, void* data, UINT broadcast);

namespace Platform {

VXPLATFORM_API void SetSystemMetric(int index, int value);

}  // namespace Platform
