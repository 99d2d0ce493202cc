// The interface of a byte encryptor, and the functions that run one over named files.
//
// Every operation answers S_OK; E_OUTOFMEMORY when it cannot have a work buffer; or E_FAIL when the key is
// empty or a file cannot be opened, read or written. What was written before a failure stays.
#pragma once

#include <cstdio>

#include "vxplatform/text/cstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

class VXTOOLS_API VXEncryptor {
 public:
  virtual ~VXEncryptor() = default;

  // `output` receives `length` bytes, and may be `input`.
  virtual HRESULT Encrypt(const unsigned char* input, unsigned char* output, unsigned int length) const = 0;
  virtual HRESULT Decrypt(const unsigned char* input, unsigned char* output, unsigned int length) const = 0;

  // An input stream is read to its end. An output stream is flushed, and neither is closed.
  virtual HRESULT Encrypt(FILE* input, FILE* output) const = 0;
  virtual HRESULT Decrypt(FILE* input, FILE* output) const = 0;
  virtual HRESULT Encrypt(const unsigned char* input, FILE* output, unsigned int length) const = 0;

  // Appends to `output`.
  virtual HRESULT Decrypt(FILE* input, CString& output) const = 0;

  // The key, which stays the encryptor's, as bytes and as letters without a NUL. An encryptor that does not
  // tell its key answers null and length 0.
  virtual const unsigned char* const& GetKey(int* length) const;
  virtual const unsigned char* const& GetXMLReadyKey(int* length);

  // A name that is not absolute is taken from the start-up folder, and the two together may have 264
  // characters. The output file is left as it was when the key is empty, or the input does not open or is
  // that same file.
  HRESULT decrypt(const char* inputName, const char* outputName) const;
  HRESULT decrypt(const char* inputName, CString& output) const;
  HRESULT encrypt(const unsigned char* data, const char* outputName, unsigned int length) const;
  HRESULT encrypt(const CString& text, FILE* output) const;

 protected:
  // True when every operation is bound to fail, so that no file is emptied for one.
  virtual bool HasEmptyKey() const { return false; }

  static const unsigned char* const defaultKey;
};
