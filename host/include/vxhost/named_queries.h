// The named queries of the reference host's query engine.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vxhost/export.h"
#include "vxtools/telemetry/imports/storequery.h"

namespace Host {

// May answer null, when the query cannot be had just now.
using NamedQueryMaker = std::function<std::unique_ptr<DQE::IDBDynamicCannedQuery>(DBMgr::DMTransaction*)>;

// Adds a query, or replaces the one of that name.
VXHOST_API void DefineNamedQuery(const std::string& name, NamedQueryMaker maker);

}  // namespace Host
