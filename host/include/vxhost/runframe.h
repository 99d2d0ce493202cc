// How an application tells the reference host what state it is in, and gives it idle time.
#pragma once

#include <cstddef>

#include "vxhost/export.h"
#include "vxplatform/types.h"

namespace Host {

// Announce that the application's modules have been started, and that they are about to be stopped.
// `AnnounceShutdown` also drops the messages that are still posted.
VXHOST_API void AnnounceStartup();
VXHOST_API void AnnounceShutdown();

// The life of the company file, as `SystemIsOpen`, `SystemIsClosing`, `MultiUserMode` and
// `GetVXCurDataFSSpec` tell it. Whoever opens and closes the file calls these. `NoteCompanyFileClosed` sends
// `CNotifyDataSystemClosed` if a file was open.
VXHOST_API void NoteCompanyFileOpened(const char* path, bool multiUser);
VXHOST_API void NoteCompanyFileClosing();
VXHOST_API void NoteCompanyFileClosed();

// The start-up folder is the current folder at its first use, unless it is set. A separator is added if it
// is missing. False, with nothing changed, for a folder that is then longer than 260 characters.
VXHOST_API bool SetStartupFolder(const char* folder);

VXHOST_API void SetStartedAsServer(bool server);
VXHOST_API void SetSdkClient(bool client);
VXHOST_API void SetMainWindows(HWND frame, HWND client);

// Processes and deletes the posted messages, oldest first, those that they post included. Returns how many.
VXHOST_API size_t ProcessPostedMessages();
VXHOST_API size_t PostedMessageCount();

}  // namespace Host
