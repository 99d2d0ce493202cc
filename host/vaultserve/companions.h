// The files that stand beside an open company file, named from its path.
//
// SQLite keeps a log and an index of the log beside every database in WAL mode: the company file's, and the
// users' database's (users_database.h), which is itself a file beside the company file. All five are made
// while the file is opened, are shared by everybody who has it open, and are deleted by the last to leave, so
// any of them may be missing while nobody is in.
#pragma once

#include <sys/types.h>

#include <array>
#include <optional>
#include <string>

namespace Vaultserve {

enum class Companion { kLog, kIndex, kUsers, kUsersLog, kUsersIndex };

inline constexpr std::array kCompanions = {Companion::kLog, Companion::kIndex, Companion::kUsers,
                                           Companion::kUsersLog, Companion::kUsersIndex};

// The name of `companion` beside the company file `companyPath`.
std::string PathOf(Companion companion, const std::string& companyPath);

// The log and the index that SQLite keeps beside any database in WAL mode, and the journal of one that is not
// in WAL mode, which it may have before it is switched.
std::string LogPathOf(const std::string& database);
std::string LogIndexPathOf(const std::string& database);
std::string JournalPathOf(const std::string& database);

// Whether each of the files that SQLite keeps beside a database, its log, its index and its journal, is a
// regular file of its own, or missing. SQLite would wait for ever on a pipe in their place, or fail at every
// save on a folder or a link, though the opening succeeded. (The users' database needs no such check: the
// first to come deletes whatever is at its names, and others join only the files that those who are in hold.)
bool AreSqliteFilesBesideRegular(const std::string& database);

// Whether the names of all the companions, and the journal that the users' database may have before its log,
// can be made beside the company file. Theirs are longer than its own, too long for the folder when its own
// comes near the longest there is.
bool HasRoomForCompanionNames(const std::string& companyPath);

// A file as it was found at its name: what a user made or joined there, known from then on by where it lies
// on the disk, whatever is done to the name afterwards.
struct Place {
  std::string path;
  dev_t device;
  ino_t inode;
};

// The file that opening `path` reaches, as SQLite reaches it; nothing where there is none.
std::optional<Place> PlaceOf(const std::string& path);

// Whether the name itself is still the file, and not another file or a link to it.
bool IsStillThere(const Place& place);

// Deletes the file by its name only while the name is still its own: what another file's users have made at
// the name meanwhile stays theirs.
void RemoveIfStillThere(const Place& place);

// Opens SQLite's index of a log at `place` to lock, while the name is still that file; -1 otherwise.
// Closing the descriptor takes away every lock that this process's SQLite connections hold on the index, so
// it is closed only once they have closed.
int OpenIndexToLock(const Place& place);

// Every connection holds a shared lock on one byte of the index for as long as it has the index open, and
// one that comes while somebody holds that byte exclusively waits until it is free. Whoever has the byte to
// itself therefore has the log to itself: nobody else is reading or writing it, nor can start to.
//
// While this process's own connection has the index open, its shared lock is made exclusive, which succeeds
// only where no connection of another process has the index open; and made shared again, as the connection
// took it, before the connection closes.
bool KeepOthersFromIndex(int index);
void LetOthersIntoIndex(int index);

// Once this process's connections have closed, holds the byte exclusively through `index` itself, until it is
// closed. Fails while any connection has the index open, this process's too.
bool HoldIndexAlone(int index);

// Opens a companion for reading and writing. If it is missing it is made with exactly `permissions`, those of
// the company file, so that everybody who may write the company file may write the files beside it.
// Negative on failure.
int OpenOrCreate(const std::string& path, mode_t permissions);

}  // namespace Vaultserve
