/*
 * Checks the toolkit's MD5, SHA-1 and SHA-256 against libcrypto over many lengths and ways of
 * cutting up a message. Digest owns one algorithm object, set up once, through which a test adds
 * data and takes the result.
 */
#include "toolkit/oracle.h"

namespace {

using Digests = WatchedHeap;

struct Kind {
  CryptoKindGetter getter;
  const EVP_MD* (*oracle)();
  const char* ofAbc;
};

constexpr Kind kKinds[] = {
    {AlgMD5, EVP_md5, "900150983cd24fb0d6963f7d28e17f72"},
    {AlgSHA1, EVP_sha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {AlgSHA256, EVP_sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
};

class Digest {
 public:
  explicit Digest(const Kind& kind) : m_obj(NewAlgorithm(kind.getter)) {
    EXPECT_EQ(CryptoDigestInit(m_obj.get(), nullptr, kAllMethods, nullptr), 0);
  }

  // The default piece is longer than a real message, so one update takes it whole, and half of
  // SIZE_MAX keeps the offset from wrapping. An empty message makes no update call.
  Digest& Add(const Data& message, size_t pieceSize = SIZE_MAX / 2) {
    for (size_t offset = 0; offset < message.size(); offset += pieceSize) {
      const auto size = static_cast<uint32_t>(std::min(pieceSize, message.size() - offset));
      EXPECT_EQ(CryptoDigestUpdate(m_obj.get(), &message[offset], size, nullptr), 0);
    }
    return *this;
  }

  Result Final(uint32_t capacity = 32) {
    return Capture(capacity,
                   [&](auto... output) { return CryptoDigestFinal(m_obj.get(), output..., nullptr); });
  }

 private:
  CryptoAlgorithmPtr m_obj;
};

// One object serves all the messages, so this also shows that a final starts afresh.
TEST_F(Digests, AgreeWithTheOracleAtEveryLengthAndInAnyPieces) {
  for (const Kind& kind : kKinds) {
    Digest digest(kind);
    // These lengths pass the 64-byte block edges and the points, such as 55 to 56, where padding
    // spills into another block.
    for (size_t size = 0; size <= 200; ++size) {
      const Data message = Noise(size);
      for (const size_t pieceSize : {1, 3, 63, 64, 65, 200}) {
        ASSERT_EQ(digest.Add(message, pieceSize).Final(), Gives(OracleDigest(kind.oracle(), message)))
            << size;
      }
    }
    const Data million(1'000'000, 'a');
    // As 4097 = 64 * 64 + 1, each piece starts one byte further into a block.
    EXPECT_EQ(digest.Add(million, 4097).Final(), Gives(OracleDigest(kind.oracle(), million)));
  }
}

TEST_F(Digests, AFinalThatLacksRoomKeepsTheMessage) {
  for (const Kind& kind : kKinds) {
    const Data expected = Hex(kind.ofAbc);
    Digest digest(kind);
    // MD5 reports the length it needs on failure; the others leave the length untouched. The
    // second final then needs no new data.
    digest.Add(Text("abc"));
    EXPECT_EQ(digest.Final(SizeOf(expected) - 1),
              Fails(536, kind.getter == AlgMD5 ? 16 : Result::kUntouched));
    EXPECT_EQ(digest.Final(SizeOf(expected)), Gives(expected));
  }
}

}  // namespace
