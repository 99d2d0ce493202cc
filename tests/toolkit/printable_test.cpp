#include "toolkit/oracle.h"

namespace {

using Printable = WatchedHeap;

class Coder {
 public:
  Coder() { EXPECT_EQ(CryptoDecodeInit(m_obj.get()), 0); }

  Result Encode(const Data& in, uint32_t capacity = 100) { return Update(CryptoEncodeUpdate, in, capacity); }
  Result Decode(const Data& in, uint32_t capacity = 100) { return Update(CryptoDecodeUpdate, in, capacity); }
  Result EndEncoding(uint32_t capacity = 4) { return Final(CryptoEncodeFinal, capacity); }
  Result EndDecoding(uint32_t capacity = 3) { return Final(CryptoDecodeFinal, capacity); }

 private:
  Result Update(decltype(CryptoEncodeUpdate) call, const Data& in, uint32_t capacity) {
    return Capture(capacity,
                   [&](auto... output) { return call(m_obj.get(), output..., in.data(), SizeOf(in)); });
  }
  Result Final(decltype(CryptoEncodeFinal) call, uint32_t capacity) {
    return Capture(capacity, [&](auto... output) { return call(m_obj.get(), output...); });
  }

  CryptoAlgorithmPtr m_obj = NewAlgorithm(AlgRFC1113);
};

TEST_F(Printable, AgreesWithTheOracleInAnyPieces) {
  Coder coder;
  for (size_t size = 0; size <= 70; ++size) {
    const Data bytes = Noise(size);
    Data text(100);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), SizeOf(bytes)));
    for (const size_t piece : {1, 2, 5, 100}) {
      Data encoded, decoded;
      for (size_t i = 0; i < bytes.size(); i += piece)
        encoded = encoded + coder.Encode(Slice(bytes, i, piece)).bytes;
      EXPECT_EQ(encoded + coder.EndEncoding().bytes, text);
      for (size_t i = 0; i < text.size(); i += piece)
        decoded = decoded + coder.Decode(Slice(text, i, piece)).bytes;
      EXPECT_EQ(decoded + coder.EndDecoding().bytes, bytes);
    }
  }
}

TEST_F(Printable, OnlyTheFinalSeesTheLastGroup) {
  const struct {
    const char* text;
    const char* fromUpdate;
    Result fromFinal;
  } cases[] = {
      {"Zm9v", "", Gives(Text("foo"))}, {" Zm\r\n9v\tYmFy\n", "foo", Gives(Text("bar"))},
      {"Zh=A", "", Gives(Text("f"))},  // Neither the spare bits nor the fourth symbol matter.
      {"Zm9=", "", Gives(Text("fo"))},  {"Z===", "", Fails(524)},
      {"====", "", Fails(524)},         {"Zm9vYmF", "foo", Fails(525)},
  };
  for (const auto& [text, fromUpdate, fromFinal] : cases) {
    Coder coder;
    EXPECT_EQ(coder.Decode(Text(text)), Gives(Text(fromUpdate))) << text;
    EXPECT_EQ(coder.EndDecoding(), fromFinal) << text;
  }
  for (const char* text : {"Zm-v", "Zm\xE9v", "Zg==Zg=="})
    EXPECT_EQ(Coder().Decode(Text(text)), Fails(524)) << text;
}

TEST_F(Printable, ShortBuffersAreRefused) {
  Coder coder;
  EXPECT_EQ(coder.Encode(Text("foobar!"), 7), Fails(536, 8));
  EXPECT_EQ(coder.Encode(Text("foobar!"), 8), Gives(Text("Zm9vYmFy")));
  EXPECT_EQ(coder.EndEncoding(3), Fails(536, 4));
  EXPECT_EQ(coder.EndEncoding(), Gives(Text("IQ==")));
  coder.Decode(Text("Zm8="));
  EXPECT_EQ(coder.EndDecoding(1), Fails(536, 2));
  EXPECT_EQ(coder.EndDecoding(2), Gives(Text("fo")));
}

TEST_F(Printable, NothingIsStoredAfterAFailureHasFilledTheGroup) {
  Coder coder;
  EXPECT_EQ(coder.Decode(Text("Zm9vYmFy"), 2), Fails(536, 3));
  EXPECT_EQ(coder.Decode(Data(100, 'A')), Fails(524));
  EXPECT_EQ(coder.Encode(Data(30, 'A')).status, 524);
}

}  // namespace
