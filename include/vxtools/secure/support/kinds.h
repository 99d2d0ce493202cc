// How the engine's callers name the toolkit's algorithms and key formats, and how the support classes hold
// its objects. The toolkit itself is not exported; vxtoolkit/kinds.h says what each name stands for.
#pragma once

#include <memory>

#include "vxtools/export.h"

struct CryptoAlgorithm;
struct CryptoKey;

namespace SCE {

enum class Kind {
  kNone,
  AlgSHA1,
  AlgMD5,
  AlgSHA256,
  AlgCBCAESPad,
  AlgRC4,
  AlgRC5CBC,
  AlgRC5CBCPad,
  AlgRSAPKCS1Public,
  AlgRSAPKCS1Private,
  AlgRSAOAEPPublic,
  AlgRSAOAEPPrivate,
  AlgRSAOAEPPrivateBER,
  AlgRSAPublicRaw,
  AlgRSAPrivateRaw,
};

enum class KeyFormat { kRaw, kRSAPublicBER, kRSAPrivateBER };

struct VXTOOLS_API ToolkitDeleter {
  void operator()(CryptoAlgorithm* algorithm) const;
  void operator()(CryptoKey* key) const;
};

template <typename Object>
using ToolkitPtr = std::unique_ptr<Object, ToolkitDeleter>;

}  // namespace SCE
