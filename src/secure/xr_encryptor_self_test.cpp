// XREncryptor::Test, which leaves files for a developer to look at.
#include <fmt/core.h>

#include <cstdlib>
#include <string>

#include "vxbasekit/files.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/profile.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/secure/xr_encryptor.h"

namespace {

constexpr char kCaption[] = "Encryptor Debug Test Complete";
constexpr size_t kSampleSize = 1440;
constexpr size_t kTestFileNameSize = 1020;

// Each line takes 60 bytes, so 24 of them make 1440 exactly. The final resize keeps the size right
// if the wording changes, since WriteSampleFiles encrypts kSampleSize bytes whatever the text.
std::string SampleText() {
  std::string text;
  for (int line = 1; text.size() < kSampleSize; ++line) {
    text += fmt::format("{:02} Every debit has its credit, so the books always balance.\n", line);
  }
  text.resize(kSampleSize);
  return text;
}

const unsigned char* BytesOf(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Copies by length, because a random key may contain zero bytes.
std::string KeyOf(const XREncryptor& encryptor) {
  int length = 0;
  const unsigned char* key = encryptor.GetKey(&length);
  return {key, key + length};
}

// Takes a reference that is not const, because GetXMLReadyKey makes its letters on the first call.
std::string XMLReadyKeyOf(XREncryptor& encryptor) {
  int length = 0;
  const unsigned char* key = encryptor.GetXMLReadyKey(&length);
  return {key, key + length};
}

// Binary mode keeps a key byte of 0x0A from being widened into a line ending. The flush makes a
// late write error count before the stream closes.
HRESULT WriteKey(const std::string& path, const std::string& key) {
  const Util::Stream file(Util::_VXfopen(path.c_str(), "wb"));
  const bool isWritten = file && std::fwrite(key.data(), 1, key.size(), file.get()) == key.size() &&
                         std::fflush(file.get()) == 0;
  return isWritten ? S_OK : E_FAIL;
}

// Answers the summary of the six files.
std::string WriteSampleFiles(XREncryptor& encryptor, const std::string& folder) {
  std::string summary = fmt::format("These files were written to {}:\n", folder);
  // A file that fails only changes its own line of the summary, and the remaining ones are still
  // tried.
  const auto make = [&](const std::string& name, const char* meaning, const auto& write) {
    const bool isWritten = write(folder + "\\" + name) == S_OK;
    summary += fmt::format("\n{}: {}", name, isWritten ? meaning : "COULD NOT BE WRITTEN.");
  };
  const std::string encrypted = "OlmEncrypted.bin";
  // The function it answers only refers to `reader`, so it must be used within the same statement.
  // Temporaries such as XREncryptor() last until `make` has returned, which is long enough.
  const auto decryptWith = [&](const XREncryptor& reader) {
    return [&](const std::string& path) {
      return reader.decrypt((folder + "\\" + encrypted).c_str(), path.c_str());
    };
  };
  const std::string key = KeyOf(encryptor);

  // Has to come first, since the three decrypted files are all read from this one.
  make(encrypted, "the sample text, encrypted.", [&](const std::string& path) {
    return encryptor.encrypt(BytesOf(SampleText()), path.c_str(), kSampleSize);
  });
  make("OlmDecrypted.txt", "decrypted again; it should be readable.", decryptWith(encryptor));
  // A default-constructed encryptor draws a random key of its own.
  make("OlmBogus.txt", "decrypted with another key; it should be nonsense.", decryptWith(XREncryptor()));
  make(fmt::format("Encryptor{}.key", key.size()), "the key.",
       [&](const std::string& path) { return WriteKey(path, key); });
  make(fmt::format("XML-READY{}.key", key.size()), "the key as letters.",
       [&](const std::string& path) { return WriteKey(path, XMLReadyKeyOf(encryptor)); });
  // Rebuilds an encryptor from the copied bytes, which checks that GetKey and the constructor
  // agree. That constructor takes the length as a single byte, so the cast relies on keys of at
  // most 255 bytes.
  make("OlmDecrypted2.txt", "decrypted with a copy of the key; it should be readable.",
       decryptWith(XREncryptor(BytesOf(key), static_cast<unsigned char>(key.size()))));
  return summary;
}

// Answers what to add to the summary.
std::string TryDevelopersFile(const XREncryptor& encryptor) {
  char name[kTestFileNameSize];
  _UtilGetPrivateProfileString("debugging", "XREncryptionTestFile", "", name, sizeof name,
                               GetVXDebugIniFileName());
  const Util::Stream input(Util::_VXfopen(name, "rb"));
  // When no such file can be opened, this part is left out and the summary says nothing about it.
  if (!input) return "";

  const std::string encrypted = std::string(name) + ".enc", decrypted = std::string(name) + ".dec";
  const Util::Stream output(Util::_VXfopen(encrypted.c_str(), "wb"));
  // Encrypts between open streams but decrypts by path. `output` is still open when the encrypted
  // file is read, which works because Encrypt flushes the stream before it answers S_OK.
  if (encryptor.Encrypt(input.get(), output.get()) != S_OK ||
      encryptor.decrypt(Platform::FullPath(encrypted).c_str(), Platform::FullPath(decrypted).c_str()) !=
          S_OK) {
    return fmt::format("\n\nThe file, {}, could not be encrypted and decrypted.", name);
  }
  return fmt::format(
      "\n\nAlso, the file, {0}, was encrypted and written out to {1}.\n"
      "The encrypted file was decrypted to {2}, which should be identical to {0}.",
      name, encrypted, decrypted);
}

// Takes a random key to letters and back. The letters lie between 0x60 and 0x6F, so none is a NUL
// that would cut the text short when it is passed as a C string.
bool XMLReadyKeyReadsBack() {
  XREncryptor original;
  return KeyOf(XREncryptor(XMLReadyKeyOf(original).c_str())) == KeyOf(original);
}

}  // namespace

void XREncryptor::Test() {
  std::string summary = "Nothing was written, because TMP names no folder.";
  if (const char* folder = std::getenv("TMP"); folder && *folder) {
    XREncryptor encryptor;
    summary = WriteSampleFiles(encryptor, Platform::FullPath(folder));
    summary += TryDevelopersFile(encryptor);
  }
  // This check needs no folder, so it stands outside the branch that writes files.
  VX_VERIFY(XMLReadyKeyReadsBack());
  MessageBoxA(GetForegroundWindow(), summary.c_str(), kCaption, MB_OK);
}
