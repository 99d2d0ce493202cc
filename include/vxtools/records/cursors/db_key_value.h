// The key of a record, in whichever form its file takes.
#pragma once

#include <cstdint>
#include <cstring>

#include "vxtools/records/imports/vaultserve_session.h"

// Record objects and cursors take every key as an integer. That of a file with text keys carries the address
// of the text, which they copy.
inline intptr_t TextKey(const char* text) { return reinterpret_cast<intptr_t>(text); }

class VXTOOLS_API DBKeyValue {
 public:
  static constexpr int kTextSize = 80;

  // A text is cut to 79 characters, and a null one is empty. The file of transaction lines ignores `key`.
  DBKeyValue(IDBManager& manager, int16_t file, intptr_t key);

  // The key of a cursor that has not moved yet: -1, and an empty text.
  static DBKeyValue BeforeFirstMove(IDBManager& manager, int16_t file);

  // What a session takes for this key; null for a kind of key that has no such form.
  const void* Form() const {
    if (m_kind == kTextKey) return m_text;
    return IsShort() || m_kind == kLongKey ? &m_numberForm : nullptr;
  }

  // 0 for a text. A 16-bit key that came from a session is sign-extended.
  int32_t Number() const { return m_number; }
  void SetNumber(int32_t number) {
    m_number = number;
    m_numberForm = IsShort() ? static_cast<uint16_t>(number) : static_cast<uint32_t>(number);
  }

  // Null for a number.
  const char* Text() const { return m_kind == kTextKey ? m_text : nullptr; }

  // Becomes the key of the record that `session` delivered last, or that a step delivered.
  void TakeFrom(IVDBSession& session);
  void TakeFrom(const DBOpenStep& step) {
    if (m_kind == kLongKey) {
      int32_t number;
      std::memcpy(&number, step.key, sizeof number);
      SetNumber(number);
    } else {
      TakeFrom(step.key, step.keyText);
    }
  }

  // Numbers are compared in all 32 bits; IsCurrentIn compares only those that the file stores.
  bool Matches(const DBKeyValue& other) const;
  bool IsCurrentIn(IVDBSession& session) const;

 private:
  bool IsShort() const { return m_kind == kShortKey || m_kind == kUnsignedShortKey; }
  void TakeFrom(const void* key, const char* text);

  DBKeyKind m_kind;
  int32_t m_number = 0;
  uint32_t m_numberForm = 0;
  char m_text[kTextSize] = {};
};
