/*
 * Reads, writes, finds and deletes single headers and lines by number, with m_memorized choosing
 * between the two forms of each call. Read and Write use the record behind the caller's buffer and
 * fail for a buffer of another kind, while Exists and Delete use a record of their own and leave
 * the caller's data alone.
 */
#include "vxtools/records/adapters/record_adapters.h"

#include "records/adapters/transaction_buffers.h"
#include "vxtools/records/imports/entrybase.h"

namespace {

IOReturnTag ResultOf(bool done) { return done ? kIODone : kIOFailed; }

bool Load(MasterType& header, int32_t recNum, bool memorized) {
  return memorized ? header.ReadMemorized(recNum, kNoView, kReadForEditing)
                   : header.Read(recNum, kNoView, kReadForEditing);
}

bool Load(TargType& line, int32_t recNum, bool memorized) {
  return memorized ? line.ReadMemorized(recNum, kNoView) : line.Read(recNum, kNoView);
}

template <class Record>
IOReturnTag LoadAndDelete(int32_t recNum, bool memorized) {
  // The delete calls take no number and act on the record they are called on, so it has to be
  // loaded first; a failed load ends the work there.
  Record record;
  return ResultOf(Load(record, recNum, memorized) &&
                  (memorized ? record.DeleteMemorized() : record.Delete()));
}

}  // namespace

bool DBMasterRecordAdapter::Write(DBBuf& buf) {
  MasterType* header = HeaderIn(buf);
  return header && (m_memorized ? header->WriteMemorized() : header->Write());
}

IOReturnTag DBMasterRecordAdapter::Read(int32_t recNum, DBBuf& buf) {
  MasterType* header = HeaderIn(buf);
  return ResultOf(header && Load(*header, recNum, m_memorized));
}

bool DBMasterRecordAdapter::Exists(int32_t recNum) {
  MasterType header;
  // Ordinary headers have a lookup of their own, whereas a memorized one exists when it can be
  // loaded.
  return m_memorized ? Load(header, recNum, m_memorized) : MasterExists(recNum, kNoView);
}

IOReturnTag DBMasterRecordAdapter::Delete(int32_t recNum) {
  return LoadAndDelete<MasterType>(recNum, m_memorized);
}

bool DBTargRecordAdapter::Write(DBBuf& buf) {
  TargType* line = LineIn(buf);
  // The line is stored under the number it carries, so that must be set before the call.
  return line && (m_memorized ? line->WriteMemorized(line->GetThisTarg()) : line->Write(line->GetThisTarg()));
}

IOReturnTag DBTargRecordAdapter::Read(int32_t recNum, DBBuf& buf) {
  TargType* line = LineIn(buf);
  return ResultOf(line && Load(*line, recNum, m_memorized));
}

bool DBTargRecordAdapter::Exists(int32_t recNum) {
  TargType line;
  return Load(line, recNum, m_memorized);
}

IOReturnTag DBTargRecordAdapter::Delete(int32_t recNum) {
  return LoadAndDelete<TargType>(recNum, m_memorized);
}
