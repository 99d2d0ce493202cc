/*
 * Holds the system version as one atomic value, 10.0 until it is set, so readers never see half a
 * change.
 */
#include "vxplatform/version.h"

#include <atomic>

namespace Platform {
namespace {

constinit std::atomic<SystemVersion> systemVersion = SystemVersion{10, 0};

}  // namespace

SystemVersion GetSystemVersion() { return systemVersion; }

void SetSystemVersion(SystemVersion version) { systemVersion = version; }

}  // namespace Platform
