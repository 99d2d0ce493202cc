/*
 * Picks the method that serves an init from the caller's null-terminated list, and keeps it in a
 * context for the updates and finals that follow. Run offers matching entries to InitFromEntry
 * until one succeeds or a status ends the search, and the block cipher object passes its calls on
 * to the chosen method.
 */
#include "frame/method_objects.h"

#include "frame/objects.h"

namespace Toolkit {
namespace {

// After these no other entry is worth trying.
bool EndsSearch(int status) {
  return status == kCryptoOk || status == kCryptoNoMemory || status == kCryptoStopped ||
         status == kCryptoMethodFailure18;
}

}  // namespace

int MethodSearch::Run(const InitRequest& request, bool holdBack) {
  int status = kCryptoNoMethod;
  for (CryptoMethodList next = request.methodList; next && *next && !EndsSearch(status); ++next) {
    const CryptoMethodEntry& entry = **next;
    if (entry.methodId == m_methodId && entry.direction == request.direction) {
      // A later candidate's failure replaces an earlier one, so the last one tried decides the
      // status.
      status = InitFromEntry(entry, request.key, holdBack);
    }
  }
  return status;
}

int MethodSearch::InitFromEntry(const CryptoMethodEntry& entry, CryptoKey* key, bool holdBack) {
  const MethodTable& table = *entry.table;
  MethodSetup setup = {nullptr, m_parameter, holdBack, table.constant};
  if (entry.keyFormat) TOOLKIT_TRY(key ? key->Fetch(*entry.keyFormat, setup.keyData) : kCryptoInvalidKey);
  // The key and the check come before Release, so a candidate refused here leaves the previous
  // method in place.
  TOOLKIT_TRY(ToPublicStatus(table.check(setup)));

  // The old method lives in the memory that Reset replaces, so it is destroyed first.
  Release();
  if (!m_context.Reset(table.contextSize)) return kCryptoNoMemory;
  m_method = table.construct(m_context.data());
  const int result = m_method->Init(setup);
  // Leaves m_method null, so that IsInitialised answers false after a failed init.
  if (result != kResultOk) Release();
  return ToPublicStatus(result);
}

void MethodSearch::Release() {
  if (m_method) std::destroy_at(std::exchange(m_method, nullptr));
}

int CryptoBlockCipherObject::Update(Output out, Bytes in, const CipherCall& call) {
  return ToPublicStatus(m_search.Chosen<CipherMethod>()->Update(out, in, call.progress));
}

int CryptoBlockCipherObject::Final(Output out, const CipherCall&) {
  return ToPublicStatus(m_search.Chosen<CipherMethod>()->Final(out));
}

}  // namespace Toolkit
