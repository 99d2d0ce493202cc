#include "vxbasekit/ops.h"
#include "vxhost/edition.h"
#include "vxtools/core/imports/capset.h"
#include "vxtools/core/imports/panelkit.h"

namespace {

bool wizardRunning = false;

}  // namespace

bool isNewUpgradeFlow() { return true; }

bool isUpgradeFlowEnabled() { return wizardRunning; }

void Host::SetUpgradeWizardRunning(bool running) { wizardRunning = running; }

void CUpgradeWizardError::Show(const char* text) { VXWarnMsgO(nullptr, VX_HERE, text, /*alsoLog=*/true); }
