// How a name of the user's own files is followed (Privacy::kPrivate, vxplatform/files/file_system.h).
//
// The system follows every link on the way, whoever made it. Someone else who may write a folder on the way
// could then send a save, a line of the log or a lock anywhere the user may write. So the name is walked one
// step at a time, each from the folder that the step before opened: a link is followed only when the user
// or the superuser made it, and another's is refused. What the walk answers stays the folder that it found,
// whatever is renamed or linked meanwhile.
#pragma once

#include <optional>
#include <string>

#include "descriptor.h"

namespace Platform {

// What the last step of a name is taken for.
enum class LastStep {
  kFile,    // A file, written where a link of the user's leads, or at the link itself when it leads nowhere.
  kName,    // A name that is to be taken; a link there is left alone.
  kFolder,  // A folder that is there; the answer is the folder itself, named ".".
  kNewFolder  // The same, with each missing folder on the way made, private.
};

struct OwnPlace {
  Descriptor folder;  // Open with O_PATH.
  std::string name;   // A single step, never a link that another made.
};

// Nothing, with the last error set, when a step is missing or no folder, or a link on the way is another's
// (ERROR_ACCESS_DENIED, also said on standard error).
std::optional<OwnPlace> OwnPlaceOf(const std::string& name, LastStep last);

// Whether a link with this status may be followed: the user or the superuser made it.
bool IsOwnLink(const struct stat& link);

}  // namespace Platform
