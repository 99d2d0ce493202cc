// The factory registry, through which one library makes objects of another that it does not link against and
// that may not be there at all.
#pragma once

#include <string_view>

#include "vxbasekit/export.h"

namespace Util {

// The arguments for a factory, of a type that the factory and its callers agree on.
class VXBASEKIT_API ArgumentPacket {
 public:
  virtual ~ArgumentPacket() = default;
};

// The packet of a factory that takes no arguments.
template <typename = void>
class ArgumentPacket0P final : public ArgumentPacket {};

class VXBASEKIT_API Factory {
 public:
  virtual ~Factory() = default;

  // A new object, which the caller owns, or null. The pointer is one to the interface that the registration
  // name stands for, and must be cast to exactly that.
  virtual void* Create(const ArgumentPacket& arguments) = 0;
};

// Keeps a factory registered for as long as it lives. Of two with the same names the later one serves.
// Registrars are made, ended and asked on the user-interface thread.
class VXBASEKIT_API FactoryRegistrar {
 public:
  FactoryRegistrar(std::string_view name, std::string_view library, Factory& factory);
  ~FactoryRegistrar();
  FactoryRegistrar(const FactoryRegistrar&) = delete;
  FactoryRegistrar& operator=(const FactoryRegistrar&) = delete;

  // Null when there is none. The library's name is a file name, so its case is ignored.
  static Factory* GetFactory(std::string_view name, std::string_view library);
};

}  // namespace Util
