// TCritEditAnd: the rules by which two forms become one.
#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "lists/criteria/form_dates.h"
#include "lists/criteria/list_slots.h"
#include "vxtools/core/collation.h"
#include "vxtools/lists/criteria/criteria_editing.h"
#include "vxtools/records/imports/entrypanel.h"

namespace {

using Form = TCritEditTag;

// ---- Rules for one value. Each answers nothing for a contradiction.

using Outcome = std::optional<int64_t>;

// The neutral value gives way to the other. With 0 as neutral, 0 and 5 make 5, 5 and 5 make 5, and
// 2 and 5 contradict each other.
Outcome AgreeUnless(int64_t neutral, int64_t a, int64_t b) {
  if (a == b || b == neutral) return a;
  return a == neutral ? Outcome(b) : std::nullopt;
}

Outcome Agree(int64_t a, int64_t b) { return AgreeUnless(0, a, b); }
// Answers 0 or 1, whatever the non-zero values were, and knows no contradiction.
Outcome Either(int64_t a, int64_t b) { return a != 0 || b != 0; }
// A difference is no contradiction here; it just drops the value to 0.
Outcome SameOrNone(int64_t a, int64_t b) { return a == b ? a : 0; }
// There is no neutral value, so even 0 against 1 is a contradiction.
Outcome Strict(int64_t a, int64_t b) { return a == b ? Outcome(a) : std::nullopt; }
// A mask of 0 sets no restriction and gives way: 0 and 3 make 3, while 6 and 3 make 2.
Outcome CommonBits(int64_t a, int64_t b) { return a != 0 && b != 0 ? a & b : a | b; }

// Choice 3 includes 1, and 2 includes 4.
Outcome CombineOpt2(int64_t a, int64_t b) {
  const auto [low, high] = std::minmax(a, b);
  // The narrower choice wins: 1 and 3 make 1, 2 and 4 make 4. Other pairs have to agree, so 1 and
  // 2 contradict each other.
  if (low == 1 && high == 3) return low;
  if (low == 2 && high == 4) return high;
  return Agree(a, b);
}

// Two different choices make "both", unless one is the choice that goes with no other.
Outcome CombineOpt13(int64_t a, int64_t b) {
  constexpr int64_t kBoth = 3, kExclusive = 4;
  const Outcome agreed = Agree(a, b);
  // The test is whether there is an answer, not whether it is non-zero, so 0 and 0 stay 0. Choices
  // 1 and 2 make 3, 0 and 4 make 4, and 1 and 4 are a contradiction.
  return agreed || a == kExclusive || b == kExclusive ? agreed : kBoth;
}

// Even the neutral value says more than 0 does.
Outcome CombineFlagBits7To8(int64_t a, int64_t b) {
  // There are two neutral values in order: 0 gives way to everything, kFlagBits7To8Any to
  // everything but 0.
  return a == 0 || b == 0 ? Agree(a, b) : AgreeUnless(kFlagBits7To8Any, a, b);
}

Outcome CombineCode1(int64_t a, int64_t b) {
  if (const Outcome agreed = AgreeUnless(kCode1Any, a, b)) return agreed;
  // kCode1Any has already given way above. What is left is kCode1Most, which gives way to any code
  // but kCode1Excluded.
  return a == kCode1Excluded || b == kCode1Excluded ? std::nullopt : AgreeUnless(kCode1Most, a, b);
}

Outcome CombineCode2(int64_t a, int64_t b) { return AgreeUnless(kCode2Any, a, b); }

// ---- Ranges

// The lesser of two upper bounds, where the zero value is none.
template <class T>
T LesserBound(T a, T b) {
  // With one bound missing, the maximum picks the one that is set: 0 and 30 make 30, while 20 and
  // 30 make 20. Two missing bounds stay missing.
  return a == T{} || b == T{} ? std::max(a, b) : std::min(a, b);
}

bool IsEmpty(const char* text) { return *text == '\0'; }

// Holds only pointers into the forms, so it must not outlive them. A from-number alone means that
// one number, whereas a to-number alone means everything up to it.
struct DocRange {
  bool IsSingle() const { return !IsEmpty(from) && IsEmpty(to); }
  bool IsOpen() const { return IsEmpty(from) && IsEmpty(to); }
  bool Holds(const char* number) const {
    // Not meant for an open range, whose empty to-number would shut numbers out. Overlap deals
    // with open ranges first.
    return DocCompare(from, number) <= 0 && DocCompare(number, IsSingle() ? from : to) <= 0;
  }

  const char* from;
  const char* to;
};

std::optional<DocRange> Overlap(DocRange a, DocRange b) {
  if (a.IsOpen() || b.IsOpen()) return a.IsOpen() ? b : a;
  // A single number either lies within the other range or contradicts it: 150 within 100 to 200
  // stays 150, and 250 is a contradiction.
  if (a.IsSingle()) return b.Holds(a.from) ? std::optional(a) : std::nullopt;
  if (b.IsSingle()) return a.Holds(b.from) ? std::optional(b) : std::nullopt;

  // An empty from-number sorts first.
  const DocRange both = {DocCompare(a.from, b.from) >= 0 ? a.from : b.from,
                         DocCompare(a.to, b.to) <= 0 ? a.to : b.to};
  // Both ranges have a to-number by now. 100 to 200 and 150 to 300 make 150 to 200, while 100 to
  // 200 and 250 to 300 leave nothing.
  return DocCompare(both.from, both.to) <= 0 ? std::optional(both) : std::nullopt;
}

// A mode without an amount restricts nothing, and neither does an amount without a mode.
bool HasAmount(const Form& form) { return form.amountMode != kAmountAny && !form.amount1.IsEmpty(); }

// Fills a new form, so whatever is not set stays neutral.
class Intersection {
 public:
  Intersection(const Form& a, const Form& b, Form& result) : m_a(a), m_b(b), m_result(result) {}

  // A contradiction does not stop the work. Require sets `nothingMatches`, the remaining steps
  // still run, and the result is a whole form.
  void Make() {
    CombineValues();  // First, because it sets `nothingMatches` afresh.
    CombineSelectors();
    CombineWord1();
    CombineTexts();
    CombineViews();
    CombineLists();
    CombineDates();
    CombineRelativeDates();
    CombineNumberRanges();
    CombineAmounts();
  }

 private:
  // Notes a contradiction unless `holds`, and answers `holds`.
  bool Require(bool holds) {
    if (!holds) m_result.nothingMatches = 1;
    return holds;
  }

  template <class Value>
  void Store(Value& field, Outcome outcome, int64_t afterContradiction = 0) {
    Require(outcome.has_value());
    // After a contradiction the field gets a neutral value. Where that is not 0, as for code1 and
    // code2, the caller has to pass it.
    field = static_cast<Value>(outcome.value_or(afterContradiction));
  }

  // The fields may differ in type: each pair is widened for the rule, and Store casts the answer
  // back.
  template <class... Fields>
  void Apply(Outcome (*rule)(int64_t, int64_t), Fields... fields) {
    (Store(m_result.*fields, rule(m_a.*fields, m_b.*fields)), ...);
  }

  void CombineValues() {
    // As `nothingMatches` is among these, a contradiction noted in either of the two forms carries
    // over.
    Apply(Either, &Form::nothingMatches, &Form::flagBit5, &Form::flagBit9, &Form::flagBit17, &Form::flagBit19,
          &Form::flagBit20, &Form::flagBit28, &Form::flagBit29);
    Apply(Agree, &Form::paid, &Form::sourceNameMode, &Form::signedOpt, &Form::flagBits15To16,
          &Form::flagBit21, &Form::flagBit22, &Form::flagBit23, &Form::opt3, &Form::opt9, &Form::opt10,
          &Form::opt12, &Form::opt14, &Form::opt15, &Form::opt16, &Form::opt17, &Form::opt18, &Form::opt25,
          &Form::opt26, &Form::opt27, &Form::opt28);
    Apply(SameOrNone, &Form::flagBit14, &Form::flagBits24To25);
    Apply(Strict, &Form::flagBit2);
    Apply(CommonBits, &Form::mask1);
    Apply(CombineOpt2, &Form::opt2);
    Apply(CombineOpt13, &Form::opt13);
    Apply(CombineFlagBits7To8, &Form::flagBits7To8);
    Store(m_result.code1, CombineCode1(m_a.code1, m_b.code1), kCode1Any);
    Store(m_result.code2, CombineCode2(m_a.code2, m_b.code2), kCode2Any);
  }

  // Here 4 is the variant of no choice, although EditToCrit takes it for a choice.
  void CombineSelectors() {
    constexpr int kVariant = 4;
    const auto variantOf = [](uint8_t code) { return static_cast<int8_t>(code) >= kVariant ? kVariant : 0; };
    const int a = variantOf(m_a.selectorCode), b = variantOf(m_b.selectorCode);

    // The choices are compared without their variants. Codes 1 and 5 agree on choice 1, and the
    // variant is added back to make 5; codes 4 and 2 make 6.
    Store(m_result.selectorCode, Agree(m_a.selectorCode - a, m_b.selectorCode - b));
    m_result.selectorCode += std::max(a, b);
  }

  void CombineWord1() {
    const Outcome word = Agree(m_a.word1, m_b.word1);
    if (!Require(word.has_value())) return;

    // The three fields belong together, so they all come from the form whose word1 was taken.
    // After a contradiction none is copied.
    const Form& taken = word == m_a.word1 ? m_a : m_b;
    m_result.word1 = taken.word1;
    m_result.long9 = taken.long9;
    // The length is bounded, so a text that fills its array without a NUL is not read past its
    // end.
    Util::CopyText(m_result.text17, {taken.text17, strnlen(taken.text17, sizeof taken.text17)});
  }

  void CombineText(std::span<char> result, const char* a, const char* b) {
    // An empty text gives way. If GlueCompare finds two texts equal, the first form's spelling is
    // kept.
    if (Require(IsEmpty(a) || IsEmpty(b) || GlueCompare(a, b) == 0)) {
      Util::CopyText(result.data(), result.size(), IsEmpty(a) ? b : a);
    }
  }

  void CombineTexts() {
    CombineText(m_result.text1, m_a.text1, m_b.text1);
    CombineText(m_result.text12, m_a.text12, m_b.text12);
    CombineText(m_result.text18, m_a.text18, m_b.text18);
    CombineText(m_result.text19, m_a.text19, m_b.text19);
    for (int field = 0; field < TOT_CUSTOM_FIELDS_LABELS; ++field) {
      CombineText(m_result.customFieldText[field], m_a.customFieldText[field], m_b.customFieldText[field]);
    }
  }

  void CombineViews() {
    const TViewBitset &a = m_a.GetView(), &b = m_b.GetView();
    if (a.any() && b.any()) {
      m_result.SetView(a & b);
      // A view without bits stands for no restriction. Two views that share no bit must therefore
      // be noted as a contradiction, or the empty result would let everything in.
      Require(m_result.GetView().any());
    } else {
      m_result.SetView(a.any() ? a : b);
    }
  }

  void CombineLists() {
    constexpr uint32_t kAccountFlagOfBoth = 0x8;
    for (const ListSlot& slot : kListSlots) {
      const EdListCritTag &a = m_a.listCrit[slot.inForm], &b = m_b.listCrit[slot.inForm];
      EdListCritTag& result = m_result.listCrit[slot.inForm];

      const auto combine =
          slot.list == VxEnumerations::kPayrollItemList ? PayItemEdListCritAnd : EdListCritAnd;
      // Require comes first in the condition, so the outcome of every slot is noted and not just
      // that of the accounts.
      if (Require(combine(EdListTypeToList(slot.list), kWholeList, &result, &a, &b)) &&
          slot.inForm == CritEditSlot::kAccounts) {
        // This flag holds for the result only if both forms have it, whatever the combining made
        // of it.
        result.flags = (result.flags & ~kAccountFlagOfBoth) | (a.flags & b.flags & kAccountFlagOfBoth);
      }
    }
  }

  void CombineDates() {
    for (const auto range : kFormDateRanges) {
      // A false answer means that the two ranges have no date in common.
      Require(DateCritAnd(&(m_result.*range), &(m_a.*range), &(m_b.*range)));
    }
    m_result.baseDate = LesserBound(LegalOrNull(m_a.baseDate), LegalOrNull(m_b.baseDate));
    // Illegal dates are turned into null first and so count as not set. The later start and the
    // earlier end are kept.
    SetRange(m_result.range9From, std::max(LegalOrNull(m_a.range9From), LegalOrNull(m_b.range9From)),
             m_result.range9To, LesserBound(LegalOrNull(m_a.range9To), LegalOrNull(m_b.range9To)));
  }

  template <class T>
  void SetRange(T& fromField, T from, T& toField, T to) {
    // An upper bound of zero is open and fits any lower bound. If the bounds cross, neither field
    // is written and both stay neutral.
    if (!Require(to == T{} || from <= to)) return;
    fromField = from;
    toField = to;
  }

  void CombineRelativeDates() {
    const bool aCountsDays = m_a.relativeMode != kByRelativeCrit;
    const bool bCountsDays = m_b.relativeMode != kByRelativeCrit;
    if (aCountsDays && bCountsDays) {
      CombineRelativeDays();
    } else if (aCountsDays || bCountsDays) {
      CombineDaysWithRange(aCountsDays ? m_a : m_b, aCountsDays ? m_b : m_a);
    } else {
      Require(DateCritAnd(&m_result.relativeCrit, &m_a.relativeCrit, &m_b.relativeCrit));
    }
  }

  void CombineRelativeDays() {
    const uint8_t mode = m_a.relativeMode;
    const auto [fewer, more] = std::minmax(m_a.relativeDays, m_b.relativeDays);
    // Forms with different modes contradict each other, and so do two single days that differ.
    if (!Require(mode == m_b.relativeMode && (mode != kOnRelativeDay || fewer == more))) return;

    m_result.relativeMode = mode;
    m_result.relativeDays = mode == kSinceRelativeDay ? more : fewer;
  }

  void CombineDaysWithRange(const Form& byDays, const Form& byRange) {
    // The other form allows all dates, so the days can be kept as a count and go on moving with
    // the calendar.
    if (byRange.relativeCrit.kind == kAllDates) {
      m_result.relativeMode = byDays.relativeMode;
      m_result.relativeDays = byDays.relativeDays;
    } else {
      // A count of days and a period can only be compared as dates, so the result is fixed to the
      // days they stand for now.
      const DateCritTag a = RelativeRangeOf(m_a), b = RelativeRangeOf(m_b);
      Require(DateCritAnd(&m_result.relativeCrit, &a, &b));
    }
  }

  void CombineNumberRanges() {
    // 10 to 50 and 20 without an end make 20 to 50. With 60 in place of 20 the bounds cross, which
    // is a contradiction.
    SetRange(m_result.numberFrom, std::max(m_a.numberFrom, m_b.numberFrom), m_result.numberTo,
             LesserBound(m_a.numberTo, m_b.numberTo));

    const std::optional<DocRange> documents =
        Overlap({m_a.docNumFrom, m_a.docNumTo}, {m_b.docNumFrom, m_b.docNumTo});
    if (!Require(documents.has_value())) return;
    Util::CopyText(m_result.docNumFrom, documents->from);
    Util::CopyText(m_result.docNumTo, documents->to);
  }

  void CombineAmounts() {
    const bool neitherHasMode = m_a.amountMode == kAmountAny && m_b.amountMode == kAmountAny;
    if (neitherHasMode || (m_a.amount1.IsEmpty() && m_b.amount1.IsEmpty())) return;

    if (!HasAmount(m_a) || !HasAmount(m_b)) {
      // Only one form restricts the amount, so its mode and both amounts are taken together.
      const Form& taken = HasAmount(m_a) ? m_a : m_b;
      m_result.amountMode = taken.amountMode;
      m_result.amount1 = taken.amount1;
      m_result.amount2 = taken.amount2;
      return;
    }

    const uint8_t mode = m_a.amountMode;
    if (mode != m_b.amountMode || (mode == kAmountEqual && m_a.amount1 != m_b.amount1)) return;
    m_result.amountMode = mode;
    // Of two lower bounds the greater is stricter: at least 100 and at least 250 make at least
    // 250. Otherwise the smaller is taken, which for kAmountEqual is the common amount.
    m_result.amount1 =
        mode == kAmountAtLeast ? std::max(m_a.amount1, m_b.amount1) : std::min(m_a.amount1, m_b.amount1);
  }

  const Form& m_a;
  const Form& m_b;
  Form& m_result;
};

}  // namespace

// Answers null only if an argument is null or no form could be made. Forms that exclude each other
// still give a form, with `nothingMatches` set.
TCritEditTag* TCritEditAnd(const TCritEditTag* a, const TCritEditTag* b) {
  TCritEditTag* result = a && b ? TCritEditNew() : nullptr;
  if (result) Intersection(*a, *b, *result).Make();
  return result;
}
