/*
 * Creates and destroys the algorithm and key objects behind the handles, and gives them their kind
 * or key material. An algorithm takes one kind, which makes its method object. A key takes one
 * form from the caller, and Fetch adds derived forms to its linked list as methods ask for them.
 */
#include "frame/objects.h"

namespace {

template <class Object>
int Create(Object** handle) {
  if (!handle) return kCryptoNullPointer;
  *handle = new Object;
  return *handle ? kCryptoOk : kCryptoNoMemory;
}

template <class Object>
void Destroy(Object** handle) {
  if (!handle) return;
  // An object that fails the check is not freed, but the caller's handle is still set to null.
  if (IsValid(*handle)) delete *handle;
  *handle = nullptr;
}

}  // namespace

int CryptoCreateAlgorithm(CryptoAlgorithm** handle) { return Create(handle); }
void CryptoDestroyAlgorithm(CryptoAlgorithm** handle) { Destroy(handle); }
int CryptoCreateKey(CryptoKey** handle) { return Create(handle); }
void CryptoDestroyKey(CryptoKey** handle) { Destroy(handle); }

int CryptoSetAlgorithmInfo(CryptoAlgorithm* obj, CryptoKindGetter getKind, const void* parameter) {
  if (!IsValid(obj)) return kCryptoInvalidAlgorithm;
  const CryptoKind* kind = nullptr;
  if (!getKind || getKind(&kind) != 0) return kCryptoKindGetterFailed;
  if (obj->hasKind) return kCryptoKindAlreadySet;

  const void* copy = nullptr;
  if (kind->setInfo) TOOLKIT_TRY(kind->setInfo(parameter, obj->memory, copy));
  // Set after setInfo, so a refused parameter leaves the object able to take a kind, and before
  // the method object is made, so a shortage of memory there does not.
  obj->hasKind = true;
  obj->methodObject = kind->makeMethodObject(kind->methodId, copy);
  return obj->methodObject ? kCryptoOk : kCryptoNoMemory;
}

int CryptoSetKeyInfo(CryptoKey* key, CryptoKeyFormatGetter getFormat, const void* parameter) {
  if (key && !IsValid(key)) return kCryptoInvalidKey;
  const CryptoKeyFormat* format = nullptr;
  if (!getFormat || getFormat(&format) == 0) return kCryptoWrongOperation;
  // Tested after the getter, so a null key together with a failing getter reports
  // kCryptoWrongOperation.
  if (!key) return kCryptoInvalidKey;
  if (!key->IsEmpty()) return kCryptoKeyAlreadySet;
  if (!parameter) return kCryptoNullPointer;
  return format->set ? format->set(*key, parameter) : kCryptoWrongKeyFormat;
}

int CryptoKey::Add(const CryptoKeyFormat& format, const void* data) {
  const Form* form = data ? memory.New(Form{&format, data, m_forms}) : nullptr;
  if (!form) return kCryptoNoMemory;
  m_forms = form;
  return kCryptoOk;
}

int CryptoKey::Fetch(const CryptoKeyFormat& format, const void*& data) {
  if (IsEmpty()) return kCryptoKeyEmpty;
  for (const Form* form = m_forms; form; form = form->next) {
    if (form->format == &format) {
      data = form->data;
      return kCryptoOk;
    }
  }
  if (!format.derive) return kCryptoWrongKeyFormat;
  TOOLKIT_TRY(format.derive(*this, data));
  // Null data from `derive` becomes kCryptoNoMemory in Add. Once added, the form is found by the
  // loop above on the next request.
  return Add(format, data);
}
