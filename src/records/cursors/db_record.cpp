#include "vxtools/records/cursors/db_record.h"

#include <optional>
#include <typeinfo>
#include <vector>

#include "records/cursors/adapter_routes.h"
#include "records/cursors/answers.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr int16_t kWriteFailedError = 88;

}  // namespace

DBRecord::DBRecord(IDBManager* manager, int16_t file, intptr_t key, int32_t recordNumber,
                   DataSourceTag source)
    : DBRec(manager, source), m_file(file), m_key(*GetDBManager(), file, key), m_recordNumber(recordNumber) {}

DBRecord::~DBRecord() = default;

IOReturnTag DBRecord::Read(DBBuf& buf) {
  if (IDBRecordAdapter* adapter = Adapter()) return adapter->Read(m_recordNumber, buf);

  const Area area = Offer(buf);
  if (const std::optional<IOReturnTag> result = ReadInPlace(buf, area)) return *result;
  const IOReturnTag result = InternalRead(area.data, area.size);
  return Convert(buf, SizeAfter(result, kStoredSize), result);
}

// What InternalRead and Convert do, with the buffer converting the bytes where the session holds them. A
// hook sees the bytes in the area, and a derived class may read in its own way: they go the usual way.
std::optional<IOReturnTag> DBRecord::ReadInPlace(DBBuf& buf, Area area) {
  if (m_hook || !area.data || area.size <= 0 || !m_key.Form() || typeid(*this) != typeid(DBRecord)) {
    return std::nullopt;
  }
  struct Conversion {
    DBBuf& buf;
    Area area;
    bool isConverted = false;
  } conversion{buf, area};
  const auto convert = [](void* context, const void* stored, int16_t size) {
    auto& [to, into, isConverted] = *static_cast<Conversion*>(context);
    isConverted = to.ReleaseAndFlipReadBufferPtrFrom(false, into.data, stored, size);
  };

  Prepare();
  VXDBRetCode answer = kDBOk;
  if (!Session().ReadStored(m_file, m_key.Form(), m_recordNumber, area.size, convert, &conversion, answer)) {
    return std::nullopt;
  }
  if (Noted(answer) != kDBOk) return Convert(buf, 0, kIONotFound);
  return MarkUnlessConverted(kIODone, conversion.isConverted);
}

IOReturnTag DBRecord::ReadPartial(DBBuf& buf) {
  const Area area = Offer(buf);
  const IOReturnTag result = InternalReadPartial(area.data, area.size);
  return Convert(buf, SizeAfter(result, kDeliveredSize), result);
}

IOReturnTag DBRecord::ReadHeader(DBBuf& buf) {
  const Area area = Offer(buf);
  const IOReturnTag result = InternalRead(area.data, area.size);
  return MarkUnlessConverted(
      result, buf.ReleaseAndFlipReadBufferPtrNoDyn(!IsNative(), SizeAfter(result, kDeliveredSize)));
}

IOReturnTag DBRecord::ReadHeaderAndDynArray(DBBuf& buf) { return Convert(buf, SizeRead(m_area), kIODone); }

IOReturnTag DBRecord::ReadArray(DBBuf& buf, int16_t count) {
  const Area area = Offer(buf);
  const IOReturnTag result = InternalRead(area.data, area.size);
  buf.ReleaseArrayAndFlipReadBufferPtr(!IsNative(), SizeAfter(result, kDeliveredSize), count);
  return result;
}

IOReturnTag DBRecord::ReadGetSize(DBBuf& buf, int16_t* pSize) {
  if (!VX_VERIFY(pSize)) return kIOFailed;
  Prepare();
  *pSize = 0;

  const Area area = Offer(buf);
  if (!area.data && area.size == 0) return Convert(buf, 0, kIODone);

  IOReturnTag result = area.data && area.size != 0 ? Fetch(area) : kIOFailed;
  if (result == kIODone) {
    *pSize = SizeRead(area);
    if (m_hook && !m_hook->AfterRead(area.data, *pSize)) result = kIONotFound;
  }
  return Convert(buf, SizeAfter(result, kDeliveredSize), result);
}

bool DBRecord::Write(DBBuf& buf) {
  if (IDBRecordAdapter* adapter = Adapter()) return adapter->Write(buf);

  int16_t size = 0;
  void* data = buf.GetFlippedWriteBufferPtr(!IsNative(), &size);
  return WriteAndRelease(buf, data, size);
}

bool DBRecord::WriteArray(DBBuf& buf, int16_t count) {
  int16_t size = 0;
  void* data = buf.GetArrayFlippedWriteBufferPtr(!IsNative(), &size, count);
  return WriteAndRelease(buf, data, size);
}

IOReturnTag DBRecord::Delete() {
  Prepare();
  if (IDBRecordAdapter* adapter = Adapter()) return adapter->Delete(m_recordNumber);

  if (!m_key.Form()) return ReportKeyKind(kModuleDBRecord, kBadKeyKind, 1);
  return kPlainAnswers(Session().Delete(m_file, m_key.Form(), m_recordNumber, false));
}

bool DBRecord::Exists() {
  Prepare();
  if (IDBRecordAdapter* adapter = Adapter()) return adapter->Exists(m_recordNumber);
  return Fetch({}) == kIODone;
}

IOReturnTag DBRecord::InternalRead(void* data, int16_t size) {
  return FetchThroughHook({data, size}, kDeliveredSize);
}

IOReturnTag DBRecord::InternalReadPartial(void* data, int16_t size) {
  return FetchThroughHook({data, size}, kStoredSize);
}

bool DBRecord::InternalWrite(void* data, int16_t size) {
  Prepare();
  if (size < 0) return false;
  if (!data || size == 0) return true;
  if (!m_hook) return Store(data, size);

  // The area may be the caller's own record, which the hook must not change.
  const auto* bytes = static_cast<const char*>(data);
  std::vector<char> copy(bytes, bytes + size);
  return m_hook->BeforeWrite(copy.data(), size) && Store(copy.data(), size);
}

IDBRecordAdapter* DBRecord::Adapter() {
  return UseDQE() ? RecordAdapterFor(m_file, m_key.Number()) : nullptr;
}

DBRec::Area DBRecord::Offer(DBBuf& buf) { return m_area = AreaOf(buf); }

int16_t DBRecord::SizeAfter(IOReturnTag result, DBSizeSelector selector) {
  return result == kIODone ? SizeRead(m_area, selector) : int16_t{0};
}

IOReturnTag DBRecord::Fetch(Area area) {
  if (!m_key.Form()) return ReportKeyKind(kModuleDBRecord, kBadKeyKind, 1);
  const VXDBRetCode answer =
      Noted(Session().Read(m_file, m_key.Form(), m_recordNumber, area.data, area.size, kReadExact, false));
  return answer == kDBOk ? kIODone : kIONotFound;
}

IOReturnTag DBRecord::FetchThroughHook(Area area, DBSizeSelector selector) {
  Prepare();
  const IOReturnTag result = Fetch(area);
  if (result == kIOFailed) return result;
  if (!area.data && area.size == 0) return kIODone;

  const bool isRefused =
      result == kIODone && m_hook && !m_hook->AfterRead(area.data, SizeRead(area, selector));
  return isRefused ? kIONotFound : result;
}

bool DBRecord::WriteAndRelease(DBBuf& buf, void* data, int16_t size) {
  const bool written = InternalWrite(data, size);
  buf.ReleaseFlippedWriteBufferPtr(!IsNative());
  return written;
}

bool DBRecord::Store(const void* data, int16_t size) {
  if (!m_key.Form()) {
    ReportKeyKind(kModuleDBRecord, kBadKeyKind, 0);
    return false;
  }
  const VXDBRetCode answer = Noted(Session().Write(m_file, m_key.Form(), m_recordNumber, data, size, false));
  if (answer == kDBOk) return true;

  const Util::TString format = GetRFmtStr(GetVXWinInstance(), kDatabaseList, DatabaseTexts::kWriteFailed);
  VX_LOG(format.c_str(), answer, m_file, m_key.Number(), m_recordNumber, size);
  ErrorHandler(kModuleDBRecord, VX_HERE, kWriteFailedError, answer, kAbortNothing, kShowError);
  return false;
}
