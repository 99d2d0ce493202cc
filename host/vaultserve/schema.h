// The tables of a company file, and what is fixed when it is made. docs/formats.md describes them.
#pragma once

#include <cstdint>
#include <string>

#include "vaultserve/connection.h"
#include "vxhost/company_file.h"

namespace Vaultserve {

// Makes a new file and leaves it closed. After a failure there is no file. A `pageSize` of 0 is SQLite's own.
// A layout that gives a file a kind of key that none has is refused (kDBBadArgument).
VXDBRetCode CreateSchema(const std::string& nativePath, const Host::CompanyFileLayout& layout,
                         uint32_t pageSize);

// For a file whose header is a company file's (file_header.h). Changes nothing in the file. Refuses one whose
// marks, as SQLite reads them through the log, are not a company file's (kDBNotACompanyFile). Refuses as
// damaged (kDBDamaged) one that cannot be read as a database, and one whose schema is not the host's own:
// that lacks a table, a column, an index, a trigger or a view, or has one more or of another make. Only how
// the schema's words are quoted, spaced and cased may differ, as a rename of a table and back leaves them. A
// file that gives a file a kind of key that none has is damaged too. A failure to read is kDBFailed, or
// kDBDiskFull.
VXDBRetCode ReadLayout(Connection& sql, Host::CompanyFileLayout& layout);

// Makes, once in the process, the schema that ReadLayout compares a file's with, which takes a few
// milliseconds. An opening calls it before it holds the other users up.
void LearnOwnSchema();

}  // namespace Vaultserve
