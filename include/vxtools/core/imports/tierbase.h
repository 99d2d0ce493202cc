// Tierbase: what there is to know about the edition of the product that is running.
#pragma once

#include "vxplatform/text/cstring.h"
#include "vxtools/core/notification.h"
#include "vxtools/export.h"

class ISKUDetails {
 public:
  // The edition's code name.
  virtual CString GetCodeName() const = 0;

  // The edition's text for a token such as "%SKU_NAME%", percent signs included, or for a detail such as
  // "SKU_CLICK_WAV". False, with `text` unchanged, for one that the edition does not know.
  virtual bool GetTokenText(const char* token, CString& text) const = 0;

  virtual bool HasFeature(const char* key) const = 0;

 protected:
  ~ISKUDetails() = default;
};

// Leads to the active edition: `CActiveSKU()->GetCodeName()`.
class VXTOOLS_IMPORT CActiveSKU {
 public:
  // Never null.
  const ISKUDetails* operator->() const;

  // The code name of the group of editions (the stratum) that the active one belongs to.
  static const char* GetStratumName();
  static bool IsCurrentStratum(const char* stratumName);
};

// The code name of the stratum of the Corvane editions.
inline constexpr char kCorvaneStratumName[] = "corvane";

// The feature of the professional editions that still have their older features, as an add-on.
inline constexpr char kProLegacyFeatures[] = "ProLegacyFeatures";

// The active edition's details can be asked for from now on.
struct CNotifySKUSupportLoaded : Notification<CNotifySKUSupportLoaded> {};
