/*
 * Reads and edits INI files as whole texts. Both readers go through ReadProfileValue, which loads
 * the file afresh on each call and has Locate find the entry. The writer holds a lock on the
 * folder while it reads the file, lets Edited build the new text and puts that in the old one's
 * place. Because Locate serves reading and writing alike, an edit changes the same line that a
 * later read finds.
 */
#include "vxbasekit/profile.h"

#include <algorithm>
#include <charconv>

#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/text/code_page.h"

namespace Util {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Whole lines of the file, as offsets.
struct Lines {
  // Half-open: end is the offset just past the line break, or the file's size if the last line has
  // none.
  size_t begin, end;
};

// The value is a view into the text given to Locate, so that text must outlive it and stay
// unchanged while it is used.
struct Location {
  std::optional<Lines> section;  // From its heading to its last entry.
  std::optional<Lines> entry;
  std::string_view value;
};

bool IsNamed(std::string_view found, std::string_view wanted) {
  return Platform::EqualIgnoringCase(Trimmed(found), Trimmed(wanted));
}

bool IsQuoted(std::string_view text) {
  return text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
}

// The first section of that name counts, and in it the first entry of that name. Later duplicates
// are neither read nor edited.
Location Locate(std::string_view file, std::string_view section, std::string_view key) {
  Location location;
  for (size_t begin = 0, end; begin < file.size(); begin = end) {
    // Without a further line feed, find gives npos, which the minimum turns into the last offset,
    // so end becomes the file's size and the loop stops. The text is not empty here, so size - 1
    // cannot wrap.
    end = std::min(file.find('\n', begin), file.size() - 1) + 1;
    const std::string_view line = Trimmed(file.substr(begin, end - begin));
    if (line.starts_with('[')) {
      if (location.section) break;
      // For "[Main]" the bracket is at 5, so four characters from offset 1 are compared. Without a
      // closing bracket the count is huge and the rest of the line is the name.
      if (IsNamed(line.substr(1, line.find(']') - 1), section)) location.section = Lines{begin, end};
    } else if (location.section && !line.empty() && !line.starts_with(';')) {
      // Blank lines and comments do not move the end by themselves. Those that follow the last
      // entry stay outside the section: a new entry goes in before them, and removing the section
      // leaves them in place.
      location.section->end = end;
      const size_t equals = line.find('=');
      if (location.entry || equals == line.npos || !IsNamed(line.substr(0, equals), key)) continue;
      location.entry = Lines{begin, end};
      location.value = Trimmed(line.substr(equals + 1));
    }
  }
  return location;
}

// If the text before the position lacks its line break, one is added first. Adding y=2 after a
// final "x=1" would otherwise give "x=1y=2".
void InsertLines(std::string& file, size_t position, std::string lines) {
  if (position != 0 && file[position - 1] != '\n') lines.insert(0, kLineEnd);
  file.insert(position, lines);
}

std::string EntryLine(std::string_view key, std::string_view value) {
  // Reading strips blanks and one pair of quotes, so a value that has either gets a pair to lose.
  const std::string_view quote = IsQuoted(value) || Trimmed(value) != value ? "\"" : "";
  return std::string(key).append("=").append(quote).append(value).append(quote).append(kLineEnd);
}

// A null key removes the section, and a null value removes the entry. Removing what is not there
// leaves the text as it was, which the caller takes as a sign that nothing needs writing.
std::string Edited(std::string file, const char* section, const char* key, const char* value) {
  const Location location = Locate(file, section, key ? key : "");
  const auto replace = [&](const std::optional<Lines>& lines, std::string_view text) {
    if (lines) file.replace(lines->begin, lines->end - lines->begin, text);
  };
  if (!key) {
    replace(location.section, "");
  } else if (!value) {
    replace(location.entry, "");
  } else if (location.entry) {
    replace(location.entry, EntryLine(key, value));
  } else if (location.section) {
    InsertLines(file, location.section->end, EntryLine(key, value));
  } else {
    InsertLines(file, file.size(),
                std::string("[").append(section).append("]").append(kLineEnd) + EntryLine(key, value));
  }
  return file;
}

// Refuses names and values that Locate would split elsewhere: a section ends at its first bracket,
// a key at its first equals sign, and a key starting with a bracket or semicolon would pass for a
// heading or comment. A null key or value passes, since it asks for removal.
bool WouldReadBack(const char* section, const char* key, const char* value) {
  const auto has = [](const char* text, std::string_view characters) {
    return text && std::string_view(text).find_first_of(characters) != std::string_view::npos;
  };
  const std::string_view name = Trimmed(key ? key : "");
  return section && !has(section, "]\r\n") && !has(key, "=\r\n") && !has(value, "\r\n") &&
         !name.starts_with('[') && !name.starts_with(';');
}

// Reads as far as the digits go: "12abc" gives 12, "-0x10" gives -16 and "abc" gives 0. A
// magnitude beyond 64 bits also gives 0, as from_chars then leaves its output alone. Smaller ones
// keep their low 32 bits, so "4294967295" gives -1.
int32_t LeadingNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
  if (hexadecimal) text.remove_prefix(2);
  uint64_t magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude, hexadecimal ? 16 : 10);
  return static_cast<int32_t>(negative ? 0 - magnitude : magnitude);
}

// The null check must come first, because a string_view cannot be made from a null pointer.
std::optional<TString> ReadIfNamed(const char* section, const char* key, const char* iniPath) {
  return section && key && iniPath ? ReadProfileValue(section, key, iniPath) : std::nullopt;
}

}  // namespace

std::optional<TString> ReadProfileValue(std::string_view section, std::string_view key,
                                        std::string_view iniPath) {
  // A missing file is an everyday answer here, and the caller may be about to report an earlier error.
  const DWORD lastError = GetLastError();
  const std::string file = Platform::ReadWholeFile(iniPath).value_or("");
  SetLastError(lastError);

  const Location location = Locate(file, section, key);
  if (!location.entry) return std::nullopt;
  // Only one pair of quotes goes, and blanks inside it stay. An entry with nothing after the
  // equals sign gives an empty text, not nullopt.
  return IsQuoted(location.value) ? location.value.substr(1, location.value.size() - 2) : location.value;
}

}  // namespace Util

uint32_t _UtilGetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                      char* out, uint32_t size, const char* iniPath) {
  if (size == 0) return 0;
  const Util::TString value = Util::ReadIfNamed(section, key, iniPath).value_or(defaultValue);
  Util::CopyText(out, size, value);
  // The count leaves out the terminator and is that of the characters copied: with a size of 4,
  // "abcdef" is stored as "abc" and 3 is returned.
  return static_cast<uint32_t>(std::min<size_t>(value.Length(), size - 1));
}

int32_t _UtilGetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue,
                                  const char* iniPath) {
  const auto value = Util::ReadIfNamed(section, key, iniPath);
  // The default stands in for a missing or empty entry only. One that holds no number gives 0.
  return value && !value->IsEmpty() ? Util::LeadingNumber(*value) : defaultValue;
}

bool _UtilWritePrivateProfileString(const char* section, const char* key, const char* value,
                                    const char* iniPath) {
  if (!iniPath || !Util::WouldReadBack(section, key, value)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Taken before the file is read and held until it is replaced, so that two writers using this
  // lock cannot both start from the same text and lose one of the edits.
  const Platform::FolderLock lock(Platform::FolderOf(iniPath));
  if (!lock.IsHeld()) return false;

  // A file that is there but cannot be read must not be taken for an empty one.
  const auto read = Platform::ReadWholeFile(iniPath);
  if (!read && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  const std::string before = read.value_or("");
  const std::string after = Util::Edited(before, section, key, value);
  // An edit that changes nothing succeeds without touching the disk, so removing an entry from a
  // missing file does not create the file.
  return after == before || Platform::ReplaceFileContents(iniPath, after);
}
