// Installing an edition for this program, and two runs that detect it and share a setting.
#include "vxhost/installation.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include "chapters.h"
#include "vxhost/application.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/config/app_parameters.h"
#include "vxtools/config/installed_editions.h"

VX_PRODUCT_VERSION("29.0");

namespace {

bool CountThisRun() {
  const Host::Application application;
  const CAppParameters& parameters = CAppParameters::Instance();
  int runs = 0;
  parameters.ReadValueData(kXmlUserProductStore, kFlavorLevel, "Runs", runs);
  PrintLine(fmt::format("Version {}, edition {} ({} stratum); earlier runs: {}.", parameters.GetVersion(),
                        parameters.GetFlavor(), parameters.GetStratum(), runs));
  return parameters.WriteValueData(kXmlUserProductStore, kFlavorLevel, "Runs", runs + 1) == S_OK;
}

}  // namespace

void InstallAndRunTwice() {
  PrintHeading("An installation");
  // A new catalogue under a new key, the edition's executable beside this one, and its registry entry.
  Require(Host::InstallDevelopmentEdition("pro"), "the edition cannot be installed");
  char folder[MAX_PATH];
  Require(GetCommonFilesPath(folder), "the installation names no common files folder");
  PrintLine(fmt::format("The catalogue is in {}.", Platform::NativePath(folder)));

  for (int run = 0; run < 2; ++run) {
    const pid_t child = fork();
    if (child == 0) _exit(!CountThisRun());
    int status = -1;
    Require(child > 0 && waitpid(child, &status, 0) == child && status == 0, "a run lost its setting");
  }
}
