// A search lands on the first row whose image is not below the sought one.
//
// The rows need not be in the order of their images: a quantity sorts as no amount, and flag words have no
// order. But up to the flag word images do have one, and by that part the row sought, or one before it, is
// higher than every row before. Such "peaks" rise, so they are kept as they are met and searched by halves.
#include <algorithm>
#include <string>
#include <vector>

#include "records/segmented_keys/key_path.h"
#include "records/segmented_keys/key_queries.h"
#include "vxtools/records/segmented_keys/key_image.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/amount_keys.h"

namespace {

constexpr KeyOrder kRowOrder = {.compareAmounts = BalComparePtr};

class QueryPath final : public KeyPath {
 public:
  explicit QueryPath(const SegKeyIF& key)
      : m_key(key),
        m_keyNumber(key.GetKeyNumber()),
        m_segments(SegmentsOfKey(m_keyNumber)),
        m_orderedSegments(m_segments.begin(), std::ranges::find(m_segments, KeySegment::kFlagWord)),
        m_image(key.GetKeySize(), '\0') {}

  VXDBRetCode First() override { return DoDQESearch() ? Land(m_rows->First(), kDBOk) : kDBNotFound; }
  VXDBRetCode Last() override { return DoDQESearch() ? BackToLast() : kDBNotFound; }
  VXDBRetCode Next() override { return Land(m_rows->Next(), kDBOnLaterKey); }
  VXDBRetCode Prev() override { return Land(m_rows->Prev(), kDBOk); }
  VXDBRetCode BackToLast() override { return m_rows ? Land(m_rows->Last(), kDBOk) : kDBNotFound; }

  VXDBRetCode Find(int32_t recNum) override {
    if (!DoDQESearch()) return kDBNotFound;

    for (const Row* row = m_rows->MoveTo(RowsBelowSought()); row; row = m_rows->Next()) {
      DQEConstructKey(m_keyNumber, *row, m_image);
      const int order = DoDQECompare();
      if (order < 0) return kDBOnLaterKey;
      if (order == 0) return row->GetLong(kLineNumberColumn) == recNum ? kDBOk : kDBOnLaterRecord;
    }
    return kDBNotFound;
  }

  // Nothing else moves among these rows, and none of them ever goes.
  bool IsOn(int32_t) override { return true; }

  Entry Current() override {
    const Row& row = *m_rows->Current();
    return {m_image.data(), row.GetLong(kLineNumberColumn), row.GetShort(kLineViewColumn)};
  }

 private:
  using Row = DQE::IDBResultSetRow;

  struct Peak {
    size_t row;
    size_t imageOffset;  // In m_peakImages.
  };

  bool DoDQESearch() {
    if (!m_rows) m_rows = RunKeyQuery(m_key);
    return m_rows != nullptr;
  }

  int DoDQECompare() const { return CompareKeyImages(m_segments, Sought(), m_image, kRowOrder); }

  std::string_view Sought() const { return {m_key.GetKeyImage(), m_key.GetKeySize()}; }

  VXDBRetCode Land(const Row* row, VXDBRetCode answer) {
    if (!row) return kDBNotFound;
    DQEConstructKey(m_keyNumber, *row, m_image);
    return answer;
  }

  bool IsBelow(const Peak& peak, std::string_view image) const {
    const std::string_view peakImage(m_peakImages.data() + peak.imageOffset, m_image.size());
    return CompareKeyImages(m_orderedSegments, peakImage, image, kRowOrder) < 0;
  }

  // How many of the first rows are sure to be below the sought image.
  size_t RowsBelowSought() {
    const std::string_view sought = Sought();
    const auto isBelow = [&](const Peak& peak) { return IsBelow(peak, sought); };
    while (m_peaks.empty() || isBelow(m_peaks.back())) {
      if (!FindNextPeak()) return m_rowsSurveyed;
    }
    return std::ranges::partition_point(m_peaks, isBelow)->row;
  }

  bool FindNextPeak() {
    while (const Row* row = m_rows->MoveTo(m_rowsSurveyed)) {
      const size_t index = m_rowsSurveyed++;
      DQEConstructKey(m_keyNumber, *row, m_image);
      if (!m_peaks.empty() && !IsBelow(m_peaks.back(), m_image)) continue;

      m_peaks.push_back({index, m_peakImages.size()});
      m_peakImages += m_image;
      return true;
    }
    return false;
  }

  ReadBracket m_bracket;
  const SegKeyIF& m_key;
  const int m_keyNumber;
  const std::span<const KeySegment> m_segments;
  const std::span<const KeySegment> m_orderedSegments;

  std::unique_ptr<DQE::IDBResultSet> m_rows;
  std::string m_image;  // Of the current row.

  std::vector<Peak> m_peaks;
  std::string m_peakImages;
  size_t m_rowsSurveyed = 0;
};

}  // namespace

std::unique_ptr<KeyPath> MakeQueryPath(const SegKeyIF& key) { return std::make_unique<QueryPath>(key); }
