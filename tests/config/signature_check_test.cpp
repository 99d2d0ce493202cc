// Small PE files, signed by osslsigncode under certificates that the openssl tool makes. Countersignatures,
// which osslsigncode makes only through a server, are added with libcrypto.
#include "vxtools/config/signature_check.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "support/child_process.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "support/shell.h"
#include "vxbasekit/config_values.h"
#include "vxtools/core/memory_guards.h"

namespace {

using Platform::RootKind;
using Support::ReadFile;
using Support::RunShell;
using Support::WriteFile;

// The accented letter is two bytes in this UTF-8 subject but the single byte E9 in the name that
// the fixture stores, so a match needs a conversion. Of the two units only the second is the
// expected one.
const std::string kPublisher = "/O=Daxmor/OU=Sales/OU=Release Desk/CN=Daxmor Caf\xC3\xA9, Inc.";
// Without CA:FALSE the usual openssl configuration makes a certificate from `req -x509` an
// authority. The roots and the intermediate below rely on that and pass no such option.
const std::string kSigningUsage = "-addext basicConstraints=CA:FALSE -addext extendedKeyUsage=codeSigning";

// The headers start at 0x40, and a 4-byte mark and a 20-byte file header bring the optional header
// to 0x40 + 24 = 0x58. kSection is both the size of all headers and the file offset of the code.
constexpr size_t kOptionalHeader = 0x58, kChecksum = kOptionalHeader + 64, kSection = 0x200;
// Entry 4 of the data directories, 8 bytes each, holds the file offset of the signature table and
// then its size, here at 0x58 + 96 + 32 + 4 = 0xDC. The 96 is that of 32-bit images (64-bit ones
// have 112), so whatever uses this constant needs a 32-bit image.
constexpr size_t kTableSizeField = kOptionalHeader + 96 + 4 * 8 + 4;

// Copies the words in the machine's byte order, which must be little-endian like the PE format.
// The image does not grow, so it must already reach to the end of the last word.
void Put(std::string& image, size_t offset, std::initializer_list<uint32_t> words) {
  std::memcpy(&image[offset], words.begin(), 4 * words.size());
}

uint32_t WordAt(const std::string& image, size_t offset) {
  uint32_t word;
  std::memcpy(&word, &image[offset], sizeof word);
  return word;
}

// One code section, and then `overlay` bytes that belong to none.
std::string Image(bool is64Bit = false, size_t overlay = 0) {
  const uint32_t optionalSize = is64Bit ? 240 : 224;
  std::string image(kSection, '\0');
  image.replace(0, 2, "MZ");
  // The first word, at 0x3C, is the offset of the word right after it. The seven words end at 0x3C
  // + 28 = 0x58, where the optional header begins.
  Put(image, 0x3C, {0x40, 0x4550, is64Bit ? 0x18664u : 0x1014Cu, 0, 0, 0, 0x01020000 | optionalSize});
  Put(image, kOptionalHeader, {is64Bit ? 0x20Bu : 0x10Bu});
  Put(image, kOptionalHeader + 32, {0x1000, 0x200, 4, 0, 4, 0, 0x2000, kSection});
  // The count of the directory entries stands right before them, at offset 92 of a 32-bit header
  // and 108 of a 64-bit one, so it is reckoned from the header's end.
  Put(image, kOptionalHeader + optionalSize - 16 * 8 - 4, {16});
  image.replace(kOptionalHeader + optionalSize, 5, ".text");
  Put(image, kOptionalHeader + optionalSize + 8, {0x200, 0x1000, 0x200, kSection, 0, 0, 0, 0x60000020});
  return image + std::string(0x200, '\x90') + std::string(overlay, 'o');
}

// Makes <name>.key, and <name>.crt with the chain above it. Without an issuer it is a root.
void Certify(const std::string& name, const std::string& subject, const std::string& issuer = "",
             const std::string& options = "") {
  const std::string key =
      options.find("-newkey") == options.npos ? "-newkey ec -pkeyopt ec_paramgen_curve:P-256" : "";
  const std::string signer = issuer.empty() ? "" : fmt::format("-CA {0}.crt -CAkey {0}.key", issuer);
  // The options come last so that they can override what stands before them, as `-days 1` does
  // with the 30 days. The subject is in single quotes and so may contain none.
  RunShell(fmt::format(
      "openssl req -x509 -utf8 -nodes -days 30 -keyout {0}.key -out {0}.crt -subj '{1}' {2} {3} {4}", name,
      subject, key, signer, options));
  // The certificate itself stays first, followed by its issuers up to the root. Readers that take
  // only the first entry, such as Countersigned and `openssl x509`, depend on this order.
  if (!issuer.empty()) WriteFile(name + ".crt", ReadFile(name + ".crt") + ReadFile(issuer + ".crt"));
}

std::string SignedBy(const std::string& name, const std::string& image = Image(),
                     const char* digest = "sha256", const std::string& options = "") {
  WriteFile("plain.exe", image);
  // The old output is removed first, so that a failed signing cannot pass off an earlier file as
  // its result.
  RunShell(fmt::format(
      "rm -f signed.exe && osslsigncode sign -certs {0}.crt -key {0}.key -h {1} {2} -in plain.exe "
      "-out signed.exe",
      name, digest, options));
  return ReadFile("signed.exe");
}

// Given a null pointer, the encoder allocates the buffer, which is then the caller's to free. A
// failure returns a size below zero, which becomes an empty string.
template <typename Object>
std::string Encoded(const Object* object, int (*encode)(const Object*, unsigned char**)) {
  unsigned char* bytes = nullptr;
  const int size = encode(object, &bytes);
  std::string encoded(reinterpret_cast<const char*>(bytes), std::max(size, 0));
  OPENSSL_free(bytes);
  return encoded;
}

// Adds to the signature of `file` a countersignature by `authority`, as of `utcSeconds`, of the digest of
// `stamped` (by default the signer's signature, as it should be).
std::string Countersigned(const std::string& file, const std::string& authority, int64_t utcSeconds,
                          std::string stamped = "") {
  // The word before the size is the table's file offset. The encoded message follows an 8-byte
  // entry header, and the decoder stops where the encoding ends, so the padding behind it does not
  // matter.
  const size_t table = WordAt(file, kTableSizeField - 4);
  const auto* next = reinterpret_cast<const unsigned char*>(&file[table + 8]);
  const std::unique_ptr<PKCS7, decltype(&PKCS7_free)> message(
      d2i_PKCS7(nullptr, &next, static_cast<long>(file.size() - table - 8)), PKCS7_free);
  // Borrowed from the message, which frees it. What is added to it below is written out when the
  // message is encoded again.
  PKCS7_SIGNER_INFO* signer = sk_PKCS7_SIGNER_INFO_value(message->d.sign->signer_info, 0);
  if (stamped.empty()) {
    stamped.assign(reinterpret_cast<const char*>(ASN1_STRING_get0_data(signer->enc_digest)),
                   ASN1_STRING_length(signer->enc_digest));
  }

  const auto read = [](const std::string& name, auto reader) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new_file(name.c_str(), "r"), BIO_free);
    return reader(pem.get(), nullptr, nullptr, nullptr);
  };
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(read(authority + ".crt", PEM_read_bio_X509),
                                                                X509_free);
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      read(authority + ".key", PEM_read_bio_PrivateKey), EVP_PKEY_free);
  const std::unique_ptr<PKCS7_SIGNER_INFO, decltype(&PKCS7_SIGNER_INFO_free)> counter(PKCS7_SIGNER_INFO_new(),
                                                                                      PKCS7_SIGNER_INFO_free);
  // The attribute that receives this string takes ownership of it, hence no smart pointer. The
  // same holds for the signing time and for `sequence`.
  ASN1_OCTET_STRING* digest = ASN1_OCTET_STRING_new();
  const std::string digestBytes = RunShell("openssl dgst -sha256 -binary", stamped);
  ASN1_OCTET_STRING_set(digest, reinterpret_cast<const unsigned char*>(digestBytes.data()), 32);
  // The attributes must all be in place before the signing, because the signature covers them; the
  // stamped bytes are bound only through the digest among them.
  EXPECT_TRUE(
      PKCS7_SIGNER_INFO_set(counter.get(), certificate.get(), key.get(), EVP_sha256()) &&
      PKCS7_add_signed_attribute(counter.get(), NID_pkcs9_contentType, V_ASN1_OBJECT,
                                 OBJ_nid2obj(NID_pkcs7_data)) &&
      PKCS7_add_signed_attribute(counter.get(), NID_pkcs9_signingTime, V_ASN1_UTCTIME,
                                 ASN1_UTCTIME_set(nullptr, utcSeconds)) &&
      PKCS7_add_signed_attribute(counter.get(), NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING, digest) &&
      PKCS7_SIGNER_INFO_sign(counter.get()) && PKCS7_add_certificate(message.get(), certificate.get()));

  ASN1_STRING* sequence = ASN1_STRING_new();
  const std::string counterBytes = Encoded(counter.get(), i2d_PKCS7_SIGNER_INFO);
  ASN1_STRING_set(sequence, counterBytes.data(), static_cast<int>(counterBytes.size()));
  // This attribute lies outside what the signer signed, so the signer's own signature still holds.
  PKCS7_add_attribute(signer, NID_pkcs9_countersignature, V_ASN1_SEQUENCE, sequence);

  std::string signature = Encoded(message.get(), i2d_PKCS7);
  // Taken before the padding: a message of 1501 bytes gives 1509 here, is padded to 1504, and
  // gives 1512 as the table size below.
  const auto length = static_cast<uint32_t>(8 + signature.size());
  signature.resize((signature.size() + 7) / 8 * 8, '\0');
  std::string result = file.substr(0, table) + std::string(8, '\0') + signature;
  Put(result, table, {length, 0x00020200});
  Put(result, kTableSizeField, {static_cast<uint32_t>(8 + signature.size())});
  return result;
}

// Each call replaces signer.key and signer.crt, which therefore belong to the latest call. An
// empty issuer makes the signer its own root.
std::string SignedAs(const std::string& subject, const std::string& issuer = "root",
                     const std::string& options = kSigningUsage) {
  Certify("signer", subject, issuer, options);
  return SignedBy("signer");
}

// Starts each test with one trusted root and the expected names. No test root is installed, so a
// test that needs one must write it.
class SignatureCheck : public testing::Test {
 protected:
  SignatureCheck() {
    Certify("root", "/CN=Trusted Root");
    WriteFile(Platform::RootCertificatesPath(RootKind::kTrusted), ReadFile("root.crt"));
    Expect(kPublisherNameKey, "Daxmor Caf\xE9, Inc.");
    Expect(kPublisherUnitKey, "Release Desk");
    Expect(kUpdateSignerNameKey, "Daxmor Updates");
    Expect(kTestRootIssuerKey, "Test Root");
  }

  static void Expect(const char* key, const char* name) {
    FileSystem::DCE::SetValue(kSignatureSection, key, name);
  }

  // Unsigned, so that results compare directly with the hexadecimal codes. One m_check serves all
  // calls of a test, so what it keeps from one file can still be seen after the next.
  uint32_t Check(const std::string& file, int mode = 0) {
    WriteFile("checked.exe", file);
    return m_check.VerifyTrust("checked.exe", mode);
  }

  CTVerifyTrust m_check;
};

TEST_F(SignatureCheck, AcceptsOurFilesOfEveryShape) {
  Certify("middle", "/CN=Intermediate", "root");
  Certify("ours", kPublisher, "middle", kSigningUsage + " -newkey rsa:2048");
  for (const char* digest : {"sha1", "sha256", "sha512"})
    EXPECT_EQ(Check(SignedBy("ours", Image(), digest)), 0) << digest;
  // The overlay lies outside the section, and its length is no multiple of eight. Any mode but 1
  // is expected to act like 0 here.
  EXPECT_EQ(Check(SignedBy("ours", Image(true, 200'003)), /*mode=*/7), 0);
  EXPECT_EQ(Check(SignedBy("ours", Image(), "md5")), 0x80090008);
}

TEST_F(SignatureCheck, TellsMissingAndUnsignedFiles) {
  EXPECT_EQ(m_check.VerifyTrust("missing.exe", 0), 100001);
  EXPECT_EQ(m_check.VerifyTrust(nullptr, 0), 100001);
  // A file that opens but cannot be parsed as an image gets the same code as an image without a
  // signature, not the one for a missing file.
  for (const std::string& file : {Image(), std::string(), std::string("MZ, but only text")}) {
    EXPECT_EQ(Check(file), 0x800B0100);
  }
}

TEST_F(SignatureCheck, SaysWhenMemoryRunsOut) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers' allocators end the process instead of failing.";
#endif
  // An ordinary process cannot raise a lowered hard limit again, so only a child may run under it.
  Support::ChildProcess cramped([&](const Support::Channel&) {
    // Under the library's new-handler, which would end the application but for the check's own answer.
    GMemInitMod();
    // Allocated before the limit is set. The 8 MiB of room left above the present size then cannot
    // take a second 32 MiB.
    const std::string path(32 << 20, 'x');
    // Room for small things, but not for a copy of the path.
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t room = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (8 << 20);
    const rlimit limit = {room, room};
    setrlimit(RLIMIT_AS, &limit);
    EXPECT_EQ(m_check.VerifyTrust(path.c_str(), 0), 100000);
  });
  EXPECT_EQ(cramped.Wait(), 0);
}

TEST_F(SignatureCheck, NoticesEveryAlteredByteOfTheImage) {
  const std::string file = SignedAs(kPublisher);
  // The eight extra bytes are the header of the signature entry. Of the 1032 bytes only the four
  // of the checksum may change unnoticed, because the digest leaves them out.
  for (size_t i = 0; i < Image().size() + 8; ++i) {
    std::string altered = file;
    altered[i] ^= 0x10;
    const uint32_t result = Check(altered);
    EXPECT_EQ(result == 0, i >= kChecksum && i < kChecksum + 4) << i;
    if (i >= kSection && i < Image().size()) {
      EXPECT_EQ(result, 0x80096010) << i;
    }
  }
}

TEST_F(SignatureCheck, RefusesAForgedOrStuffedSignature) {
  const std::string file = SignedAs(kPublisher);
  const size_t table = Image().size();
  EXPECT_EQ(Check(file + "12345678"), 0x800B0100);
  EXPECT_EQ(Check(file.substr(0, file.size() - 8)), 0x800B0100);

  // The directory and the entry's header both count the extra bytes, so the sizes agree and
  // nothing lies behind the table. The bytes must still be noticed inside it.
  std::string stuffed = file + "12345678";
  Put(stuffed, kTableSizeField, {WordAt(file, kTableSizeField) + 8});
  Put(stuffed, table, {WordAt(stuffed, kTableSizeField)});
  EXPECT_EQ(Check(stuffed), 0x800B0100);

  std::string scratched = file;
  // At most seven bytes of padding end the file, so the twelfth byte from the end is still within
  // the signature.
  scratched[file.size() - 12] ^= 1;  // In the signer's signature, which comes last.
  EXPECT_EQ(Check(scratched), 0x80096010);

  // Other code, with its own digest written into our signature.
  const auto digestOf = [](std::string image) {
    // The later field is erased first; the other way round, the directory entry would have moved
    // by four bytes.
    return RunShell("openssl dgst -sha256 -binary", image.erase(kTableSizeField - 4, 8).erase(kChecksum, 4));
  };
  std::string forged = file;
  forged[kSection] = '\xCC';
  // Signing fills only fields that digestOf leaves out, so the digest of the unsigned image can be
  // found in the signed file. Afterwards image and digest agree, but the signature still covers
  // the old digest.
  forged.replace(forged.find(digestOf(Image())), 32, digestOf(forged.substr(0, table)));
  EXPECT_EQ(Check(forged), 0x80096010);

  // One replaced letter gives the subject the expected name and keeps every length, so only the
  // signature on the certificate can tell.
  std::string renamed = SignedAs("/OU=Release Desk/CN=Faxmor Caf\xC3\xA9, Inc.");
  renamed[renamed.find("Faxmor")] = 'D';
  EXPECT_EQ(Check(renamed), 0x80096004);
}

TEST_F(SignatureCheck, InsistsOnASoundChain) {
  // This root has the trusted root's name but another key.
  Certify("impostor", "/CN=Trusted Root");
  EXPECT_EQ(Check(SignedAs(kPublisher, "impostor")), 0x800B0109);
  EXPECT_EQ(Check(SignedAs(kPublisher, "root", "-addext extendedKeyUsage=serverAuth")), 0x800B0110);
  // Fit to sign code, but no authority, so it must not vouch for another certificate.
  Certify("customer", "/CN=Not An Authority", "root", kSigningUsage);
  EXPECT_EQ(Check(SignedAs(kPublisher, "customer")), 0x800B010A);

  const std::string file = SignedAs(kPublisher);
  const Support::FakeClock nextYear(Platform::UtcSeconds() + 365 * 86'400);
  EXPECT_EQ(Check(file), 0x800B0101);
}

// Certificates last 30 days, our signer's only one; a sound timestamp keeps a signature for longer.
TEST_F(SignatureCheck, ATimestampFromATrustedAuthorityOutlivesTheCertificate) {
  const std::string stamping =
      "-addext basicConstraints=CA:FALSE -addext extendedKeyUsage=critical,timeStamping -newkey rsa:2048";
  Certify("authority", "/CN=Time Authority", "root", stamping);
  Certify("impostor", "/CN=Trusted Root");
  Certify("stranger", "/CN=Time Authority", "impostor", stamping);
  // An authority limited to code signing passes that limit on to what it issues, so the stamping
  // usage of `unfit` does not count.
  Certify("codeOnly", "/CN=Code Signing Authority", "root", "-addext extendedKeyUsage=codeSigning");
  Certify("unfit", "/CN=Time Authority", "codeOnly", stamping);
  Certify("lifelong", kPublisher, "root",
          "-addext basicConstraints=CA:FALSE -addext extendedKeyUsage=codeSigning,1.3.6.1.4.1.311.10.3.13");
  // The last `-days` wins. A stamp at `later`, two days on, is within the authority's 30 days but
  // after this certificate's only one. RSA signatures also have a fixed length, which the
  // transplant below needs.
  Certify("ours", kPublisher, "root", kSigningUsage + " -newkey rsa:2048 -days 1");

  const int64_t now = Platform::UtcSeconds(), later = now + 2 * 86'400;
  const auto stamped = [&](const std::string& signer, const std::string& authority, int64_t at = 0,
                           const std::string& image = Image()) {
    return SignedBy(signer, image, "sha256",
                    fmt::format("-time {1} -TSA-certs {0}.crt -TSA-key {0}.key -TSA-time {2}", authority, now,
                                at ? at : now));
  };

  // The token of another signature, one that has the same length. Its nonce and serial number vary in length.
  const std::string recipient = stamped("ours", "authority");
  const std::string tokenId = "\x06\x0A\x2B\x06\x01\x04\x01\x82\x37\x03\x03\x01";
  const auto signatureLength = [](const std::string& file) {  // As its encoding says: 30 82 <2 bytes>.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(file.at(Image().size() + 8 + i)); };
    // Two length bytes follow 0x82: 1F 40 would give 0x1F << 8 | 0x40 = 8000.
    return byte(1) == 0x82 ? byte(2) << 8 | byte(3) : -1;
  };
  std::string donor = recipient;
  // The enclosing structures state their lengths, which a plain replacement of bytes leaves as
  // they are. So signing is repeated, at most 64 times, until both lengths agree.
  for (int i = 0; i < 64 && (donor == recipient || signatureLength(donor) != signatureLength(recipient));
       ++i) {
    donor = stamped("ours", "authority", 0, std::string(Image()).replace(kSection, 1, "\xCC"));
  }
  ASSERT_EQ(signatureLength(donor), signatureLength(recipient));
  std::string transplanted = recipient;
  transplanted.replace(transplanted.find(tokenId), transplanted.npos, donor.substr(donor.find(tokenId)));

  std::string scratched = recipient;
  scratched[scratched.size() - 12] ^= 1;  // In the authority's signature, which comes last.

  // Today every case gives 0: a stamp that does not count is no error while the certificate is
  // still valid. `nextYear` is the result once only a stamp can help.
  const struct {
    const char* what;
    std::string file;
    uint32_t nextYear;
  } cases[] = {
      {"stamped", recipient, 0},
      {"not stamped", SignedBy("ours"), 0x800B0101},
      {"stamped under an unknown root", stamped("ours", "stranger"), 0x800B0101},
      {"stamped under an authority for code only", stamped("ours", "unfit"), 0x800B0101},
      {"stamped after the certificate lapsed", stamped("ours", "authority", later), 0x800B0101},
      {"for lifetime signing", stamped("lifelong", "authority"), 0x800B0101},
      {"with the token of another signature", transplanted, 0x800B0101},
      {"with a scratched token", scratched, 0x800B0101},
      {"countersigned", Countersigned(SignedBy("ours"), "authority", now), 0},
      {"countersigned under an unknown root", Countersigned(SignedBy("ours"), "stranger", now), 0x800B0101},
      {"countersigned over other bytes", Countersigned(SignedBy("ours"), "authority", now, "other"),
       0x800B0101},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.file), 0) << c.what;
  const Support::FakeClock nextYear(now + 365 * 86'400);
  for (const auto& c : cases) EXPECT_EQ(Check(c.file), c.nextYear) << c.what << ", next year";

  // Before the certificate was valid, under a timestamp from a time when it is.
  const std::string early = stamped("ours", "authority", now + 3'600);
  const Support::FakeClock yesterday(now - 86'400);
  EXPECT_EQ(Check(early), 0x800B0101);
}

TEST_F(SignatureCheck, ComparesWholeNames) {
  // Near misses: the expected text inside a longer name, in the wrong field, beside another common
  // name, or in an organization that would read as a unit if the subject were flattened into one
  // text.
  for (const char* subject : {
           "/OU=Release Desk/CN=Somebody Else",
           "/OU=Release Desk/CN=Not Daxmor Caf\xC3\xA9, Inc.",
           "/OU=Release Desk/CN=Daxmor Caf\xC3\xA9, Inc., Jr.",
           "/OU=Release Desk/CN=Somebody Else/CN=Daxmor Caf\xC3\xA9, Inc.",
           "/OU=Daxmor Caf\xC3\xA9, Inc./OU=Release Desk",
           "/OU=Release Desks/CN=Daxmor Caf\xC3\xA9, Inc.",
           "/O=OU=Release Desk, x/CN=Daxmor Caf\xC3\xA9, Inc.",
       }) {
    EXPECT_EQ(Check(SignedAs(subject)), 100009) << subject;
  }
  // An empty expected unit matches nothing, rather than everything.
  Expect(kPublisherUnitKey, "");
  EXPECT_EQ(Check(SignedAs(kPublisher)), 100009);
}

TEST_F(SignatureCheck, ATestRootLeadsToTheNamesOnlyForUpdates) {
  Certify("test", "/CN=Test Root");
  const std::string update = SignedAs("/CN=Daxmor Updates", "test"), other = SignedAs(kPublisher, "test");
  EXPECT_EQ(Check(update, 1), 0x800B0109);

  WriteFile(Platform::RootCertificatesPath(RootKind::kTest), ReadFile("test.crt"));
  // Both modes give this code under the test root, but only mode 1 goes on to the signer's names
  // and dates. In mode 0 the code therefore says nothing about the name.
  EXPECT_EQ(Check(update, 0), 0x800B010D);
  EXPECT_EQ(m_check.GetNotAfter(), SYSTEMTIME{});
  EXPECT_EQ(Check(update, 1), 0x800B010D);
  EXPECT_NE(m_check.GetNotAfter(), SYSTEMTIME{});
  EXPECT_EQ(Check(other, 1), 100009);
  EXPECT_EQ(Check(std::string(update).replace(kSection, 1, "x"), 1), 0x80096010);
  // The name for updates counts only under the test root, even in mode 1.
  EXPECT_EQ(Check(SignedAs("/CN=Daxmor Updates", "root"), 1), 100009);
}

TEST_F(SignatureCheck, KeepsTheDatesOfTheLastCertificateThatItRead) {
  ASSERT_EQ(Check(SignedAs(kPublisher)), 0);
  const CTVerifyTrust copy = m_check;
  // An unsigned file has no certificate to read, so the dates of the file before it remain.
  EXPECT_EQ(Check(Image()), 0x800B0100);

  const auto text = [](const SYSTEMTIME& t) {
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}Z", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                       t.wSecond);
  };
  for (const CTVerifyTrust& check : {m_check, copy}) {
    EXPECT_EQ(
        fmt::format("notBefore={}\nnotAfter={}\n", text(check.GetNotBefore()), text(check.GetNotAfter())),
        RunShell("openssl x509 -in signer.crt -noout -dates -dateopt iso_8601"));
  }
}

TEST_F(SignatureCheck, TrustAndNamesNeverComeFromDifferentFiles) {
  // One file has a good chain and the wrong name, the other the right name and an unknown root. A
  // result of 0 would need the chain of one and the name of the other.
  const std::string trusted = SignedAs("/CN=Somebody Else"), wellNamed = SignedAs(kPublisher, "");
  WriteFile("raced.exe", trusted);
  // The thread is stopped and joined when it goes out of scope, also if a failed assertion leaves
  // the loop early.
  const std::jthread attacker([&](std::stop_token stop) {
    for (bool turn = false; !stop.stop_requested(); turn = !turn) {
      WriteFile("next.exe", turn ? trusted : wellNamed);
      // A rename swaps the whole file at once, so a half-written file never appears under the name
      // being checked.
      std::rename("next.exe", "raced.exe");
    }
  });
  for (int i = 0; i < 200; ++i) {
    const int32_t result = m_check.VerifyTrust("raced.exe", 0);
    ASSERT_TRUE(result == 100009 || result == CERT_E_UNTRUSTEDROOT) << result;
  }
}

}  // namespace
