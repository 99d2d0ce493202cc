// The engine and its cipher objects, against content that the openssl tool puts together.
#include "vxtools/secure/secure_content.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include "secure/sabotage.h"
#include "support/folders.h"
#include "support/product_files.h"
#include "support/shell.h"
#include "vxbasekit/config_values.h"
#include "vxtools/secure/secure_settings.h"
#include "vxtools/secure/support/key.h"

namespace {

using namespace SCE;
using namespace std::string_literals;
using Support::ReadFile;
using Support::RunShell;

const std::string kText = "Net pay: 1,234.56 for the week ending 12 June";
const std::string kVectorBytes = "\0ector of length"s;  // A leading zero must not hide a property.
const std::string kKey = "\0ixteen byte key"s;
const std::string kLongKey = "a key of twentyfour byte";
constexpr uint32_t kHeadVersion = 0x70102;

const Support::KeyFiles& RSAKey() {
  static const Support::KeyFiles key("rsa");
  return key;
}

// ---- The independent maker

std::string Printable(const std::string& bytes) { return RunShell("openssl base64 -A", bytes); }
std::string SHA1(const std::string& bytes) { return RunShell("openssl dgst -sha1 -binary", bytes); }
std::string PKCS1(const std::string& bytes) {
  return RunShell("openssl pkeyutl -sign -inkey " + RSAKey().pem, bytes);
}

std::string OAEP(const std::string& bytes, const Support::KeyFiles& key = RSAKey()) {
  return RunShell("openssl pkeyutl -encrypt -pkeyopt rsa_padding_mode:oaep -inkey " + key.pem, bytes);
}

std::string AES(const std::string& bytes, const std::string& key = kKey,
                const std::string& vector = kVectorBytes) {
  const auto hex = [](const std::string& text) {
    return fmt::format("{:02x}", fmt::join(AsBytes(text), ""));
  };
  return RunShell(fmt::format("openssl enc -aes-{}-cbc -K {} -iv {}", 8 * key.size(), hex(key), hex(vector)),
                  bytes);
}

std::string Headed(uint32_t scheme, const std::string& digestPart, const std::string& body) {
  const std::string head = {'\x02', '\x01', static_cast<char>(scheme), '\xEF', '\xBE', '\xCA'};
  return Printable(head) + Printable(digestPart) + Printable(body);
}

std::string ContentOf(uint32_t scheme) {
  const std::string digest = SHA1(kText);
  const auto derivedKey = [] { return SHA1(kKey + "sea salt") + "tail"; };
  switch (scheme) {
    case 0xCABEEF01: return Headed(scheme, PKCS1(digest), kText);
    case 0xCABEEF02: return Headed(scheme, OAEP(digest), kText);
    case 0xCABEEF03: return Headed(scheme, OAEP(digest), OAEP(kText));
    case 0xCABEEF04: return Headed(scheme, PKCS1(digest), PKCS1(kText));
    case 0xCABEEF05: return Printable(PKCS1(kText));
    case 0xCABEEF20: return Headed(scheme, AES(digest), kText);
    case 0xCABEEF21: return Headed(scheme, AES(digest), AES(kText));
    case 0xCABEEF22: return Headed(scheme, AES(digest, derivedKey()), kText);
    case 0xCABEEF23: return Headed(scheme, AES(digest, derivedKey()), AES(kText, derivedKey()));
    case 0xCABEEF40:
      return Headed(scheme, OAEP(digest + "the block's key.the block's iv..ignored"),
                    AES(kText, "the block's key.", "the block's iv.."));
    case 0xCACAFE02: return Printable(kText);
    case 0xCACAFE40: return AES(kText);
    case 0xCACAFE60: return OAEP(kText);
    default: return Printable(PKCS1(digest + kLongKey)) + Printable(AES(kText, kLongKey, "the fixed vector"));
  }
}

// ---- Driving the engine and the objects

// The plaintext, or else the status as text.
using Outcome = std::string;
using Properties = std::map<int, std::string>;

Outcome Failure(int status) { return std::to_string(status); }

Outcome OpenWith(SecureProperty& bag, const std::string& content, const char* keyFile = nullptr) {
  char* text = nullptr;
  const Status status =
      SecureContentEngine::GetInstance()->Decrypt(bag, content.data(), content.size(), &text, keyFile);
  SecureContentEngine::ReleaseInstance();
  const std::unique_ptr<char[]> owner(text);
  EXPECT_EQ(text != nullptr, status == 7000);
  return text ? text : Failure(status);
}

void Fill(SecureProperty& bag, const Properties& properties) {
  for (const auto& [number, bytes] : properties) bag.SetProperty(number, bytes.data(), bytes.size());
}

Outcome Open(uint32_t scheme, const Properties& properties, const std::string& content,
             const char* keyFile = nullptr) {
  SecureProperty bag(scheme, kHeadVersion);
  Fill(bag, properties);
  return OpenWith(bag, content, keyFile);
}

Properties SharesOf(const std::string& keyFile, int number) {
  Properties shares;
  for (const Buffer& share : secretSplitter::Split(ReadKeyFile(keyFile.c_str()), 3))
    shares[number++] = share.Text();
  return shares;
}

Properties AllKeys() {
  Properties all = {{1, kVectorBytes}, {2, kKey}};
  all.merge(SharesOf(RSAKey().publicText, 3));
  all.merge(SharesOf(RSAKey().privateText, 6));
  return all;
}

SecureObjectPtr Configured(ISecureObject* (*factory)(), uint32_t flags, Kind rsaKind = Kind::kNone,
                           const Properties& properties = {}) {
  SecureObjectPtr object(factory());
  object->SetInt(9, flags);
  object->SetValue(12, rsaKind);
  for (const auto& [number, bytes] : properties) object->SetBuffer(number, bytes.data(), bytes.size());
  return object;
}

template <auto operation>
Outcome Apply(const SecureObjectPtr& object, const std::string& input) {
  uint8_t* output = nullptr;
  uint32_t length = 0;
  const Status status = (*object.*operation)(input.data(), input.size(), &output, &length, nullptr);
  const std::unique_ptr<uint8_t[]> owner(output);
  return status == 7000 ? std::string(output, output + length) : Failure(status);
}
constexpr auto Seal = Apply<&ISecureObject::Encrypt>;
constexpr auto Unseal = Apply<&ISecureObject::Decrypt>;

class SecureContent : public testing::Test {
 protected:
  SecureContent() {
    WriteSetting(kFixedVectorSetting, Buffer(AsBytes("the fixed vector")));
    WriteSetting(kPassphraseSaltSetting, Buffer(AsBytes("sea salt")));
    WriteSetting(kPassphraseTailSetting, Buffer(AsBytes("tail")));
  }

  static void Unset(const Setting& setting) { FileSystem::DCE::SetValue("SecureContent", setting.key, ""); }
};

// ---- Every scheme

struct Recipe {
  uint32_t scheme;
  ISecureObject* (*factory)();
  Kind writingKind;
  uint32_t flags;
};

constexpr Kind kSigning = Kind::AlgRSAPKCS1Private, kSealing = Kind::AlgRSAOAEPPublic;

const Recipe kRecipes[] = {{0xCABEEF01, GetRSAEncryption, kSigning, 0x1110},
                           {0xCABEEF02, GetRSAEncryption, kSealing, 0x1110},
                           {0xCABEEF03, GetRSAEncryption, kSealing, 0x1111},
                           {0xCABEEF04, GetRSAEncryption, kSigning, 0x1111},
                           {0xCABEEF05, GetRSAEncryption, kSigning, 0x101},
                           {0xCABEEF20, GetAESEncryption, Kind::kNone, 0x1110},
                           {0xCABEEF21, GetAESEncryption, Kind::kNone, 0x1111},
                           {0xCABEEF22, GetAESEncryption, Kind::kNone, 0x101110},
                           {0xCABEEF23, GetAESEncryption, Kind::kNone, 0x101111},
                           {0xCABEEF40, GetRSAAESEncryption, kSealing, 0x1111},
                           {0xCACAFE02, GetRFC1113Encode, Kind::kNone, 0},
                           {0xCACAFE40, GetAESEncryption, Kind::kNone, 0x1},
                           {0xCACAFE60, GetRSAEncryption, kSealing, 0x1},
                           {0xCACAFE80, GetRSAAESEncryption, kSigning, 0x10111}};

class EveryScheme : public SecureContent, public testing::WithParamInterface<Recipe> {};

TEST_P(EveryScheme, OpensAndWritesWhatOpensslMakes) {
  const auto [scheme, factory, writingKind, flags] = GetParam();
  const std::string content = ContentOf(scheme);
  Properties keys = AllKeys();
  EXPECT_EQ(Open(scheme, keys, content), kText);
  EXPECT_EQ(Open(1, keys, content), flags & 0x1000 ? kText : Failure(-7015));
  EXPECT_EQ(Open(scheme, {}, content), scheme == 0xCACAFE02 ? kText : Failure(-7005));

  if (flags & 0x10) {
    std::string altered = content;
    char& symbol = altered[altered.size() - 56];  // In the first block of an AES body, far from the padding.
    symbol = symbol == 'A' ? 'B' : 'A';
    const bool bodyIsRSA = factory == GetRSAEncryption && flags & 0x1;
    EXPECT_EQ(Open(scheme, keys, altered), Failure(bodyIsRSA ? -7009 : -7014));
  }

  if (scheme == 0xCACAFE80) keys[1] = "the fixed vector", keys[2] = kLongKey;
  SecureObjectPtr writer = Configured(factory, flags, writingKind, keys);
  writer->SetInt(0, scheme, kHeadVersion);
  const std::string written = Seal(writer, kText);
  writer.reset();
  if (writingKind == kSealing) {  // Its padding is random.
    EXPECT_EQ(Open(scheme, keys, written), kText);
  } else {
    EXPECT_EQ(written, content);
  }
}

INSTANTIATE_TEST_SUITE_P(, EveryScheme, testing::ValuesIn(kRecipes),
                         [](const auto& info) { return fmt::format("{:X}", info.param.scheme); });

// A program that writes protected content holds its cipher object while it reads content through the
// engine: what it wrote, and content of another scheme of the same class, whose flags and RSA kind would
// change what the object writes if the engine set them on it.
TEST_F(SecureContent, LeavesAnObjectThatItsCallerHoldsAsItWas) {
  const std::pair<uint32_t, uint32_t> kWrittenAndOther[] = {
      {0xCABEEF05, 0xCABEEF04}, {0xCACAFE40, 0xCABEEF21}, {0xCACAFE80, 0xCABEEF40}, {0xCACAFE02, 0xCACAFE02}};
  for (const auto& [written, other] : kWrittenAndOther) {
    const Recipe& recipe = *std::ranges::find(kRecipes, written, &Recipe::scheme);
    Properties keys = AllKeys();
    if (written == 0xCACAFE80) keys[1] = "the fixed vector", keys[2] = kLongKey;
    SecureObjectPtr held = Configured(recipe.factory, recipe.flags, recipe.writingKind, keys);
    held->SetInt(0, written, kHeadVersion);

    const std::string content = Seal(held, kText);
    EXPECT_EQ(Open(written, keys, content), kText) << std::hex << written;
    EXPECT_EQ(Open(other, AllKeys(), ContentOf(other)), kText) << std::hex << other;
    EXPECT_EQ(recipe.factory(), held.get());
    EXPECT_EQ(Seal(held, kText), content) << std::hex << written;
    held.reset();
  }
}

// ---- The engine

TEST_F(SecureContent, ContentCannotChooseASchemeWithoutAHead) {
  SecureProperty bag(1, 1);
  const std::string forged = "AQAC/srK" + Printable("anything");
  EXPECT_EQ(OpenWith(bag, forged), Failure(-7015));
  EXPECT_EQ(OpenWith(bag, forged), Failure(-7015));

  for (const char* tooShort : {"", "\x02\x01\x21\xEF\xBE", "AgEh774="}) {
    EXPECT_EQ(Open(1, AllKeys(), tooShort), Failure(-7015));
  }
  // A head that is not printable chooses its scheme, which then finds it unreadable.
  EXPECT_EQ(Open(1, AllKeys(), "\x02\x01\x21\xEF\xBE\xCA and so on"), Failure(-7013));
}

TEST_F(SecureContent, WipesTheBagOnceItWasHandedOver) {
  SecureProperty bag(1, kHeadVersion);
  Fill(bag, AllKeys());
  const std::string content = ContentOf(0xCABEEF21);
  EXPECT_EQ(OpenWith(bag, Headed(0xCABEEF06, "no such", "scheme")), Failure(-7015));
  EXPECT_EQ(OpenWith(bag, content), kText);
  EXPECT_EQ(OpenWith(bag, content), Failure(-7005));
}

TEST_F(SecureContent, SaysWhatIsWrongWithTheContent) {
  const std::string content = ContentOf(0xCABEEF01), front = content.substr(0, 8 + 172);
  const std::pair<std::string, int> kCases[] = {
      {content.substr(0, 8), -7016},
      {front, -7016},
      {"AwEB777K" + content.substr(8), -7013},
      {ContentOf(0xCABEEF04), -7013},
      {"AgEB7w==" + content.substr(8), -7013},
      {front + "not*printable", -7007},
      {std::string(content).replace(8, 1, "*"), -7007},
      {Headed(0xCABEEF01, OAEP(SHA1(kText)), kText), -7009},
      {Headed(0xCABEEF01, PKCS1(SHA1(kText) + "x"), kText), -7014},
  };
  for (const auto& [damaged, status] : kCases)
    EXPECT_EQ(Open(0xCABEEF01, AllKeys(), damaged), Failure(status)) << damaged;
  EXPECT_EQ(Open(0xCACAFE02, {}, "not*printable"), Failure(-7006));

  for (const size_t length : {20, 36, 51}) {
    const std::string keyBlock = OAEP(std::string(length, 'k'));
    EXPECT_EQ(Open(0xCABEEF40, AllKeys(), Headed(0xCABEEF40, keyBlock, AES(kText))), Failure(-7016))
        << length;
  }
}

TEST_F(SecureContent, FillsAndCutsKeysAndVectors) {
  const std::string text = "0123456789012345678901234567890123456789";
  for (const auto& [given, used] : {std::pair{1, 16}, {16, 16}, {17, 24}, {24, 24}, {25, 32}, {40, 32}}) {
    std::string key = text.substr(0, given), vector = key;
    key.resize(used, '\xAA');
    vector.resize(16, '\xBB');
    EXPECT_EQ(
        Open(0xCACAFE40, {{1, text.substr(0, given)}, {2, text.substr(0, given)}}, AES(kText, key, vector)),
        kText);
  }
}

TEST_F(SecureContent, TheLengthOfABlankKeyTextSizesTheKeyOfTheBlock) {
  Properties keys = AllKeys();
  keys[2] = std::string(24, '\0');
  const std::string keyBlock = OAEP(SHA1(kText) + kLongKey + kVectorBytes);
  EXPECT_EQ(Open(0xCABEEF40, keys, Headed(0xCABEEF40, keyBlock, AES(kText, kLongKey))), kText);
}

TEST_F(SecureContent, InventsNothingThatItLacks) {
  EXPECT_EQ(Open(0xCACAFE40, {{2, kKey}}, AES(kText)), Failure(-7005));
  EXPECT_EQ(Open(0xCACAFE40, {{1, std::string(16, '\0')}, {2, kKey}}, AES(kText)), Failure(-7005));
  EXPECT_EQ(Open(0xCACAFE40, {{1, kVectorBytes}}, AES(kText)), Failure(-7005));

  Properties keys = AllKeys();
  keys[1] = "short", keys[2] = "x";
  EXPECT_EQ(Open(0xCACAFE80, keys, ContentOf(0xCACAFE80)), kText);
  keys[1] = "the fixed vector";
  Unset(kFixedVectorSetting);
  EXPECT_EQ(Open(0xCACAFE80, keys, ContentOf(0xCACAFE80)), Failure(-7005));

  for (const Setting& setting : {kPassphraseSaltSetting, kPassphraseTailSetting}) {
    Unset(setting);
    EXPECT_EQ(Open(0xCABEEF23, AllKeys(), ContentOf(0xCABEEF23)), Failure(-7005));
    EXPECT_EQ(Seal(Configured(GetAESEncryption, 0x100001, Kind::kNone, AllKeys()), kText), Failure(-7005));
    ASSERT_TRUE(WriteSetting(setting, Buffer(AsBytes(std::string(setting.size, 's')))));
  }
}

TEST_F(SecureContent, TakesTheFileThenTheSharesThenTheText) {
  const Support::KeyFiles stranger("stranger");
  const std::string content = ContentOf(0xCABEEF05), keyText = ReadFile(RSAKey().publicText);
  Properties wrong = SharesOf(stranger.publicText, 3);
  ASSERT_EQ(wrong[3].size(), 217);
  wrong[21] = keyText;
  EXPECT_EQ(Open(0xCABEEF05, wrong, content, RSAKey().publicText.c_str()), kText);
  EXPECT_EQ(Open(0xCABEEF05, wrong, content, "missing"), Failure(-7009));
  EXPECT_EQ(Open(0xCACAFE60, {}, OAEP(kText), RSAKey().privateText.c_str()), kText);

  for (const std::string& spoiled : {""s, wrong[4].substr(1), wrong[3]}) {
    Properties keys = wrong;
    keys[4] = spoiled;
    EXPECT_EQ(Open(0xCABEEF05, keys, content), kText);
    keys.erase(21);
    EXPECT_EQ(Open(0xCABEEF05, keys, content), Failure(-7005));
  }

  // Printable text that is no key of the kind that the scheme needs is passed over like a missing source.
  Support::WriteFile("no key", Printable("no key"));
  const std::string privateText = ReadFile(RSAKey().privateText);
  const Properties right = SharesOf(RSAKey().publicText, 3);
  EXPECT_EQ(Open(0xCABEEF05, right, content, "no key"), kText);
  EXPECT_EQ(Open(0xCABEEF05, right, content, RSAKey().privateText.c_str()), kText);
  EXPECT_EQ(Open(0xCABEEF05, {{21, keyText}}, content, "no key"), kText);
  EXPECT_EQ(Open(0xCABEEF05, {{21, privateText}}, content, "no key"), Failure(-7005));
}

TEST_F(SecureContent, CutsTheDigestPartByTheModulus) {
  const Support::KeyFiles large("large", 1536);
  SecureProperty bag(0xCABEEF02, kHeadVersion);
  bag.SetModulusBits(1536);
  EXPECT_EQ(OpenWith(bag, Headed(0xCABEEF02, OAEP(SHA1(kText), large), kText), large.privateText.c_str()),
            kText);
}

TEST_F(SecureContent, FreesNoSecretUnwiped) {
  const std::string content = ContentOf(0xCABEEF40), keyText = ReadFile(RSAKey().privateText);
  for (const std::string& secret : {kText, "the block's key."s, keyText.substr(100, 40), kLongKey}) {
    const FreedArrayWatch watch(secret);
    EXPECT_EQ(Open(0xCABEEF40, {{2, kLongKey.substr(0, 16)}}, content, RSAKey().privateText.c_str()), kText);
    SecureProperty bag(0xCABEEF40, kHeadVersion);
    Fill(bag, {{2, kLongKey}});
    Fill(bag, {{2, "another"}});
    EXPECT_EQ(watch.Leaks(), secret == kText ? 1 : 0);  // The caller's own copy.
  }
}

TEST_F(SecureContent, SurvivesEveryFailedAllocation) {
  const std::string content = ContentOf(0xCABEEF40);
  const Properties keys = AllKeys();
  std::set<Outcome> outcomes;
  for (int granted = 0;; ++granted) {
    const FailingArray failure(granted);
    outcomes.insert(Open(0xCABEEF40, keys, content));
    if (!failure.HasFailed()) break;
  }
  EXPECT_THAT(outcomes,
              testing::ElementsAre("-7001", "-7004", "-7005", "-7007", "-7009", "-7011", "-7013", kText));
}

TEST(SecureFile, IsReadWhole) {
  uint32_t length = 7;
  EXPECT_EQ(ReadSecureFile("missing", &length), nullptr);
  EXPECT_EQ(length, 0);
  for (const std::string& bytes : {""s, "a\0b"s}) {
    Support::WriteFile("content", bytes);
    const std::unique_ptr<char[]> content(ReadSecureFile("content", &length));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(std::string(content.get(), length), bytes);
  }
}

// ---- The objects alone

TEST(CipherObject, WritesStoredFormsWithoutPrintableText) {
  const SecureObjectPtr object =
      Configured(GetAESEncryption, 0x1011, Kind::kNone, {{1, kVectorBytes}, {2, kKey}});
  object->SetInt(0, 0x0A0B0C0D, 0x0102);
  object->SetValue(10, Kind::AlgMD5);  // Not for this class.
  const std::string content = "\x02\x01\x0D\x0C\x0B\x0A" + AES(SHA1(kText)) + AES(kText);
  EXPECT_EQ(Seal(object, kText), content);
  EXPECT_EQ(Unseal(object, content), kText);
  EXPECT_EQ(Unseal(object, content.substr(0, 6 + 32)), Failure(-7016));
  EXPECT_EQ(Unseal(object, Seal(object, "")), "");
}

TEST(CipherObject, KeepsARandomKeyUntilItIsReleased) {
  SecureObjectPtr object = Configured(GetAESEncryption, 0x1);
  const std::string content = Seal(object, kText);
  EXPECT_EQ(GetAESEncryption(), object.get());
  EXPECT_EQ(Unseal(object, content), kText);

  object.reset();
  object = Configured(GetAESEncryption, 0x1);
  EXPECT_EQ(Unseal(object, content), Failure(-7005));
  EXPECT_NE(Seal(object, kText), content);
}

TEST(CipherObject, SaysWhyItCannotEncrypt) {
  const Properties keys = AllKeys();
  for (const auto& [kind, limit] : {std::pair{kSealing, 86}, {kSigning, 117}}) {
    const SecureObjectPtr object = Configured(GetRSAEncryption, 0x1, kind, keys);
    EXPECT_EQ(Seal(object, std::string(limit, 'x')).size(), 128);
    EXPECT_EQ(Seal(object, std::string(limit + 1, 'x')), Failure(-7017));
  }
  EXPECT_EQ(Seal(Configured(GetRSAEncryption, 0x1, Kind::AlgRSAOAEPPrivate, keys), kText), Failure(-7008));
  EXPECT_EQ(Seal(Configured(GetRSAEncryption, 0x1, kSigning), kText), Failure(-7005));
  EXPECT_EQ(Seal(Configured(GetRSAEncryption, 0x110, kSigning, keys), ""), Failure(-7010));

  const SecureObjectPtr object = Configured(GetRSAAESEncryption, 0x11, kSigning, keys);
  object->SetValue(10, Kind::AlgRC4);
  EXPECT_EQ(Seal(object, kText), Failure(-7004));
  object->SetValue(11, Kind::AlgRC5CBCPad);
  EXPECT_EQ(Seal(object, kText), Failure(-7008));
}

TEST(CipherObject, DrawsNothingFromAnUnseededGenerator) {
  const Properties keys = AllKeys();
  std::thread([&] {
    ASSERT_TRUE(BreakRandomSource());
    EXPECT_EQ(Seal(Configured(GetAESEncryption, 0x1), kText), Failure(-7005));
    EXPECT_EQ(Seal(Configured(GetRSAEncryption, 0x1, kSealing, keys), kText), Failure(-7008));
    EXPECT_EQ(Seal(Configured(GetRSAEncryption, 0x1, Kind::AlgRSAPKCS1Public, keys), kText), Failure(-7008));
  }).join();
}

}  // namespace
