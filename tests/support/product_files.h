// Really encrypted product files, under a key that is made for the test. Each function throws when it fails.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Support {

// A fresh RSA key from the openssl tool, in three files of the scratch folder.
struct KeyFiles {
  explicit KeyFiles(std::string_view name, int bits = 1024);

  std::string pem, privateText, publicText;
};

// The first call gives the installation its key. The folders above the file are made.
void WriteProtectedFile(std::string_view path, std::string_view text);

// Writes "vxcatalog.dat", with a group for each flavor, into `folder`; by default the working folder.
void InstallCatalog(const std::vector<std::string>& flavors, std::string_view folder = "");

}  // namespace Support
