// A way to open an SQLite database whose log index may be cut short under us without ending the process.
//
// SQLite maps the index of a database's log (the "-shm" file) into the memory of every process that uses
// it. A process that touches a mapped page which the file no longer has is stopped with SIGBUS, and anybody
// who may write the file can cut it short. A database opened through the file system that GuardedIndexes
// names instead has each page of its index that is no longer there put back as a private page of zeros, and
// the connection is told so: from then on its view of the index is its own, which the other users no longer
// share, and nothing it would commit on that view may reach the database. Only for a database that this
// host makes and owns itself: SQLite's own answers on such a view are no longer to be trusted, and it is for
// the connection to stop using it (connection.h).
#pragma once

#include <atomic>

struct sqlite3;

namespace Vaultserve {

// The name under which SQLite knows this file system, registered at the first call. It passes everything
// through to SQLite's default one, and also handles SIGBUS from then on, passing any fault outside the
// indexes that it maps on to the handler that was there before, or else ending the process as the system
// would. A handler that the program installs later takes the place of ours, and must pass on what is not its
// own for the guard to go on working.
const char* GuardedIndexes();

// For a connection opened through GuardedIndexes: set once a page of its main database's index was found
// missing. Null for any other connection.
const std::atomic<bool>* IndexLossOf(sqlite3* connection);

}  // namespace Vaultserve
