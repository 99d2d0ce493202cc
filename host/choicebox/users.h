// The users' way into the company file: who this process's own accounts are, apart from the users whom
// others logged in as.
#pragma once

#include <cstdint>

namespace Choicebox {

// The name of this process's own account `userId`, active or not; empty for an id that it has none for.
const char* OwnUserName(int32_t userId);

}  // namespace Choicebox
