// Util::Status, the outcome of an operation in the newer interfaces.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vxbasekit/export.h"
#include "vxbasekit/tstring.h"

namespace Util {

// A code with an optional message and named numbers. Only a negative code is a failure: a positive one is a
// success with something to add, so a caller that wants "all went as asked" compares the code with 0.
class VXBASEKIT_API Status {
 public:
  static constexpr int32_t kSucceeded = 0;
  static constexpr int32_t kFailed = -1;
  static constexpr int32_t kNotInitialized = -2;
  static constexpr int32_t kInvalidArg = -3;
  static constexpr int32_t kNotFound = -4;

  static Status GetSucceeded() { return Status(); }
  static Status GetFailed() { return Status(kFailed); }
  static Status GetNotInitialized() { return Status(kNotInitialized); }
  static Status GetInvalidArg() { return Status(kInvalidArg); }

  Status() = default;
  explicit Status(int32_t code, TString message = {}) : m_code(code), m_message(std::move(message)) {}

  bool Succeeded() const { return m_code >= 0; }
  bool Failed() const { return m_code < 0; }

  int32_t GetCode() const { return m_code; }
  void SetCode(int32_t code) { m_code = code; }

  const TString& GetMessage() const { return m_message; }
  void SetMessage(TString message) { m_message = std::move(message); }

  // 0 for an attribute that was never set.
  int32_t GetLongAttribute(std::string_view name) const;
  void SetLongAttribute(std::string_view name, int32_t value);

 private:
  struct Attribute {
    TString name;
    int32_t value;
  };

  int32_t m_code = kSucceeded;
  TString m_message;
  std::vector<Attribute> m_attributes;
};

}  // namespace Util
