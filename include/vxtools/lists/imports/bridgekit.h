// Bridgekit's builder of XML texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vxtools/export.h"

class CVXBuffer {
 public:
  const char* GetBufferPointer() const { return m_bytes.data(); }
  size_t GetBufferSize() const { return m_bytes.size(); }

 protected:
  std::string m_bytes;
};

// Writes a document in Windows-1252. Texts are escaped; names are the caller's own and must be legal.
class VXTOOLS_IMPORT CVXXMLBuilder : public CVXBuffer {
 public:
  CVXXMLBuilder();

  // An element that holds others.
  void AddAggregate(std::string_view name);
  void EndAggregate(std::string_view name);

  void AddStringElement(std::string_view name, std::string_view text);
};
