// Fills the placeholders "%1" to "%9" of a message text. They may come in any order and may repeat, and
// what is put in is not looked at again.
//
// There are two sets of rules. Under those of `ParamString` a percent sign never survives alone: a
// placeholder whose argument is null and "%0" vanish, and before any other character the sign is dropped,
// so "%%" gives "%". `SubstituteMessageArgs` leaves all of these as they stand.
#pragma once

#include <cstdarg>
#include <initializer_list>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// The safe way to `ParamString`: the result grows as needed, and a missing argument counts as null.
VXTOOLS_API Util::TString ParamString(const char* text, std::initializer_list<const char*> args);

// These return `out`, which needs room for `ParamStringCalcNumChars` bytes. The arguments are `const char*`,
// as many as the highest placeholder of the text.
VXTOOLS_API char* ParamString(char* out, const char* text, ...);
VXTOOLS_API char* ParamStringV(char* out, const char* text, va_list args);
VXTOOLS_API char* ParamStringArray(char* out, const char* text, const char* const args[]);

// A size that is certainly enough. "%0" and a null argument are logged as broken assumptions.
VXTOOLS_API int ParamStringCalcNumChars(const char* text, const char* const args[]);

// The result in a block of the memory manager, which the caller frees. Without memory the application ends.
VXTOOLS_API char* ParamStringAlloc(const char* text, ...);

// Sets `out` to `text` with its placeholders filled. Under the first form a missing argument counts as null;
// the second takes each argument as a `const char*`.
VXTOOLS_API void SubstituteMessageArgs(Util::TString* out, const Util::TString& text,
                                       std::initializer_list<const char*> args);
template <class... Args>
void SubstituteMessageArgs(Util::TString* out, const Util::TString& text, const Args&... args) {
  SubstituteMessageArgs(out, text, {static_cast<const char*>(args)...});
}
