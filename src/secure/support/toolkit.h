// What the support classes share in driving the toolkit.
#pragma once

#include <optional>

#include "vxtoolkit/crypto.h"
#include "vxtools/secure/support/buffer.h"
#include "vxtools/secure/support/kinds.h"

namespace SCE {

inline constexpr uint32_t kPKCS1Overhead = 11;
inline constexpr uint32_t kOAEPOverhead = 42;

struct KindTraits {
  Kind kind;
  CryptoKindGetter getter;
  std::optional<uint32_t> growth;  // Symmetric ciphers: the room that encrypting needs beyond the input's.
  uint32_t overhead = 0;           // RSA: the bytes of a block that a message cannot use.
  bool encryptDraws = false;       // Whether a run is given a random generator.
  bool decryptDraws = false;
};

// An unknown kind has the traits of Kind::kNone.
const KindTraits& TraitsOf(Kind kind);

// An algorithm object of that kind, not yet initialised; null on failure.
ToolkitPtr<CryptoAlgorithm> MakeAlgorithm(CryptoKindGetter kind, const void* parameter = nullptr);

// One update and one final into a new buffer, which never grows. Each is called with where to write, where to
// store the count, and the room that is left, and answers a toolkit status.
template <typename Update, typename Final>
Buffer UpdateAndFinal(size_t capacity, Update update, Final final) {
  Buffer output(capacity);
  uint32_t updated = 0, finished = 0;
  if (!output || update(output.GetData(), &updated, output.GetCapacity()) != kCryptoOk ||
      final(output.GetData() + updated, &finished, output.GetCapacity() - updated) != kCryptoOk) {
    return {};
  }
  output.SetLength(updated + finished);
  return output;
}

}  // namespace SCE
