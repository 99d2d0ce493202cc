// What the engine's support classes promise beyond what the schemes exercise.
#include <gtest/gtest.h>

#include "support/folders.h"
#include "support/shell.h"
#include "vxplatform/files/file.h"
#include "vxtools/secure/support/cipher_run.h"
#include "vxtools/secure/support/digest.h"
#include "vxtools/secure/support/printable.h"

namespace {

using namespace SCE;

Buffer Of(std::string_view text) { return Buffer(AsBytes(text)); }

TEST(SecureBuffer, JoinsSplitsAndWipes) {
  EXPECT_FALSE(Of("ab").Concat(Of("")));
  EXPECT_EQ(Of("").Concat(Of("cd")).Text(), "cd");

  Buffer rest = Of("abcde");
  EXPECT_FALSE(rest.Split(6, rest));
  EXPECT_EQ(rest.Split(2, rest).Text(), "ab");
  EXPECT_EQ(rest.Text(), "cde");

  rest.SetLength(1);
  rest.Wipe();
  EXPECT_EQ(rest.GetLength(), 1);
  rest.SetLength(3);
  EXPECT_EQ(rest.Text(), "\xFF\xFF\xFF");
}

TEST(SecurePrintable, HasRoomForTheShortestInputs) {
  for (const auto& [bytes, text] : {std::pair{"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(Encode(Of(bytes)).Result().Text(), text);
    EXPECT_EQ(Decode::Run(Of(text)).Text(), bytes);
  }
  EXPECT_TRUE(Encode(Of("")).Result());
  EXPECT_FALSE(Decode::Run(Of("")));
}

TEST(SecureDigest, KnowsThreeKinds) {
  for (const auto& [kind, name] :
       {std::pair{Kind::AlgMD5, "md5"}, {Kind::AlgSHA1, "sha1"}, {Kind::AlgSHA256, "sha256"}}) {
    Digest digest(kind);
    EXPECT_TRUE(digest.Update("ab", 2));
    EXPECT_FALSE(digest.Update("ab", 0));
    EXPECT_EQ(digest.Compute(Of("c")).Text(),
              Support::RunShell(std::string("openssl dgst -binary -") + name, "abc"));
  }
  EXPECT_FALSE(Digest(Kind::AlgCBCAESPad).Final());
  EXPECT_FALSE(Digest(Kind::kNone).Final());
}

TEST(SecureCipherRun, ServesTheStreamCipherAndRefusesAnUnfitKey) {
  const Key key(KeyFormat::kRaw, Of("Key"));
  const Buffer ciphertext = Encrypt(Of("Plaintext"), key, Kind::AlgRC4).Run();
  EXPECT_EQ(ciphertext.Text(), "\xBB\xF3\x16\xE8\xD9\x40\xAF\x0A\xD3");
  EXPECT_EQ(Decrypt(ciphertext, key, Kind::AlgRC4).Run().Text(), "Plaintext");

  Encrypt unfit(ciphertext, key, Kind::AlgRSAOAEPPublic);
  EXPECT_FALSE(unfit.IsReady());
  EXPECT_FALSE(unfit.Run());
  EXPECT_EQ(unfit.GetOverhead(), 42);
}

TEST(SecureKeyFile, IsReadOnlyWhenNobodyElseHasIt) {
  EXPECT_FALSE(ReadKeyFile("key"));
  Support::WriteFile("key", "");
  EXPECT_FALSE(ReadKeyFile("key"));
  Support::WriteFile("key", "text");
  EXPECT_STREQ(ReadKeyFile("key").Text().data(), "text");

  const HANDLE other = CreateFileA("key", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  EXPECT_FALSE(ReadKeyFile("key"));
  CloseHandle(other);
}

}  // namespace
