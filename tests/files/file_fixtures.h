// Files and disks for the tests of the file layer.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <string_view>

#include "support/folders.h"
#include "vxtools/files/paths.h"

inline GlueFSSpecTag NamedFile(const char* name) {
  GlueFSSpecTag spec;
  GlueMakeFSSpec(0, 0, name, &spec);
  return spec;
}

inline GlueFSSpecTag FileWith(std::string_view contents, const char* name = "file.dat") {
  Support::WriteFile(name, contents);
  return NamedFile(name);
}

// While it lives, no file of this process can grow beyond `bytes`.
class SmallDisk {
 public:
  explicit SmallDisk(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_before);
    const rlimit limit = {bytes, m_before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SmallDisk() { setrlimit(RLIMIT_FSIZE, &m_before); }

 private:
  rlimit m_before;
};
