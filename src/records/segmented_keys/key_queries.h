// The query of each segmented key, and the key images that its rows stand for.
#pragma once

#include <memory>
#include <span>

#include "vxtools/records/imports/storequery_dynamic.h"
#include "vxtools/records/segmented_keys/seg_key.h"

// Every key's rows begin with these.
inline constexpr int kLineNumberColumn = 0;
inline constexpr int kLineViewColumn = 1;

// The rows in key order. Null after a failure, and for a key that has no query.
std::unique_ptr<DQE::IDBResultSet> RunKeyQuery(const SegKeyIF& key);

// Writes into `image` what the key's class would make of that line.
void DQEConstructKey(int keyNumber, const DQE::IDBResultSetRow& row, std::span<char> image);
