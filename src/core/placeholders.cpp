#include "vxtools/core/placeholders.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/core/text.h"

namespace {

constexpr int kSpareRoom = 20;

// One for each of "%1" to "%9".
using Arguments = std::array<const char*, 9>;

// Reads `text` by the rules of ParamString, handing on each character that stays and each placeholder's
// digit.
template <class OnCharacter, class OnPlaceholder>
void Scan(const char* text, OnCharacter onCharacter, OnPlaceholder onPlaceholder) {
  for (; *text; ++text) {
    const bool marked = *text == '%';
    if (marked && !*++text) return;
    if (marked && IsAsciiDigit(*text)) {
      onPlaceholder(*text - '0');
    } else {
      onCharacter(*text);
    }
  }
}

template <class OnPlaceholder>
void ForEachPlaceholder(const char* text, OnPlaceholder onPlaceholder) {
  const auto skip = [](char) {};
  Scan(text, skip, onPlaceholder);
}

// Takes no more from `list` than the text asks for, since the caller need not have passed more.
Arguments Collect(const char* text, va_list list) {
  Arguments args{};
  int taken = 0;
  ForEachPlaceholder(text, [&](int number) {
    while (taken < number) args[taken++] = va_arg(list, const char*);
  });
  return args;
}

Arguments Collect(std::initializer_list<const char*> list) {
  Arguments args{};
  std::copy_n(list.begin(), std::min(list.size(), args.size()), args.begin());
  return args;
}

std::string Expand(const char* text, const char* const args[]) {
  std::string result;
  const auto keep = [&](char c) { result += c; };
  Scan(text, keep, [&](int number) {
    if (number > 0 && args[number - 1]) result += args[number - 1];
  });
  return result;
}

}  // namespace

Util::TString ParamString(const char* text, std::initializer_list<const char*> args) {
  return Expand(text, Collect(args).data());
}

char* ParamString(char* out, const char* text, ...) {
  va_list args;
  va_start(args, text);
  ParamStringV(out, text, args);
  va_end(args);
  return out;
}

char* ParamStringV(char* out, const char* text, va_list args) {
  return ParamStringArray(out, text, Collect(text, args).data());
}

char* ParamStringArray(char* out, const char* text, const char* const args[]) {
  return std::strcpy(out, Expand(text, args).c_str());
}

int ParamStringCalcNumChars(const char* text, const char* const argStrs[]) {
  size_t size = std::strlen(text) + kSpareRoom;
  ForEachPlaceholder(text, [&](int paramNo) {
    if (VX_VERIFY(paramNo > 0) && VX_VERIFY(argStrs[paramNo - 1])) size += std::strlen(argStrs[paramNo - 1]);
  });
  return static_cast<int>(size);
}

char* ParamStringAlloc(const char* text, ...) {
  va_list list;
  va_start(list, text);
  const Arguments args = Collect(text, list);
  va_end(list);

  void* block = Util::GetMemoryManager().Allocate(ParamStringCalcNumChars(text, args.data()));
  if (!VX_VERIFY_AS(block, "hString")) MemFailAbort();
  return ParamStringArray(static_cast<char*>(block), text, args.data());
}

void SubstituteMessageArgs(Util::TString* out, const Util::TString& text,
                           std::initializer_list<const char*> list) {
  const Arguments args = Collect(list);
  std::string result;
  for (const char* next = text.c_str(); *next; ++next) {
    const bool isPlaceholder = next[0] == '%' && next[1] >= '1' && next[1] <= '9';
    if (const char* argument = isPlaceholder ? args[next[1] - '1'] : nullptr) {
      result += argument;
      ++next;
    } else {
      result += *next;
    }
  }
  *out = std::move(result);
}
