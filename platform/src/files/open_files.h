// The files that this layer holds open in this process, known by device and inode.
//
// Closing any descriptor of a file takes away every POSIX lock that the process holds on that file, through
// whichever descriptor it took them, SQLite's included. So a descriptor of a file that the process still
// holds through another is never closed: it is set aside, with no lock of its own, and closed with the last
// descriptor that holds the file. A call that needs a descriptor of such a file for a moment takes one that
// was set aside, when one was opened the same way, so that their number stays small however often it asks.
#pragma once

#include <sys/types.h>

namespace Platform::OpenFiles {

// `descriptor` stays open and holds its file until it is closed.
void Hold(int descriptor);

// Closes a descriptor, held or not, unless the process still holds its file through another; then it is set
// aside. One opened with O_PATH is always closed: it holds no locks, and closing it takes none away. Answers
// false with errno set when `descriptor` is not open.
bool Close(int descriptor);

// A descriptor of `name`, as open(2) answers, for a file that may be held. O_NOFOLLOW is looked up as the
// open would look.
int Open(const char* name, int flags, mode_t mode = 0);

// The same for `name` in the folder open at `folder`, as openat(2) answers.
int OpenAt(int folder, const char* name, int flags, mode_t mode = 0);

}  // namespace Platform::OpenFiles
