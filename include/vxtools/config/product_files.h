// What the product catalogue and the edition file have in common: both are protected content of the scheme
// SCE::kSchemeProductFile, which only the vendor's private key can write.
//
// An installation opens them with three shares of the public key (1024 bits, exponent 65537) and with the
// scheme's fixed vector. All four are settings: see secure/secure_settings.h.
#pragma once

#include "vxtools/secure/secure_settings.h"

inline constexpr char kCatalogFileName[] = "vxcatalog.dat";

inline constexpr SCE::Setting kProductKeyShareSettings[] = {
    {"ProductKeyShare1", 217}, {"ProductKeyShare2", 217}, {"ProductKeyShare3", 217}};
