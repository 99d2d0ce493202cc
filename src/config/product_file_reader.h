// Reads and decrypts the product catalogue or an edition file.
#pragma once

#include <memory>

struct ProductFileText {
  bool wasRead = false;
  std::unique_ptr<char[]> text;  // Null unless the file was decrypted too.
};

ProductFileText ReadProductFile(const char* path);
