#include "records/segmented_keys/key_path.h"
#include "vxtools/records/imports/vaultserve_segmented_keys.h"

namespace {

class SessionPath final : public KeyPath {
 public:
  SessionPath(const SegKeyIF& key, IVDBSession& session)
      : m_key(key),
        m_keyNumber(key.GetKeyNumber()),
        m_session(session),
        m_index(ISegmentedKeySession::Of(session)) {}

  VXDBRetCode First() override { return m_index.FirstInKey(m_keyNumber, nullptr, 0); }
  VXDBRetCode Last() override { return m_index.LastInKey(m_keyNumber, nullptr, 0); }
  VXDBRetCode Next() override { return m_index.NextInKey(m_keyNumber, nullptr, 0); }
  VXDBRetCode Prev() override { return m_index.PrevInKey(m_keyNumber, nullptr, 0); }

  VXDBRetCode Find(int32_t recNum) override {
    return m_index.FindInKey(m_keyNumber, m_key.GetKeyImage(), recNum, nullptr, 0);
  }

  bool IsOn(int32_t recNum) override {
    return m_index.StillPositionedOn(m_key.GetKeyImage(), m_keyNumber, recNum);
  }

  Entry Current() override { return {m_index.GetCurrentKeyImage(), m_session.GetCurrentRecNum()}; }

 private:
  const SegKeyIF& m_key;
  int m_keyNumber;
  IVDBSession& m_session;
  ISegmentedKeySession& m_index;
};

}  // namespace

std::unique_ptr<KeyPath> MakeSessionPath(const SegKeyIF& key, IVDBSession& session) {
  return std::make_unique<SessionPath>(key, session);
}
