// The tables of a company file, and what is fixed when it is made. docs/formats.md describes them.
#pragma once

#include <cstdint>
#include <string>

#include "vaultserve/connection.h"
#include "vxhost/company_file.h"

namespace Vaultserve {

// Makes a new file and leaves it closed. After a failure there is no file. A `pageSize` of 0 is SQLite's own.
VXDBRetCode CreateSchema(const std::string& nativePath, const Host::CompanyFileLayout& layout,
                         uint32_t pageSize);

// For a file whose header is a company file's (file_header.h). Changes nothing in the file. Refuses one whose
// marks, as SQLite reads them through the log, are not a company file's (kDBNotACompanyFile), and one that
// cannot be read as a database or lacks a table, a column or an index, or has one more or of another make,
// as damaged (kDBDamaged). A failure to read is kDBFailed, or kDBDiskFull.
VXDBRetCode ReadLayout(Connection& sql, Host::CompanyFileLayout& layout);

}  // namespace Vaultserve
