/*
 * Finds the version text that a program carries in a note of its ELF file and answers the Windows
 * version calls from it. A path goes through ReadVersionBlock, which opens the file, goes through
 * its note segments and returns the note's pairs with their closing NULs. The size call and the
 * copying call both build that block anew, so nothing is kept from one to the other.
 * VerQueryValueA then works on the caller's block alone. Apart from this, a path kept under a
 * mutex can stand in for that of the running executable.
 */
#include "vxplatform/files/version_info.h"

#include <elf.h>
#include <fcntl.h>

#include <cstring>
#include <filesystem>

#include "descriptor.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/mutex.h"
#include "vxplatform/text/code_page.h"

namespace Platform {
namespace {

// No linker writes anything near this; the limit keeps a damaged file from asking for all the memory.
constexpr size_t kLargestNoteSegment = 1 << 20;

// A short read counts as a failure, so a header cut off by the end of the file is never used half
// filled.
bool ReadAt(const Descriptor& file, uint64_t offset, void* out, size_t size) {
  return TEMP_FAILURE_RETRY(pread(file.Get(), out, size, static_cast<off_t>(offset))) ==
         static_cast<ssize_t>(size);
}

std::optional<std::string> FindVersionNote(std::string_view notes, size_t alignment) {
  const auto aligned = [alignment](size_t offset) {
    // Rounds up to a multiple: with an alignment of 4, 13 becomes 16 and 12 stays 12.
    return (offset + alignment - 1) / alignment * alignment;
  };
  Elf64_Nhdr note;
  for (size_t at = 0; at + sizeof note <= notes.size();) {
    std::memcpy(&note, &notes[at], sizeof note);
    const size_t contentsAt = aligned(at + sizeof note + note.n_namesz);
    // The sizes come from the file itself, so they are checked before anything is cut out. With a
    // header of 12 bytes, a name of 4 and contents of 5, the contents lie at 16 to 21 and the next
    // note starts at 24.
    if (contentsAt + note.n_descsz > notes.size()) break;
    const std::string_view owner = notes.substr(at + sizeof note, note.n_namesz);
    if (note.n_type == kVersionNoteType &&
        owner == std::string_view(kVersionNoteOwner, sizeof kVersionNoteOwner)) {
      return std::string(notes.substr(contentsAt, note.n_descsz));
    }
    at = aligned(contentsAt + note.n_descsz);
  }
  return std::nullopt;
}

std::optional<std::string> ReadVersionNote(const Descriptor& file) {
  Elf64_Ehdr header;
  if (!ReadAt(file, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64) {
    return std::nullopt;
  }
  for (uint64_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!ReadAt(file, header.e_phoff + i * header.e_phentsize, &segment, sizeof segment)) break;
    if (segment.p_type != PT_NOTE || segment.p_filesz > kLargestNoteSegment) continue;
    std::string notes(segment.p_filesz, '\0');
    if (!ReadAt(file, segment.p_offset, notes.data(), notes.size())) continue;
    // Any alignment but 8, even 0, is taken as 4, which also keeps the rounding from dividing by
    // zero.
    if (auto found = FindVersionNote(notes, segment.p_align == 8 ? 8 : 4)) return found;
  }
  return std::nullopt;
}

// The note's pairs and then an empty name. Empty, with the last error set, when the file has no such note.
std::string ReadVersionBlock(const char* path) {
  const auto name = SystemName(path ? path : "");
  if (!name) return {};
  const Descriptor file = OpenToLookInto(*name);
  if (!file) return {};
  auto pairs = ReadVersionNote(file);
  if (!pairs) {
    Fail(ERROR_RESOURCE_NAME_NOT_FOUND);
    return {};
  }
  // A damaged note may break off inside a name: one NUL ends that, one its value, and one the block.
  return pairs->append(3, '\0');
}

struct StandIn {
  Mutex mutex;
  std::string path VX_GUARDED_BY(mutex);
};

StandIn& TheStandIn() {
  static StandIn standIn;
  return standIn;
}

}  // namespace

std::string ExecutablePath() {
  StandIn& standIn = TheStandIn();
  const MutexLock lock(standIn.mutex);
  if (!standIn.path.empty()) return standIn.path;
  std::error_code ignored;
  // On failure the path is empty, as the error is not passed on.
  return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

void SetExecutablePath(std::string_view path) {
  StandIn& standIn = TheStandIn();
  const MutexLock lock(standIn.mutex);
  standIn.path = path.empty() ? "" : FullPath(path);
}

}  // namespace Platform

using namespace Platform;

DWORD GetFileVersionInfoSizeA(const char* path) { return static_cast<DWORD>(ReadVersionBlock(path).size()); }

BOOL GetFileVersionInfoA(const char* path, DWORD size, void* block) {
  const std::string found = ReadVersionBlock(path);
  if (found.empty()) return FALSE;
  if (found.size() > size) return Fail(ERROR_INSUFFICIENT_BUFFER);
  found.copy(static_cast<char*>(block), found.size());
  return TRUE;
}

// The block holds names and values in turn, as in "A", "one", "B", "two", "". Two steps of `after`
// lead from "A" to "B", and the empty name ends the search. The answer points into the block and
// lasts no longer than it does; when the name is not found, `*text` is left as it was.
BOOL VerQueryValueA(const void* block, const char* name, const char** text) {
  const auto after = [](const char* at) { return at + std::strlen(at) + 1; };
  for (auto* at = static_cast<const char*>(block); *at; at = after(after(at))) {
    if (!EqualIgnoringCase(at, name)) continue;
    *text = after(at);
    return TRUE;
  }
  return FALSE;
}
