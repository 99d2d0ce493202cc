#include "vxtools/secure/xr_encryptor.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "secure/sabotage.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "vxbasekit/files.h"
#include "vxbasekit/profile.h"
#include "vxhost/runframe.h"
#include "vxtools/core/ini_files.h"

namespace {

using namespace std::string_literals;
using Support::ReadFile;
using Support::WriteFile;

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

Util::Stream Open(const char* name, const char* mode) { return Util::Stream(std::fopen(name, mode)); }

std::string KeyOf(const VXEncryptor& encryptor) {
  int length = -1;
  const unsigned char* key = encryptor.GetKey(&length);
  return {key, key + length};
}

std::string LettersOf(VXEncryptor& encryptor) {
  int length = -1;
  const unsigned char* key = encryptor.GetXMLReadyKey(&length);
  return {key, key + length};
}

std::string Enciphered(const VXEncryptor& encryptor, std::string text) {
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  EXPECT_EQ(encryptor.Encrypt(bytes, bytes, text.size()), S_OK);
  return text;
}

TEST(XREncryptor, EnciphersAsWorkedByHand) {
  // Read backwards, the key 01 0D F0 gives the rotations 3, 7 and 2.
  EXPECT_EQ(Enciphered(XREncryptor(Bytes("\x01\x0D\xF0"), 3), "ABCDE"), "\x02\xA7\xCE\x2A\x24");
  EXPECT_EQ(Enciphered(XREncryptor(Bytes("\x07ignored"), 0), "\x87\x87\x07"), "\x01\x01\0"s);
}

TEST(XREncryptor, EveryRouteAgreesAtEveryLength) {
  const XREncryptor encryptor("0123456789abcd");
  for (const size_t length : {0, 1, 6, 7, 8, 14, 10'000}) {
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(i % 255 + 1);
    const std::string ciphertext = Enciphered(encryptor, text);
    WriteFile("plain", text);

    EXPECT_EQ(encryptor.encrypt(Bytes(text), "a", length), S_OK);
    EXPECT_EQ(encryptor.encrypt(CString(text), Open("b", "wb").get()), S_OK);
    EXPECT_EQ(encryptor.Encrypt(Open("plain", "rb").get(), Open("c", "wb").get()), S_OK);
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(ReadFile(name), ciphertext) << name << length;

    CString appended = "kept:";
    std::string inMemory(length, '?');
    EXPECT_EQ(encryptor.decrypt("a", "back"), S_OK);
    EXPECT_EQ(encryptor.decrypt("a", appended), S_OK);
    EXPECT_EQ(encryptor.Decrypt(Bytes(ciphertext), reinterpret_cast<unsigned char*>(inMemory.data()), length),
              S_OK);
    EXPECT_EQ(ReadFile("back"), text);
    EXPECT_EQ(appended.View(), "kept:" + text);
    EXPECT_EQ(inMemory, text);
  }
}

TEST(XREncryptor, ANulEndsTheTextOfItsBlock) {
  const XREncryptor encryptor("11223344");
  WriteFile("a", Enciphered(encryptor, "ab\0defgh\0j"s));
  CString text;
  EXPECT_EQ(encryptor.decrypt("a", text), S_OK);
  EXPECT_EQ(text.View(), "abefgh");
}

TEST(XREncryptor, KeysAreRandomCopiedAndSpelt) {
  XREncryptor spelt(Bytes("\0\xFF\x1E"s), 3);
  EXPECT_EQ(LettersOf(spelt), "``ooan");
  EXPECT_EQ(KeyOf(XREncryptor("``ooanx")), "\0\xFF\x1E"s);

  auto random = std::make_unique<XREncryptor>();
  const std::string key = KeyOf(*random), letters = LettersOf(*random);
  EXPECT_THAT(key.size(), testing::AllOf(testing::Ge(128), testing::Le(255)));
  EXPECT_NE(KeyOf(XREncryptor()), key);

  XREncryptor copy = *random;
  spelt = *random;
  random.reset();
  spelt = *std::addressof(spelt);
  for (XREncryptor* holder : {&copy, &spelt}) {
    EXPECT_EQ(KeyOf(*holder), key);
    EXPECT_EQ(LettersOf(*holder), letters);
  }
}

TEST(XREncryptor, AFailureBeforeTheStartLeavesTheOutputAlone) {
  WriteFile("in", "input");
  WriteFile("out", "precious");
  XREncryptor empty("x");
  std::thread([&] {
    ASSERT_TRUE(BreakRandomSource());
    EXPECT_EQ(KeyOf(XREncryptor()), "");
  }).join();

  unsigned char byte = 'b';
  CString text;
  EXPECT_EQ(LettersOf(empty), "");
  EXPECT_EQ(empty.Encrypt(&byte, &byte, 1), E_FAIL);
  EXPECT_EQ(empty.decrypt("in", text), E_FAIL);
  EXPECT_EQ(empty.decrypt("in", "out"), E_FAIL);
  EXPECT_EQ(empty.encrypt(&byte, "out", 1), E_FAIL);
  EXPECT_EQ(XREncryptor().decrypt("missing", "out"), E_FAIL);
  EXPECT_EQ(XREncryptor().decrypt("out", "./out"), E_FAIL);
  EXPECT_EQ(ReadFile("out"), "precious");
}

TEST(XREncryptor, ReportsWhatGoesWrongOnTheWay) {
  const XREncryptor encryptor;
  WriteFile("in", "input");
  EXPECT_EQ(encryptor.encrypt(Bytes("x"), "/dev/full", 1), E_FAIL);
  EXPECT_EQ(encryptor.decrypt("in", "/dev/full"), E_FAIL);
  EXPECT_EQ(encryptor.encrypt("x", Open("/dev/full", "wb").get()), E_FAIL);
  EXPECT_EQ(encryptor.Encrypt(Open("unreadable", "wb").get(), Open("out", "wb").get()), E_FAIL);
  const FailingArray failure(0);
  EXPECT_EQ(encryptor.encrypt("x", Open("out", "wb").get()), E_OUTOFMEMORY);
}

TEST(XREncryptor, NamesStartInTheStartupFolder) {
  const std::string folder = Support::ScratchPath("start/");
  std::filesystem::create_directory(folder);
  ASSERT_TRUE(Host::SetStartupFolder(folder.c_str()));
  const std::string longest(264 - folder.size(), 'n');
  EXPECT_EQ(XREncryptor().encrypt(Bytes("x"), longest.c_str(), 1), S_OK);
  EXPECT_EQ(ReadFile(folder + longest).size(), 1);
  EXPECT_EQ(XREncryptor().encrypt(Bytes("x"), (longest + "n").c_str(), 1), E_FAIL);
}

TEST(XREncryptor, TheSelfTestWritesItsFilesIntoTmp) {
  const Support::MessageBoxRecorder recorder;
  WriteFile("mine.txt", "a developer's file");
  _UtilWritePrivateProfileString("debugging", "XREncryptionTestFile", "mine.txt", GetVXDebugIniFileName());
  unsetenv("TMP");
  XREncryptor::Test();
  EXPECT_FALSE(std::filesystem::exists("mine.txt.enc"));

  std::filesystem::create_directory("tmp");
  setenv("TMP", "tmp", 1);
  XREncryptor::Test();
  const std::string sample = ReadFile("tmp/OlmDecrypted.txt"), summary = recorder.Texts().back();
  EXPECT_EQ(sample.size(), 1440);
  EXPECT_EQ(ReadFile("tmp/OlmDecrypted2.txt"), sample);
  EXPECT_NE(ReadFile("tmp/OlmBogus.txt"), sample);
  EXPECT_EQ(ReadFile("mine.txt.dec"), "a developer's file");
  EXPECT_THAT(
      summary,
      testing::EndsWith(
          "\n\nAlso, the file, mine.txt, was encrypted and written out to mine.txt.enc.\n"
          "The encrypted file was decrypted to mine.txt.dec, which should be identical to mine.txt."));

  const std::string length = summary.substr(summary.find("XML-READY") + 9, 3);
  const XREncryptor fromFile(ReadFile("tmp/XML-READY" + length + ".key").c_str());
  EXPECT_EQ(KeyOf(fromFile), ReadFile("tmp/Encryptor" + length + ".key"));
  EXPECT_EQ(Enciphered(fromFile, sample), ReadFile("tmp/OlmEncrypted.bin"));
}

}  // namespace
