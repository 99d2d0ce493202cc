#include "vxtools/records/semaphores.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "vxbasekit/ops.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/transactions/contention_simulator.h"

namespace {

constexpr int32_t kFailed = 0;
constexpr int32_t kNobody = 0;

struct Request {
  int32_t value;
  std::string keyText;
  bool operator==(const Request&) const = default;
};

enum class Batch { kNone, kSet, kClear };

bool enabled = true;
Batch activeBatch = Batch::kNone;

// Never destroyed, since locks that are statics clear their semaphores while the process ends.
std::vector<Request>& Queue() {
  static auto& queue = *new std::vector<Request>;
  return queue;
}

std::string KeyText(const void* key, int32_t keyLength) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * static_cast<size_t>(std::max(keyLength, 0)));
  for (int32_t i = 0; i < keyLength; ++i) {
    const uint8_t byte = static_cast<const uint8_t*>(key)[i];
    text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
  }
  return text;
}

int32_t UserId() { return GetCurrentUser()->GetUserID(); }

// True when the active batch has dealt with a request of this kind: by queueing it, or by dropping its
// opposite.
bool TakenByBatch(Batch kind, const Request& request) {
  if (activeBatch == Batch::kNone) return false;
  std::vector<Request>& queue = Queue();
  if (activeBatch != kind) {
    const auto opposite = std::find(queue.rbegin(), queue.rend(), request);
    if (opposite == queue.rend()) return false;
    queue.erase(std::prev(opposite.base()));
    return true;
  }
  try {
    queue.push_back(request);
  } catch (const std::bad_alloc&) {
    MemFailAbort();
  }
  return true;
}

bool ContentionIsSimulated(IVDBSession& session, const Request& request) {
  const char* keyText = request.keyText.c_str();
  return ContentionSimulator::HighLevelLockTestEnabled() &&
         session.TestSemaphore(keyText, request.value, UserId()) == kNobody &&
         ContentionSimulator::ShouldSimulateContention(keyText, request.value, UserId());
}

}  // namespace

int32_t CISemaphore::Set(const void* key, int32_t keyLength, int32_t value) {
  if (!VX_VERIFY(MultiUserMode())) return kFailed;
  if (!enabled) return kSemaphoreSet;

  const Request request{value, KeyText(key, keyLength)};
  if (TakenByBatch(Batch::kSet, request)) return kSemaphoreSet;

  const BorrowedSession session;
  if (!session) return kFailed;
  if (ContentionIsSimulated(*session.Get(), request)) return ContentionSimulator::kFakeHolder;
  return session->SetSemaphore(request.keyText.c_str(), value, UserId());
}

void CISemaphore::Clear(const void* key, int32_t keyLength, int32_t value) {
  if (!VX_VERIFY(MultiUserMode()) || !enabled) return;

  const Request request{value, KeyText(key, keyLength)};
  if (TakenByBatch(Batch::kClear, request)) return;
  if (const BorrowedSession session; session)
    session->ClearSemaphore(request.keyText.c_str(), value, UserId());
}

void CISemaphore::StartSetBatch() {
  if (VX_VERIFY_AS(activeBatch != Batch::kClear, "!(s_setBatchIsActive && s_clearBatchIsActive)")) {
    activeBatch = Batch::kSet;
  }
}

void CISemaphore::StartClearBatch() {
  if (VX_VERIFY_AS(activeBatch != Batch::kSet, "!(s_clearBatchIsActive && s_setBatchIsActive)")) {
    activeBatch = Batch::kClear;
  }
}

int32_t CISemaphore::CommitBatch() {
  if (!VX_VERIFY_AS(activeBatch != Batch::kNone, "s_setBatchIsActive || s_clearBatchIsActive"))
    return kFailed;
  const Batch kind = std::exchange(activeBatch, Batch::kNone);
  const std::vector<Request> requests = std::exchange(Queue(), {});
  if (requests.empty()) return kSemaphoreSet;

  std::vector<const char*> keyTexts;
  std::vector<int32_t> values;
  for (const Request& request : requests) {
    keyTexts.push_back(request.keyText.c_str());
    values.push_back(request.value);
  }

  const BorrowedSession session;
  if (!session) return kFailed;
  const auto count = static_cast<int32_t>(requests.size());
  if (kind == Batch::kSet) return session->SetSemaphores(keyTexts.data(), values.data(), UserId(), count);
  session->ClearSemaphores(keyTexts.data(), values.data(), UserId(), count);
  return kSemaphoreSet;
}

void CISemaphore::Enable() { enabled = true; }

void CISemaphore::Disable() { enabled = false; }
