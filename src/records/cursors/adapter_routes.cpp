#include "records/cursors/adapter_routes.h"

#include "vxtools/records/adapters/index_adapters.h"
#include "vxtools/records/adapters/link_adapter.h"
#include "vxtools/records/adapters/record_adapters.h"
#include "vxtools/records/record_files.h"

namespace {

// Links are served only through cursors.
class NoRecordAdapter final : public IDBRecordAdapter {
 public:
  bool Write(DBBuf&) override { return false; }
  IOReturnTag Read(int32_t, DBBuf&) override { return kIOFailed; }
  bool Exists(int32_t) override { return false; }
  IOReturnTag Delete(int32_t) override { return kIOFailed; }
};

constexpr bool kMemorized = true;

// None of them has any state, so that one call cannot disturb another.
constinit NoRecordAdapter links;
constinit DBMasterRecordAdapter headers, memorizedHeaders(kMemorized);
constinit DBTargRecordAdapter lines, memorizedLines(kMemorized);

}  // namespace

IDBRecordAdapter* RecordAdapterFor(int16_t file, int32_t key) {
  switch (file) {
    case kLinksFile: return &links;
    case kHeadersFile: return &headers;
    case kLinesFile: return &lines;
    case kMemorizedFile:
      if (key == kMemorizedHeadersKey) return &memorizedHeaders;
      return &memorizedLines;
    default: return nullptr;
  }
}

std::unique_ptr<IDBIndexAdapter> CreateAdapter(int16_t file) {
  switch (file) {
    case kLinksFile: return std::make_unique<TransactionLinkIndexAdapter>();
    case kHeadersFile: return std::make_unique<DQEMasterIndexAdapter>();
    case kTimeActivityFile: return std::make_unique<DQETimeActivityIndexAdapter>();
    case kLinesFile: return std::make_unique<DQETargIndexAdapter>();
    default: return nullptr;
  }
}

std::unique_ptr<IDBIndexAdapter> CreateAdapter(int16_t file, int32_t key) {
  if (file == kLinksFile) return std::make_unique<TransactionLinkIndexAdapter>(key);
  if (file == kTimeActivityFile) return std::make_unique<DQETimeActivityIndexAdapter>(key);
  if (file != kMemorizedFile) return nullptr;

  if (key == kMemorizedHeadersKey) return std::make_unique<DQEMasterIndexAdapter>(kMemorized);
  if (key != kMemorizedLinesKey) return nullptr;
  return std::make_unique<DQETargIndexAdapter>(kMemorized, DQETargIndexAdapter::kByLineNumber);
}
