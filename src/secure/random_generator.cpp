#include "vxtools/secure/random_generator.h"

#include <string.h>

#include <new>

#include "secure/seed_digest.h"
#include "secure/system_seed.h"
#include "vxtoolkit/crypto.h"

VXRandGen::VXRandGen() { m_initialized = InitializeAlgorithm(); }

VXRandGen::VXRandGen(const VXRandGen& other) { *this = other; }

VXRandGen& VXRandGen::operator=(const VXRandGen& other) {
  if (this == &other) return *this;
  DropOutput();
  m_outputLength = other.m_outputLength;
  m_seedDigest = other.m_seedDigest;
  m_random = other.m_random;
  m_initialized = other.m_initialized;
  return *this;
}

VXRandGen::~VXRandGen() { DropOutput(); }

uint32_t VXRandGen::GetRandomULong() {
  unsigned int length = sizeof(uint32_t);
  const unsigned char* bytes = GetOutputData(&length);
  return bytes ? bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24 : 0;
}

unsigned char* VXRandGen::GetOutputData(unsigned int* length) {
  if (!length) return nullptr;
  DropOutput();
  m_outputLength = *length;
  return Complete() ? m_output.get() : nullptr;
}

bool VXRandGen::InitializeAlgorithm() try {
  static constexpr const CryptoMethodEntry* kMethods[] = {&kMethodSHA1Random, nullptr};
  CryptoAlgorithm* random = nullptr;
  if (CryptoCreateAlgorithm(&random) != kCryptoOk) return false;
  m_random.reset(random, CryptoDeleter());
  if (CryptoSetAlgorithmInfo(random, AlgSHA1Random, nullptr) != kCryptoOk) return false;
  if (CryptoRandomInit(random, kMethods, nullptr) != kCryptoOk) return false;

  m_seedDigest = std::make_shared<digest>();
  digest::Value seed;
  const bool isSeeded = GenerateSeed() && m_seedDigest->Final(seed) == 0 &&
                        CryptoRandomUpdate(random, seed.data(), sizeof seed, nullptr) == kCryptoOk;
  explicit_bzero(seed.data(), sizeof seed);
  return isSeeded;
} catch (const std::bad_alloc&) {
  return false;
}

// Adds fresh material to the seed digest. The generator has it only once that digest is finished.
bool VXRandGen::GenerateSeed() {
  const SystemSeed material;
  return material.IsRead() && m_seedDigest->Update(material.bytes) == 0;
}

// Draws the requested length into a new buffer.
bool VXRandGen::Complete() {
  if (!m_initialized) return false;  // Unseeded, the toolkit would give the same bytes in every process.
  m_output.reset(new (std::nothrow) unsigned char[m_outputLength]);
  return m_output &&
         CryptoGenerateRandomBytes(m_random.get(), m_output.get(), m_outputLength, nullptr) == kCryptoOk;
}

void VXRandGen::DropOutput() {
  if (m_output) explicit_bzero(m_output.get(), m_outputLength);
  m_output.reset();
}
