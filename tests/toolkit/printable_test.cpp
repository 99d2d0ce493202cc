/*
 * Tests the AlgRFC1113 kind, which turns bytes into printable text and back, through its update
 * and final calls. Coder wraps one algorithm object and returns each call's status and output as a
 * Result. Expected text comes from libcrypto's EVP_EncodeBlock in one test and from EncodeByBits,
 * a slow restatement of the rule, in another. The tests cut input at many places, because the
 * object has to carry an unfinished group from one update to the next, and they check what is
 * refused and what state a refusal leaves.
 */
#include "toolkit/oracle.h"

namespace {

using Printable = WatchedHeap;

class Coder {
 public:
  // This one initialisation prepares the object for both directions; the tests go on to encode and
  // decode with it in turn.
  Coder() { EXPECT_EQ(CryptoDecodeInit(m_obj.get()), 0); }

  Result Encode(const Data& in, uint32_t capacity = 100) { return Update(CryptoEncodeUpdate, in, capacity); }
  Result Decode(const Data& in, uint32_t capacity = 100) { return Update(CryptoDecodeUpdate, in, capacity); }
  // A final has at most one group left to give, so four symbols, or three bytes when decoding, are
  // room enough by default.
  Result EndEncoding(uint32_t capacity = 4) { return Final(CryptoEncodeFinal, capacity); }
  Result EndDecoding(uint32_t capacity = 3) { return Final(CryptoDecodeFinal, capacity); }

 private:
  // The encoding and decoding updates have the same signature, so one function pointer type serves
  // both. Capture supplies the output arguments for the given capacity.
  Result Update(decltype(CryptoEncodeUpdate) call, const Data& in, uint32_t capacity) {
    return Capture(capacity,
                   [&](auto... output) { return call(m_obj.get(), output..., in.data(), SizeOf(in)); });
  }
  Result Final(decltype(CryptoEncodeFinal) call, uint32_t capacity) {
    return Capture(capacity, [&](auto... output) { return call(m_obj.get(), output...); });
  }

  CryptoAlgorithmPtr m_obj = NewAlgorithm(AlgRFC1113);
};

// One Coder serves all sizes and pieces, so this also shows that a final leaves nothing behind for
// the next message. Pieces of 1, 2 and 5 cut through groups of three bytes and of four symbols.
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

// A decoding update holds back the last full group until another symbol follows, and the final
// gives it out. So \"Zm9v\" alone yields nothing from the update and \"foo\" from the final.
// Padding that leaves fewer than two symbols gives 524, and a group with symbols missing gives
// 525.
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
  // A character outside the alphabet, one with its top bit set, and symbols that follow a padded
  // group are refused by the update itself.
  for (const char* text : {"Zm-v", "Zm\xE9v", "Zg==Zg=="})
    EXPECT_EQ(Coder().Decode(Text(text)), Fails(524)) << text;
}

TEST_F(Printable, ShortBuffersAreRefused) {
  Coder coder;
  // Seven bytes hold two whole groups, so eight symbols are due while \"!\" waits for the final.
  // The refusal names the room needed and takes in nothing, which is why the same call succeeds
  // with 8.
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
  // This refusal can't be retried as the encoder's can: the object stays failed, and well-formed
  // input then gets 524 in either direction.
  EXPECT_EQ(coder.Decode(Text("Zm9vYmFy"), 2), Fails(536, 3));
  EXPECT_EQ(coder.Decode(Data(100, 'A')), Fails(524));
  EXPECT_EQ(coder.Encode(Data(30, 'A')).status, 524);
}

}  // namespace

namespace {

// A direct reading of the encoding rule: the bytes as one long string of bits, cut into sixes, then padded.
std::string EncodeByBits(const Data& bytes) {
  static constexpr std::string_view kSymbols =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bits, text;
  for (const uint8_t byte : bytes) {
    for (int bit = 7; bit >= 0; --bit) bits += byte >> bit & 1 ? '1' : '0';
  }
  while (bits.size() % 6 != 0) bits += '0';
  // For \"f\", the bits 01100110 are filled up to 011001 100000, which are 25 and 32, hence
  // \"Zg\", and padding makes it \"Zg==\".
  for (size_t i = 0; i < bits.size(); i += 6) text += kSymbols[std::stoi(bits.substr(i, 6), nullptr, 2)];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

// The text with a line break, a space or a tab after every `every` characters.
Data Interleaved(const Data& text, size_t every) {
  static constexpr std::string_view kBreaks[] = {"\r\n", " ", "\t", "\n"};
  Data out;
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    // Takes the four breaks in turn: with `every` at 22, a line break follows character 22, a
    // space 44, a tab 66 and a newline 88.
    if ((i + 1) % every == 0) out = out + Text(kBreaks[i / every % 4]);
  }
  return out;
}

TEST_F(Printable, EveryLengthUpTo300RoundTripsInTheLeastRoom) {
  for (size_t size = 0; size <= 300; ++size) {
    const Data bytes = Noise(size);
    const Data text = Text(EncodeByBits(bytes));
    const auto room = static_cast<uint32_t>(4 * ((size + 2) / 3));
    ASSERT_EQ(text.size(), room) << size;

    // One update and one final in exactly the room that four symbols for every started group of three need.
    const auto fromUpdate = static_cast<uint32_t>(size / 3 * 4);
    Coder coder;
    // With fewer than three bytes the update yields nothing, so there is no smaller capacity to
    // try, and subtracting one would wrap round.
    if (fromUpdate != 0) {
      EXPECT_EQ(coder.Encode(bytes, fromUpdate - 1), Fails(536, fromUpdate)) << size;
    }
    const Result update = coder.Encode(bytes, fromUpdate);
    EXPECT_EQ(update.bytes + coder.EndEncoding(room - fromUpdate).bytes, text) << size;

    // Pieces of 3 match the groups, 7 cuts across them, and 301 passes any of these messages to
    // the encoder whole. The room of 400 is what 300 bytes need.
    for (const size_t piece : {3, 7, 301}) {
      Data encoded;
      for (size_t i = 0; i < bytes.size(); i += piece)
        encoded = encoded + coder.Encode(Slice(bytes, i, piece), 400).bytes;
      ASSERT_EQ(encoded + coder.EndEncoding().bytes, text) << size << " in pieces of " << piece;

      const Data broken = Interleaved(text, 19 + piece);
      Data decoded;
      for (size_t i = 0; i < broken.size(); i += piece) {
        const Result part = coder.Decode(Slice(broken, i, piece), 400);
        ASSERT_EQ(part.status, 0) << size;
        decoded = decoded + part.bytes;
      }
      ASSERT_EQ(decoded + coder.EndDecoding().bytes, bytes) << size << " in pieces of " << piece;
    }
  }
}

TEST_F(Printable, EveryCharacterOutsideTheAlphabetIsRefusedButFourKindsOfSpace) {
  static constexpr std::string_view kAccepted =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int character = 0; character < 256; ++character) {
    const auto symbol = static_cast<char>(character);
    // The padding sign is left out because whether it is accepted depends on where it stands.
    if (kAccepted.find(symbol) != std::string_view::npos || symbol == '=') continue;
    const bool isSpace = symbol == '\r' || symbol == '\n' || symbol == ' ' || symbol == '\t';
    Coder coder;
    // The character stands between two whole groups. If it is skipped as space, the update gives
    // the first group and the final the second.
    const Result update = coder.Decode(Text("Zm9v") + Data{static_cast<uint8_t>(character)} + Text("YmFy"));
    if (isSpace) {
      EXPECT_EQ(update, Gives(Text("foo"))) << character;
      EXPECT_EQ(coder.EndDecoding(), Gives(Text("bar"))) << character;
    } else {
      EXPECT_EQ(update.status, 524) << character;
    }
  }
}

}  // namespace
