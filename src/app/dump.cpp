#include "vxtools/app/dump.h"

#include "vxbasekit/files.h"
#include "vxtools/core/imports/runframe.h"

void DumpToFile(const char* path, const char* format, ...) {
  const Util::Stream file(Util::_VXfopen(path, "at"));
  if (!file) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(file.get(), format, arguments);
  va_end(arguments);
}

CDump::~CDump() {
  if (!m_path.empty()) DumpToFile(m_path.c_str(), "</VXDump>\n");
}

void CDump::Init(EDumpType type) {
  m_type = type;
  SetDumpFileName(BuildDefaultPathAndFileName().c_str());
}

HRESULT CDump::SetDumpFileName(const char* name) {
  if (!name || !*name) return E_INVALIDARG;

  // GlueSplit would give a bare name the working folder.
  std::string path = name;
  const size_t folderEnd = path.find_last_of("/\\:");
  if (folderEnd == path.npos) {
    path.insert(0, GetStartupDir());
  } else if (folderEnd + 1 == path.size()) {
    path += GetDefaultDumpFileName();
  }
  if (path.size() > MAX_PATH) return E_INVALIDARG;
  m_path = std::move(path);

  const Util::Stream file(Util::_VXfopen(m_path.c_str(), "wt"));
  return file && std::fputs("<VXDump>\n", file.get()) >= 0 && std::fflush(file.get()) == 0 ? S_OK : E_FAIL;
}

const char* CDump::GetDefaultDumpFileName() const {
  switch (m_type) {
    case kDumpTransactions: return "TxnDump.txt";
    case kDumpLists: return "ListDump.txt";
    case kDumpTimeActivities: return "TimeAct.txt";
    default: return "dump.txt";
  }
}

std::string CDump::BuildDefaultPathAndFileName() const {
  return std::string(GetStartupDir()) + GetDefaultDumpFileName();
}
