// An edition installed for a program under development, so that its settings work as they will for a user.
//
// CAppParameters (vxtools/config/app_parameters.h) answers every read and write with a failure until it has
// settled the version and the edition (flavor) that the program runs as, and it finds an edition only where
// an installer has left one. A program of one's own has no installer yet; this one call plays it:
//
//   VX_PRODUCT_VERSION("29.0");  // Once, outside any function: the version that the edition belongs to.
//
//   if (!Host::InstallDevelopmentEdition()) return 1;  // Before the first use of CAppParameters.
//   const Host::Application application;                // Then the rest: vxhost/application.h.
//
// docs/applications.md ("Settings") says what it leaves where.
#pragma once

#include <string_view>

#include "vxhost/export.h"
#include "vxplatform/files/version_info.h"  // VX_PRODUCT_VERSION

namespace Host {

// Installs `flavor` for the running executable, as an installer would, and answers whether the edition is
// installed now. It must come before the first use of CAppParameters, which settles its edition once for the
// process. A catalogue and an executable that it finds in place it keeps, so calling it at every start costs
// little.
//
// - The executable must state a product version from 12 to 30 (VX_PRODUCT_VERSION,
//   vxplatform/files/version_info.h), and `flavor` must have an executable of its own (GetExeSuffixForFlavor,
//   vxtools/config/flavor_info.h): "pro", "premier", "corvane" and the others of that table. Its case is
//   ignored.
// - The catalogue: when none can be opened that lists the flavor, a new one, which lists it beside those that
//   the old one listed, is written under a new product key (publisher.h) into the common files folder, the
//   value "CommonFilesPath" of kCommonStore; when that value is missing it is set to
//   "<data root>/common/COMMON FILES\DAXMOR\SORRELMARK". Product files written under the earlier key no
//   longer open. The private key is made for that one catalogue and kept nowhere.
// - The edition's executable, "vxapp<suffix>.exe" beside this one: a symbolic link to this one, unless a file
//   of that name is there already.
// - The flavor's node of kProductStore for this version: "Path" is this executable, and
//   "InstallTimeStamp" the present time, which makes the edition this executable's latest installation.
//
// Programs that call it at the same moment take turns, so those that come second find the edition installed
// (the lock of "<data root>/common/installation.lock", vxplatform/files/file_system.h). False when any step
// fails, the steps done before it staying done. One who holds the lock for five seconds without moving is
// taken for hung, or for a stranger: then nothing is written, and the answer is whether the edition is
// installed already, in the catalogue and in its node.
VXHOST_API bool InstallDevelopmentEdition(std::string_view flavor = "pro");

}  // namespace Host
