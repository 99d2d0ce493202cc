/*
 * Tests the layer between callers and methods: the checks on handles and their order, the search
 * for a method that fits, and what remains of a context after a failed init. The cipher tests pass
 * their own method lists, some with altered entries, to steer that search. The last tests cover
 * the host's memory and string routines and the processor detection, which is compared with the
 * compiler runtime and the kernel.
 */
#include <algorithm>
#include <fstream>
#include <string>

#include "base/cpu.h"
#include "frame/objects.h"
#include "toolkit/harness.h"
#include "vxtoolkit/host.h"

using namespace Toolkit;

namespace {

using Frame = WatchedHeap;

const Data kIv(16, 7);

int FailingKind(const CryptoKind**) { return 1; }
// Reports success without setting a format, while FailingKind reports failure. Callers have to
// notice both.
int FailingFormat(const CryptoKeyFormat**) { return 0; }

TEST_F(Frame, HandlesAreCheckedAndCleared) {
  const CryptoKeyPtr key = NewKey();
  const CryptoAlgorithmPtr obj = NewAlgorithm(AlgRC4);
  // Handles of the wrong type, which the calls must recognise from the object itself.
  auto* keyAsAlgorithm = reinterpret_cast<CryptoAlgorithm*>(key.get());
  auto* algorithmAsKey = reinterpret_cast<CryptoKey*>(obj.get());
  uint32_t length;

  EXPECT_EQ(CryptoSetAlgorithmInfo(keyAsAlgorithm, AlgMD5, nullptr), 516);
  EXPECT_EQ(CryptoDigestInit(nullptr, nullptr, kAllMethods, nullptr), 516);
  EXPECT_EQ(CryptoRandomInit(keyAsAlgorithm, kAllMethods, nullptr), 539);
  EXPECT_EQ(CryptoGenerateRandomBytes(nullptr, nullptr, 0, nullptr), 539);
  EXPECT_EQ(CryptoEncryptInit(obj.get(), algorithmAsKey, kAllMethods, nullptr), 530);
  EXPECT_EQ(CryptoEncryptFinal(obj.get(), nullptr, &length, 0, keyAsAlgorithm, nullptr), 539);

  CryptoDestroyAlgorithm(&keyAsAlgorithm);  // Leaves the key alone.
  EXPECT_EQ(keyAsAlgorithm, nullptr);
  // Released from its smart pointer, so that CryptoDestroyKey alone frees it. The second pass
  // hands in the null that the first one left.
  CryptoKey* handle = NewKey().release();
  for (int time = 0; time < 2; ++time) {
    CryptoDestroyKey(&handle);
    EXPECT_EQ(handle, nullptr);
  }
}

TEST_F(Frame, ChecksComeInOrder) {
  const CryptoAlgorithmPtr owner = NewAlgorithm();
  CryptoAlgorithm* obj = owner.get();
  uint8_t out[20];
  // No kind has been set yet, which is a different status from the 514 below, where the kind is
  // set but no init has run.
  EXPECT_EQ(CryptoDigestUpdate(obj, nullptr, 0, nullptr), 515);
  EXPECT_EQ(CryptoSetAlgorithmInfo(obj, FailingKind, nullptr), 531);
  EXPECT_EQ(CryptoSetAlgorithmInfo(obj, AlgThresholdShares, nullptr), 513);
  // Succeeds because the two failures before it left the object without a kind.
  EXPECT_EQ(CryptoSetAlgorithmInfo(obj, AlgSHA1, nullptr), 0);
  // A failing getter is reported even though the kind is already set; with a good getter the same
  // object answers 512.
  EXPECT_EQ(CryptoSetAlgorithmInfo(obj, FailingKind, nullptr), 531);
  EXPECT_EQ(CryptoSetAlgorithmInfo(obj, AlgMD5, nullptr), 512);
  EXPECT_EQ(CryptoEncodeFinal(obj, nullptr, nullptr, 0), 517);
  EXPECT_EQ(CryptoRandomInit(obj, kAllMethods, nullptr), 517);
  EXPECT_EQ(CryptoDigestUpdate(obj, nullptr, 0, nullptr), 514);
  EXPECT_EQ(CryptoDigestInit(obj, nullptr, kAllMethods, nullptr), 0);
  EXPECT_EQ(CryptoDigestUpdate(obj, nullptr, 0, nullptr), 548);
  EXPECT_EQ(CryptoDigestFinal(obj, out, nullptr, sizeof out, nullptr), 548);
  // This generator was never initialised. The temporary object lives until the whole statement
  // ends.
  EXPECT_EQ(CryptoGenerateRandomBytes(NewAlgorithm(AlgSHA1Random).get(), out, 1, nullptr), 538);

  const CryptoKeyPtr key = NewKey();
  const CryptoItem item = ItemFor(kIv);
  // The bad format is reported before the null key. With a good format the null key gets its own
  // status.
  EXPECT_EQ(CryptoSetKeyInfo(nullptr, FailingFormat, &item), 517);
  EXPECT_EQ(CryptoSetKeyInfo(nullptr, KeyFormatRaw, &item), 530);
  EXPECT_EQ(CryptoSetKeyInfo(key.get(), FailingFormat, &item), 517);
  EXPECT_EQ(CryptoSetKeyInfo(key.get(), KeyFormatRaw, &item), 0);
  EXPECT_EQ(CryptoSetKeyInfo(key.get(), KeyFormatRaw, &item), 526);
}

TEST_F(Frame, AnObjectWhoseMethodObjectCouldNotBeMadeIsOnlyGoodForDestroying) {
  const CryptoAlgorithmPtr obj = NewAlgorithm();
  FailAllocation();
  EXPECT_EQ(CryptoSetAlgorithmInfo(obj.get(), AlgMD5, nullptr), 518);
  // The kind counts as set although the first call failed, so it cannot be set again, and init
  // finds no method object to work with.
  EXPECT_EQ(CryptoSetAlgorithmInfo(obj.get(), AlgMD5, nullptr), 512);
  EXPECT_EQ(CryptoDigestInit(obj.get(), nullptr, kAllMethods, nullptr), 515);
}

// A method whose init answers its table's constant.
struct RefusingMethod : CipherMethod {
  int Init(const MethodSetup& setup) override { return static_cast<int>(setup.constant); }
  int Update(Output, Bytes, const CryptoProgress*) override { return 0; }
  int Final(Output) override { return 0; }
  uint32_t BlockLength() const override { return 1; }
};

TEST_F(Frame, MethodResultsAreTranslatedAndOnlyThreeEndTheSearch) {
  // Indexed by the result that the method's init returns: result 12, for example, becomes 528.
  // Results 2, 8, 14 and 21 share status 520.
  const int statuses[] = {0,   519, 520, 521, 522, 524, 525, 533, 520, 535, 536,
                          534, 528, 527, 520, 513, 518, 547, 523, 550, 551, 520};
  const CryptoKeyPtr key = NewKey({1});
  for (uint32_t result = 0; result < std::size(statuses); ++result) {
    // A copy, so that each round can plant its own result.
    MethodTable table = kTableOf<RefusingMethod>;
    table.constant = result;
    const CryptoMethodEntry refusing = {&Descriptor::AlgRC4, Direction::kEncrypt, nullptr, &table};
    // The second entry is for the other direction and never fits, so the refusal has to remain the
    // final answer.
    const CryptoMethodEntry* const alone[] = {&refusing, &kMethodRC4Decrypt, nullptr};
    const CryptoMethodEntry* const withFallback[] = {&refusing, &kMethodRC4Encrypt, nullptr};
    const int status = statuses[result];
    Cipher cipher(Cipher::kEncrypt, AlgRC4);
    EXPECT_EQ(cipher.Init(key, alone), status);
    // With a usable entry behind it, a refusal is forgotten unless it is one of the three that end
    // the search: results 1, 16 and 18.
    EXPECT_EQ(cipher.Init(key, withFallback), status == 518 || status == 519 || status == 523 ? status : 0);
  }
}

TEST_F(Frame, TheSearchNeedsAFittingEntryAndAKeyInItsFormat) {
  CryptoMethodEntry fussy = kMethodRC4Encrypt;
  fussy.keyFormat = &Descriptor::KeyFormatRaw24;
  const CryptoMethodEntry* const others[] = {&kMethodSHA1, &kMethodRC4Decrypt, nullptr};
  const CryptoMethodEntry* const fussyAlone[] = {&fussy, nullptr};
  const CryptoMethodEntry* const fussyFirst[] = {&fussy, &kMethodRC4Encrypt, nullptr};

  Cipher cipher(Cipher::kEncrypt, AlgRC4);
  // One entry is of another kind and the other is for the opposite direction, so none fits.
  EXPECT_EQ(cipher.Init(NewKey({1}), others), 545);
  EXPECT_EQ(cipher.Init(NewKey({1}), nullptr), 545);
  EXPECT_EQ(cipher.Init(nullptr), 530);
  EXPECT_EQ(cipher.Init(NewKey()), 529);
  // The entry fits, but the one-byte key cannot be had in the format it asks for. In the next line
  // the search goes on to the second entry and succeeds.
  EXPECT_EQ(cipher.Init(NewKey({1}), fussyAlone), 542);
  EXPECT_EQ(cipher.Init(NewKey({1}), fussyFirst), 0);
}

TEST_F(Frame, AFailedInitKeepsTheComputationOnlyIfItNeverReachedTheContext) {
  const CryptoKeyPtr key = NewKey(Noise(16));
  const Data message = Noise(5);
  const Result expected = Cipher(Cipher::kEncrypt, AlgCBCAESPad, kIv.data(), key).Run(message);

  Cipher cipher(Cipher::kEncrypt, AlgCBCAESPad, kIv.data(), key);
  cipher.Update(message);
  // Neither failure reaches the context, so the final still completes the message added above.
  EXPECT_EQ(cipher.Init(key, nullptr), 545);
  EXPECT_EQ(cipher.Init(NewKey()), 529);
  EXPECT_EQ(cipher.Final(), expected);

  // Here the method itself turns down the 15-byte key. By then the old computation is gone, and
  // the context needs a new init.
  EXPECT_EQ(cipher.Init(NewKey(Noise(15))), 528);
  EXPECT_EQ(cipher.Update(message).status, 514);
  EXPECT_EQ(cipher.Final().status, 514);

  const int allocations = Allocations();
  EXPECT_EQ(cipher.Init(key), 0);
  EXPECT_EQ(cipher.Run(message), expected);
  EXPECT_EQ(Allocations(), allocations) << "the context's memory is used again";
}

TEST_F(Frame, MethodsTellTheLengthOfTheirOutput) {
  // 24 bytes suit all three ciphers: AES takes them as a 192-bit key, triple DES as three 8-byte
  // keys, and RC4 takes many lengths.
  const CryptoKeyPtr key = NewKey(Noise(24));
  for (const auto& [kind, length] :
       {std::pair(&Descriptor::AlgCBCAES, 32u), {&Descriptor::AlgDES3CBC, 24u}, {&Descriptor::AlgRC4, 17u}}) {
    MethodSearch search(kind, kIv.data());
    ASSERT_EQ(search.Run({Direction::kEncrypt, key.get(), kAllMethods}), 0);
    // Block ciphers round 17 up to whole blocks, 2 * 16 = 32 and 3 * 8 = 24, while the stream
    // cipher keeps the length.
    EXPECT_EQ(search.Chosen<CipherMethod>()->OutputLength(17), length);
  }
}

TEST(HostRoutines, KeepTheirContracts) {
  // Resizing null allocates, and a size of zero still has to give a real block.
  void* block = CryptoResize(nullptr, 0);
  ASSERT_NE(block, nullptr);
  *static_cast<char*>(block) = 'x';
  char* text = static_cast<char*>(CryptoResize(block, 8));
  EXPECT_EQ(text[0], 'x');
  CryptoStringCopy(text, "abcdef");
  // The two ranges overlap. Copying upwards byte by byte would spread the first letter and give
  // "aaaaaf".
  CryptoMove(text + 1, text, 4);
  EXPECT_STREQ(text, "aabcdf");
  EXPECT_EQ(CryptoStringLength(text), 6u);
  EXPECT_EQ(CryptoStringCompare(text, "z"), -1);
  // The result is the difference of unsigned bytes, 0xF0 - 0x01 = 0xEF. Signed bytes would make it
  // negative.
  EXPECT_EQ(CryptoCompare("a\xF0", "a\x01", 2), 0xEF);
  EXPECT_EQ(CryptoCompare(nullptr, nullptr, 0), 0);
  CryptoFree(text);
}

TEST(Processor, ReportsWhatTheCompilerRuntimeFinds) {
  // An empty mask asks for nothing and so holds on any processor, while a full mask asks for more
  // than any has.
  EXPECT_TRUE(CryptoCpuHasFeatures(0));
  EXPECT_FALSE(CryptoCpuHasFeatures(UINT32_MAX));
#ifdef __x86_64__
  EXPECT_EQ(CryptoCpuHasFeatures(kCpuSSE | kCpuSSE2), __builtin_cpu_supports("sse2") != 0);
  EXPECT_TRUE(CryptoCpuFamily() == 6 || CryptoCpuFamily() == 15);
#endif
}

// The kernel reads the same identification leaf and reports the full family (base plus extended) and the
// feature names.
TEST(Processor, AgreesWithWhatTheKernelReports) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line, flags;
  int family = -1;
  // Stops as soon as both values are known, so the first processor listed is normally enough.
  while (std::getline(cpuinfo, line) && (family < 0 || flags.empty())) {
    if (line.starts_with("cpu family")) family = std::stoi(line.substr(line.find(':') + 1));
    // The text after the colon starts with a space, and one is added at the end. Each name can
    // then be sought between spaces, so that "sse" does not match "sse2".
    if (line.starts_with("flags")) flags = line.substr(line.find(':') + 1) + " ";
  }
  if (family < 0 || flags.empty()) GTEST_SKIP() << "no processor description from the kernel";

  // The extended family is added only to a base of 15, so the minimum recovers the base: a
  // reported 25 is 15 + 10 and gives 15.
  EXPECT_EQ(CryptoCpuFamily(), static_cast<uint32_t>(std::min(family, 15)));
  const struct {
    const char* name;
    int bit;
  } features[] = {{"fpu", 0},  {"tsc", 4},   {"cx8", 8},  {"cmov", 15},
                  {"mmx", 23}, {"fxsr", 24}, {"sse", 25}, {"sse2", 26}};
  for (const auto& [name, bit] : features) {
    const bool isReported = flags.find(std::string(" ") + name + " ") != std::string::npos;
    EXPECT_EQ(CryptoCpuHasFeatures(1u << bit), isReported) << name;
    // A mask of two bits holds only if both features are there.
    EXPECT_EQ(CryptoCpuHasFeatures(1u << bit | kCpuSSE2), isReported && CryptoCpuHasFeatures(kCpuSSE2))
        << name;
  }
}

}  // namespace
