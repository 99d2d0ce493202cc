/*
 * Reports the active edition's code name as the flavor.
 */
#include "vxhost/edition.h"

#include "vxtools/config/imports/capset_edition.h"

Util::TString Capset::GetFlavor() { return Host::ActiveEdition().codeName; }
