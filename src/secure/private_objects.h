// Cipher objects that belong to whoever makes them. No factory of secure_object.h hands them out, and each
// call makes a new one, which its Release destroys. The engine works on these alone, so an object that a
// caller holds is never configured, run or released behind the caller's back.
#pragma once

#include "vxtools/secure/secure_object.h"

namespace SCE {

// Null when memory is short.
SecureObjectPtr MakeRSAEncryption();
SecureObjectPtr MakeAESEncryption();
SecureObjectPtr MakeRSAAESEncryption();
SecureObjectPtr MakeRFC1113Encode();

}  // namespace SCE
