#include "support/executables.h"

#include <elf.h>

#include "support/folders.h"

namespace Support {
namespace {

template <typename T>
std::string BytesOf(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

}  // namespace

void WriteExecutable(std::string_view path, std::string_view version, std::string_view valueName) {
  const std::string pair = std::string(valueName) + '\0' + std::string(version) + '\0';
  const Elf64_Nhdr noteHeader = {sizeof Platform::kVersionNoteOwner, static_cast<Elf64_Word>(pair.size()),
                                 Platform::kVersionNoteType};
  const std::string note = BytesOf(noteHeader) + BytesOf(Platform::kVersionNoteOwner) + pair;
  const Elf64_Ehdr header = {.e_ident = {ELFMAG0, ELFMAG1, ELFMAG2, ELFMAG3, ELFCLASS64},
                             .e_phoff = sizeof(Elf64_Ehdr),
                             .e_phentsize = sizeof(Elf64_Phdr),
                             .e_phnum = 1};
  const Elf64_Phdr segment = {.p_type = PT_NOTE,
                              .p_offset = sizeof header + sizeof(Elf64_Phdr),
                              .p_filesz = note.size(),
                              .p_align = 4};
  WriteFile(path, BytesOf(header) + BytesOf(segment) + note);
}

}  // namespace Support
