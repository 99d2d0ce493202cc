// Resource files of the start-up folder that are opened on demand, and stay open while anybody uses them. For
// the user-interface thread only.
//
// A library is named by its file, whose case matters, or by an id: an entry of the host's string list 6200,
// which gives the file. Both ways share one count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxplatform/types.h"
#include "vxtools/export.h"

class VXTOOLS_API MultiExternalResLoader {
 public:
  // Match each success with an Unload. Null for id 0, for an empty name, and when the file does not open; the
  // user is then warned, if the library is known by an id.
  HINSTANCE Load(int16_t id);
  HINSTANCE Load(const char* fileName);

  // The last one closes the library. One too many is ignored.
  void Unload(int16_t id);
  void Unload(const char* fileName);

 private:
  static constexpr int16_t kNoId = 0;

  struct Library {
    HINSTANCE Open();
    void Close();

    std::string fileName;
    int16_t id = kNoId;
    HINSTANCE module = nullptr;  // Null exactly while there are no users.
    int users = 0;
  };

  std::vector<Library> m_libraries;
};

// The one list of the process. UtilTermMod empties it, and leaves open the libraries that are still in use.
VXTOOLS_API MultiExternalResLoader* VXGetMultiLoader();

// Remembers which library of that list is meant. It unloads nothing by itself.
class VXTOOLS_API ExternalResourceLoader {
 public:
  explicit ExternalResourceLoader(int16_t id) : m_id(id) {}
  explicit ExternalResourceLoader(const char* fileName) : m_fileName(fileName ? fileName : "") {}
  virtual ~ExternalResourceLoader();

  virtual HINSTANCE Load();
  virtual void Unload();

 private:
  int16_t m_id = 0;
  std::string m_fileName;
};
