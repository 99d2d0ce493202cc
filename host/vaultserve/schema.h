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

// Changes nothing in the file, and refuses one that is no company file.
VXDBRetCode ReadLayout(Connection& sql, Host::CompanyFileLayout& layout);

}  // namespace Vaultserve
