// The vendor's side of the product files (vxtools/config/product_files.h): what a release build and an
// installer do so that the application finds a catalogue that it can open.
//
// A key file holds the printable text of an RSA key of 1024 bits with exponent 65537. The openssl tool makes
// them:
//
//   openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out key.pem
//   openssl pkcs8 -topk8 -nocrypt -in key.pem -outform DER | openssl base64 -A > private.key
//   openssl pkey -in key.pem -pubout -outform DER | openssl base64 -A > public.key
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "vxhost/export.h"

namespace Host {

// Stores the shares of the public key, and a fresh vector, in the installation's settings. Files that were
// written before no longer open. False when the key is not such a key or the settings cannot be written.
VXHOST_API bool InstallProductKey(const char* publicKeyFile);

// Writes `text` as a protected file for this installation. A failure leaves the file as it was.
VXHOST_API bool WriteProductFile(std::string_view path, std::string_view text, const char* privateKeyFile);

// The text of a catalogue that has a group and one product for each flavor, and nothing else.
VXHOST_API std::string CatalogText(std::span<const std::string> flavors, int productVersion);

}  // namespace Host
