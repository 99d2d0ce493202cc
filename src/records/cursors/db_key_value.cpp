#include "vxtools/records/cursors/db_key_value.h"

#include <cstring>

#include "vxbasekit/tstring.h"
#include "vxtools/records/record_files.h"

namespace {

template <class Number>
int32_t NumberAt(const void* key) {
  Number number;
  std::memcpy(&number, key, sizeof number);
  return number;
}

}  // namespace

DBKeyValue::DBKeyValue(IDBManager& manager, int16_t file, intptr_t key)
    : m_kind(file == kLinesFile ? kTextKey : manager.GetKeyKind(file)) {
  if (m_kind != kTextKey) {
    SetNumber(static_cast<int32_t>(key));
  } else if (file != kLinesFile && key != 0) {
    Util::CopyText(m_text, reinterpret_cast<const char*>(key));
  }
}

DBKeyValue DBKeyValue::BeforeFirstMove(IDBManager& manager, int16_t file) {
  DBKeyValue key(manager, file, 0);
  key.SetNumber(-1);
  return key;
}

void DBKeyValue::TakeFrom(IVDBSession& session) {
  if (m_kind == kTextKey) {
    TakeFrom(nullptr, session.GetCurrentKeyText());
  } else {
    TakeFrom(session.GetCurrentKey(), nullptr);
  }
}

void DBKeyValue::TakeFrom(const void* key, const char* text) {
  if (m_kind == kTextKey) {
    Util::CopyText(m_text, text);
  } else if (IsShort()) {
    SetNumber(NumberAt<int16_t>(key));
  } else if (m_kind == kLongKey) {
    SetNumber(NumberAt<int32_t>(key));
  }
}

bool DBKeyValue::Matches(const DBKeyValue& other) const {
  return m_kind == kTextKey ? std::strcmp(m_text, other.m_text) == 0 : m_number == other.m_number;
}

bool DBKeyValue::IsCurrentIn(IVDBSession& session) const {
  DBKeyValue current = *this;
  current.TakeFrom(session);
  return m_kind == kTextKey ? Matches(current) : m_numberForm == current.m_numberForm;
}
