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

// Changes nothing in the file. Refuses one that is no company file (kDBNotACompanyFile), and one that lacks
// a table, a column or an index, or has one more or of another make, as damaged (kDBDamaged).
VXDBRetCode ReadLayout(Connection& sql, Host::CompanyFileLayout& layout);

}  // namespace Vaultserve
