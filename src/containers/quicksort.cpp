#include "vxtools/containers/quicksort.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Sorts the positions [first, end) of anything that can compare and exchange two of its positions. Every loop
// is bounded by positions alone, never by what the comparison promised earlier.
template <typename Compare, typename Exchange>
class Quicksort {
 public:
  Quicksort(Compare compare, Exchange exchange) : m_compare(compare), m_exchange(exchange) {}

  void Sort(size_t count) { Sort(0, count, 2 * static_cast<int>(std::bit_width(count))); }

 private:
  // The positions of the items that equal the pivot.
  struct EqualRun {
    size_t first, end;
  };

  void Sort(size_t first, size_t end, int depthLeft) {
    while (end - first > 2) {
      if (depthLeft-- == 0) return Heapsort(first, end - first);
      MoveMedianToFront(first, first + (end - first) / 2, end - 1);
      if (end - first == 3) return m_exchange(first, first + 1);

      // Recursing only into the smaller side keeps the stack shallow.
      const EqualRun equal = Partition(first, end);
      if (equal.first - first <= end - equal.end) {
        Sort(first, equal.first, depthLeft);
        first = equal.end;
      } else {
        Sort(equal.end, end, depthLeft);
        end = equal.first;
      }
    }
    if (end - first == 2) Order(first, first + 1);
  }

  bool Order(size_t a, size_t b) {
    if (m_compare(a, b) <= 0) return false;
    m_exchange(a, b);
    return true;
  }

  // Also leaves the smallest of the three in the middle and the largest last.
  void MoveMedianToFront(size_t first, size_t middle, size_t last) {
    Order(middle, last);
    if (!Order(middle, first)) Order(first, last);
  }

  // Around the pivot at the front. Its equals gather behind it on the way, and go to the middle at the end.
  EqualRun Partition(size_t pivot, size_t end) {
    size_t equalEnd = pivot + 1;
    size_t next = pivot + 1;
    for (size_t greater = end; next < greater; ++next) {
      int order = m_compare(next, pivot);
      if (order > 0) {
        while (--greater > next && (order = m_compare(pivot, greater)) < 0) {
        }
        if (greater == next) break;
        m_exchange(next, greater);
      }
      if (order == 0) ExchangeUnlessSame(next, equalEnd++);
    }

    const size_t equalCount = equalEnd - pivot;
    const size_t moves = std::min(equalCount, next - equalEnd);
    for (size_t i = 0; i < moves; ++i) m_exchange(pivot + i, next - 1 - i);
    return {next - equalCount, next};
  }

  void ExchangeUnlessSame(size_t a, size_t b) {
    if (a != b) m_exchange(a, b);
  }

  void Heapsort(size_t first, size_t count) {
    for (size_t node = count / 2; node-- > 0;) SiftDown(first, node, count);
    while (--count > 0) {
      m_exchange(first, first + count);
      SiftDown(first, 0, count);
    }
  }

  void SiftDown(size_t first, size_t node, size_t count) {
    for (size_t child = 2 * node + 1; child < count; node = child, child = 2 * node + 1) {
      if (child + 1 < count && m_compare(first + child + 1, first + child) > 0) ++child;
      if (!Order(first + child, first + node)) return;
    }
  }

  Compare m_compare;
  Exchange m_exchange;
};

// Weighs moving the items themselves against building and moving an index.
bool IndexIsCheaper(double count, double size) {
  return 3 * count * size > 60 * count + 24 + 0.9 * count * size;
}

// Brings item source[i] to position i, one cycle of the permutation at a time.
template <typename Exchange>
void Permute(std::vector<uint32_t>& source, Exchange exchange) {
  for (uint32_t start = 0; start < source.size(); ++start) {
    uint32_t position = start;
    while (source[position] != start) {
      const uint32_t next = std::exchange(source[position], position);
      exchange(position, next);
      position = next;
    }
    source[position] = position;
  }
}

template <typename Word>
void SwapWords(char*& a, char*& b, unsigned& size) {
  for (; size >= sizeof(Word); a += sizeof(Word), b += sizeof(Word), size -= sizeof(Word)) {
    Word held;
    std::memcpy(&held, a, sizeof held);
    std::memmove(a, b, sizeof held);
    std::memcpy(b, &held, sizeof held);
  }
}

}  // namespace

void hqsortEx(void* base, uint32_t count, unsigned size, CompareFunc compare, ExchangeFunc exchange,
              ItemOrder* bag) {
  if (size == 0 || count < 2) return;

  const auto item = [base, size](size_t i) { return static_cast<char*>(base) + i * size; };
  const auto compareItems = [=](size_t a, size_t b) { return DoCompare(bag, compare, item(a), item(b)); };
  const auto exchangeItems = [=](size_t a, size_t b) { exchange(item(a), item(b), size); };
  // Arrays of pointers are sorted most, and their default exchange is a swap of two words, which need not be
  // aligned.
  if (size == sizeof(uintptr_t) && exchange == hqsortDefaultExchangeFunc) {
    const auto swapWords = [item](size_t a, size_t b) {
      uintptr_t wordA, wordB;
      std::memcpy(&wordA, item(a), sizeof wordA);
      std::memcpy(&wordB, item(b), sizeof wordB);
      std::memcpy(item(a), &wordB, sizeof wordB);
      std::memcpy(item(b), &wordA, sizeof wordA);
    };
    return Quicksort(compareItems, swapWords).Sort(count);
  }
  if (!IndexIsCheaper(count, size)) return Quicksort(compareItems, exchangeItems).Sort(count);

  std::vector<uint32_t> index(count);
  std::iota(index.begin(), index.end(), 0);
  uint32_t* const entries = index.data();
  Quicksort([=](size_t a, size_t b) { return compareItems(entries[a], entries[b]); },
            [=](size_t a, size_t b) { std::swap(entries[a], entries[b]); })
      .Sort(count);
  Permute(index, exchangeItems);
}

void hqsort(void* base, uint32_t count, unsigned size, CompareFunc compare, ItemOrder* bag) {
  hqsortEx(base, count, size, compare, hqsortDefaultExchangeFunc, bag);
}

void hqsortDefaultExchangeFunc(const void* a, const void* b, unsigned size) {
  auto* first = static_cast<char*>(const_cast<void*>(a));
  auto* second = static_cast<char*>(const_cast<void*>(b));
  SwapWords<uint64_t>(first, second, size);
  SwapWords<uint32_t>(first, second, size);
  SwapWords<uint8_t>(first, second, size);
}
