// Diagnostic dumps of a company's data.
//
//   CDump dump;
//   dump.Init(CDump::kDumpLists);
//   DumpToFile(dump.GetDumpFileName(), "<Account>%s</Account>\n", name);
#pragma once

#include <cstdint>
#include <string>

#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

// Appends to a file, which is made if it is missing. Does nothing when it cannot be opened.
VXTOOLS_API void DumpToFile(const char* path, const char* format, ...) VX_PRINTF(2, 3);

// Begins its file with the line "<VXDump>", and when it is destroyed ends it with "</VXDump>".
class VXTOOLS_API CDump {
 public:
  // With their default files. Any other value is a general dump.
  enum EDumpType : int32_t {
    kDumpTransactions = 0,    // TxnDump.txt
    kDumpLists = 1,           // ListDump.txt
    kDumpTimeActivities = 2,  // TimeAct.txt
    kDumpGeneral = 3,         // dump.txt
  };

  CDump() = default;
  CDump(const CDump&) = delete;
  CDump& operator=(const CDump&) = delete;
  ~CDump();

  // Starts the default file of `type` in the start-up folder.
  void Init(EDumpType type);

  // Starts a file, in place of any that has its name. A bare name is put in the start-up folder, and a folder
  // with its final separator gets the type's default file. E_INVALIDARG, with nothing changed, for an empty
  // name and for a path of more than MAX_PATH characters; E_FAIL when the file cannot be written.
  HRESULT SetDumpFileName(const char* name);

  // Empty until a file has been chosen.
  const char* GetDumpFileName() const { return m_path.c_str(); }

 private:
  const char* GetDefaultDumpFileName() const;
  std::string BuildDefaultPathAndFileName() const;

  std::string m_path;
  EDumpType m_type = kDumpTransactions;
};
