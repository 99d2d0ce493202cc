#include "vxtools/secure/encryptor.h"

#include <optional>
#include <string>

#include "vxbasekit/files.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/imports/runframe.h"

namespace {

constexpr size_t kLongestJoinedName = 264;

std::optional<std::string> PathOf(const char* name) {
  if (!name || !*name) return std::nullopt;
  if (Platform::IsSeparator(name[0]) || name[1] == ':') return name;
  const std::string path = std::string(GetStartupDir()) + name;
  return path.size() <= kLongestJoinedName ? std::optional(path) : std::nullopt;
}

Util::Stream Open(const char* name, const char* mode) {
  const auto path = PathOf(name);
  return Util::Stream(path ? Util::_VXfopen(path->c_str(), mode) : nullptr);
}

bool IsSameFile(FILE* stream, const char* name) {
  const auto path = PathOf(name);
  struct stat opened, named;
  return path && fstat(fileno(stream), &opened) == 0 && Util::_VX_stat(path->c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

HRESULT WriteNamedFile(const char* name, const auto& write) {
  Util::Stream output = Open(name, "wb");
  if (!output) return E_FAIL;
  const HRESULT result = write(output.get());
  const bool isClosed = std::fclose(output.release()) == 0;
  return isClosed || FAILED(result) ? result : E_FAIL;
}

}  // namespace

const unsigned char* const VXEncryptor::defaultKey = nullptr;

const unsigned char* const& VXEncryptor::GetKey(int* length) const {
  if (length) *length = 0;
  return defaultKey;
}

const unsigned char* const& VXEncryptor::GetXMLReadyKey(int* length) { return VXEncryptor::GetKey(length); }

HRESULT VXEncryptor::decrypt(const char* inputName, const char* outputName) const {
  const Util::Stream input = Open(inputName, "rb");
  if (!input || HasEmptyKey() || IsSameFile(input.get(), outputName)) return E_FAIL;
  return WriteNamedFile(outputName, [&](FILE* output) { return Decrypt(input.get(), output); });
}

HRESULT VXEncryptor::decrypt(const char* inputName, CString& output) const {
  const Util::Stream input = Open(inputName, "rb");
  return input ? Decrypt(input.get(), output) : E_FAIL;
}

HRESULT VXEncryptor::encrypt(const unsigned char* data, const char* outputName, unsigned int length) const {
  if (HasEmptyKey()) return E_FAIL;
  return WriteNamedFile(outputName, [&](FILE* output) { return Encrypt(data, output, length); });
}

HRESULT VXEncryptor::encrypt(const CString& text, FILE* output) const {
  return Encrypt(reinterpret_cast<const unsigned char*>(text.GetString()), output, text.GetLength());
}
