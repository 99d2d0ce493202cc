// The seeding that the toolkit's two generators share, and the small generator behind RSA blinding.
#pragma once

#include "digests/digests.h"

namespace Toolkit {

// Gathers seed material into a state of one digest's size, which starts as zeros.
template <class Digest>
class SeededState {
 public:
  // The first seeding stands alone; a later one builds on the state as it is by then.
  void Seed(Bytes material) {
    if (m_wasSeeded && !m_isPending) m_digest.Update(m_state);
    m_digest.Update(material);
    m_wasSeeded = m_isPending = true;
  }

  // Makes the material gathered since the last call into the new state. False if there was none.
  bool Settle() {
    if (!m_isPending) return false;
    m_digest.Final(m_state.data());
    m_isPending = false;
    return true;
  }

  MutableBytes State() { return m_state; }

 private:
  Digest m_digest;
  typename Digest::Value m_state{};  // All zero until the first seeding is settled.
  bool m_wasSeeded = false;
  bool m_isPending = false;
};

// Gives the MD5 digests of a counter that starts at the digest of the seed.
class BlindingGenerator {
 public:
  void Seed(Bytes material) { m_counter.Seed(material); }
  void Generate(MutableBytes out);

 private:
  SeededState<Md5> m_counter;
  Md5::Value m_block;
  size_t m_unused = 0;  // Bytes at the end of m_block.
};

}  // namespace Toolkit
