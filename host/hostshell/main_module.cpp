/*
 * Builds, on first use, the module that holds the program's strings and pictures, and returns that
 * same module on later calls. The strings come from a table compiled into the program.
 */
#include <vector>

#include "hostshell/pictures.h"
#include "vxbasekit/resources.h"
#include "vxtools/core/imports/hostshell.h"

namespace {

struct Text {
  int16_t list;
  uint16_t entry;
  const char* text;
};

// Made from strings/*.txt, and ordered by list.
constexpr Text kTexts[] = {
#include "string_table.inc"
};

HINSTANCE MakeMainModule() {
  const HINSTANCE module = Platform::CreateModule("Hostshell");
  for (const Text* text = std::begin(kTexts); text != std::end(kTexts);) {
    const int16_t list = text->list;
    // Gathers one run of entries with the same list number. The table has to be ordered by list,
    // or a list would be added in several pieces.
    std::vector<Util::ListEntry> entries;
    for (; text != std::end(kTexts) && text->list == list; ++text)
      entries.push_back({text->entry, text->text});
    Util::AddStringList(module, list, entries);
  }
  Hostshell::AddPictures(module);
  return module;
}

}  // namespace

HINSTANCE GetVXWinInstance() {
  static const HINSTANCE module = MakeMainModule();
  return module;
}

// Open, cleared in the reconciliation under way, and reconciled.
std::string_view GetClearStates() { return {"\0*X", 3}; }
