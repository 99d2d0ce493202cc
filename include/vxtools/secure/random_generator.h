// Random bytes fit for keys: the toolkit's SHA-1 generator, seeded from the system's random source.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/export.h"

struct CryptoAlgorithm;
class digest;

// A generator that could not be seeded refuses every draw. Copies draw from one shared sequence, so they
// never repeat each other, and all of them must stay on one thread.
class VXTOOLS_API VXRandGen {
 public:
  VXRandGen();
  VXRandGen(const VXRandGen& other);
  VXRandGen& operator=(const VXRandGen& other);
  virtual ~VXRandGen();

  // 0 on failure.
  uint32_t GetRandomULong();

  // `*length` bytes, or null on failure. They belong to this object, which wipes them at its next draw, when
  // it is assigned to, and when it is destroyed.
  unsigned char* GetOutputData(unsigned int* length);

 private:
  bool InitializeAlgorithm();
  bool GenerateSeed();
  bool Complete();
  void DropOutput();

  uint32_t m_outputLength = 0;
  std::unique_ptr<unsigned char[]> m_output;
  std::shared_ptr<digest> m_seedDigest;
  std::shared_ptr<CryptoAlgorithm> m_random;
  bool m_initialized = false;
};
