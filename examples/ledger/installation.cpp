// Installing an edition under a fresh key, and two runs that detect it and share a setting.
#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "chapters.h"
#include "vxhost/application.h"
#include "vxhost/publisher.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/files/version_info.h"
#include "vxtools/config/app_parameters.h"
#include "vxtools/config/flavor_info.h"
#include "vxtools/config/product_files.h"
#include "vxtools/config/store/registry_node.h"

VX_PRODUCT_VERSION("29.0");

namespace {

constexpr int kVersion = 29;
constexpr char kFlavor[] = "pro";

// The vendor's part. The library makes no RSA keys, and the private one is not left with the installation.
void PublishCatalog() {
  Require(std::system(
              "exec 2>openssl.log && "
              "openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out key.pem && "
              "openssl pkcs8 -topk8 -nocrypt -in key.pem -outform DER | openssl base64 -A >private.key && "
              "openssl pkey -in key.pem -pubout -outform DER | openssl base64 -A >public.key") == 0,
          "the openssl tool made no key: see openssl.log");
  const std::string flavors[] = {"pro", "premier", "corvane"};
  const bool isPublished =
      Host::InstallProductKey("public.key") &&
      Host::WriteProductFile(kCatalogFileName, Host::CatalogText(flavors, kVersion), "private.key");
  for (const char* name : {"key.pem", "private.key", "public.key", "openssl.log"}) DeleteFileA(name);
  Require(isPublished, "the catalogue cannot be written");
  PrintLine(fmt::format("{} begins {:.48}...", kCatalogFileName,
                        Platform::ReadWholeFile(kCatalogFileName).value()));
}

// The installer's part: the edition's executable, which is a copy of this program, and its registry entry.
void InstallEdition() {
  const std::string program = Platform::FullPath("vxapp" + GetExeSuffixForFlavor(kFlavor).value() + ".exe");
  Require(CopyFileA(Platform::ExecutablePath().c_str(), program.c_str(), FALSE),
          "the program cannot be copied");

  StoreStatus status = kStoreOk;
  const DataNodePtr node =
      CreateRegistryFlavorNode(kProductStore, kVersion, kFlavor, kNodeReadWrite, nullptr, nullptr, &status);
  Require(node && node->SetStringValue("Path", program.c_str()) == kStoreOk &&
              node->SetStringValue("InstallTimeStamp", "07/04/2019 01:30:00 PM") == kStoreOk,
          "the edition cannot be registered");
  Platform::SetExecutablePath(program);
}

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
  PublishCatalog();
  InstallEdition();

  for (int run = 0; run < 2; ++run) {
    const pid_t child = fork();
    if (child == 0) _exit(!CountThisRun());
    int status = -1;
    Require(child > 0 && waitpid(child, &status, 0) == child && status == 0, "a run lost its setting");
  }
}
