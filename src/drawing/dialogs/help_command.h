#pragma once

#include "vxtools/drawing/imports/viewkit_commands.h"

// The command that shows a topic of the help. Ids are the application's own constants, so none is escaped.
inline CCommandAndArgs HelpCommand(const char* helpId) {
  return CCommandAndArgs(Util::Format("vxw:vxhelp?action=show&hapid=%s&scope=topic&mode=default", helpId));
}
