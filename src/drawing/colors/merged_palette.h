#pragma once

#include "drawing/scoped_gdi.h"

// The application's palette, and a copy of it that has the system's static colours too.
class AMergedPalette {
 public:
  static AMergedPalette& Instance();

  HPALETTE Current() const { return m_merged ? m_merged : m_source; }

  void SetSourcePalette(HPALETTE source);
  void Refresh() { Rebuild(); }
  void ReleaseMerged() { m_merged = ScopedObject<HPALETTE>(); }

 private:
  void Rebuild();

  HPALETTE m_source = nullptr;
  ScopedObject<HPALETTE> m_merged;
};
