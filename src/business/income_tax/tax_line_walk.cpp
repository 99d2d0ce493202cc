/*
 * Walks the lines of the current form in file order, giving each line's id and its text joined to
 * its schedule's. GetFirst must come before GetNext, which does nothing until a schedule has been
 * entered. When the position holds no line, the caller gets kNoTaxLine and an empty text.
 */
#include "vxtools/business/income_tax/income_tax.h"
#include "vxtools/business/income_tax/tax_id_list.h"

TaxIDListIteratorHelper::TaxIDListIteratorHelper()
    : m_isReady(GetTaxIDPtr() && GetTaxIDPtr()->SetUp(TaxIDList::kCurrentForm, false)) {}

void TaxIDListIteratorHelper::GetFirst(int16_t& id, Util::TString& text) {
  if (!m_isReady) return;
  m_position = 0;
  EnterGroup();
  Report(id, text);
}

void TaxIDListIteratorHelper::GetNext(int16_t& id, Util::TString& text) {
  if (!m_isReady || !m_schedule) return;
  ++m_position;
  PassSupersededLines();
  // With a schedule at 0, lines at 1 and 2, an end at 3 and a schedule at 4, the step from 2 lands
  // on 3, moves to 4, and EnterGroup goes on to the line at 5.
  if (IsAtEndOfGroup()) {
    ++m_position;
    EnterGroup();
  }
  Report(id, text);
}

const TaxIDNode* TaxIDListIteratorHelper::Current() const {
  return GetTaxIDPtr() ? GetTaxIDPtr()->m_lines.Get(m_position) : nullptr;
}

void TaxIDListIteratorHelper::EnterSchedule() {
  const TaxIDNode* schedule = Current();
  // Past the last node there is nothing to enter, so the position stays and Report finds no line.
  if (!schedule) return;
  m_schedule = GetTaxIDPtr()->TextOf(*schedule);
  ++m_position;
}

bool TaxIDListIteratorHelper::IsAtEndOfGroup() const {
  const TaxIDNode* node = Current();
  return node && node->id == TaxIDNode::kEndOfGroup;
}

// A group whose lines all stand for nothing is not empty, and so is passed over whole.
void TaxIDListIteratorHelper::EnterGroup() {
  EnterSchedule();
  while (PassSupersededLines() && IsAtEndOfGroup()) {
    ++m_position;
    EnterSchedule();
  }
}

bool TaxIDListIteratorHelper::PassSupersededLines() {
  bool passed = false;
  for (const TaxIDNode* node = Current(); node && node->id != TaxIDNode::kEndOfGroup; node = Current()) {
    if (!GetTaxIDPtr()->IsSuperseded(m_position)) break;
    ++m_position;
    passed = true;
  }
  return passed;
}

void TaxIDListIteratorHelper::Report(int16_t& id, Util::TString& text) {
  id = kNoTaxLine;
  text.Clear();
  const TaxIDNode* line = Current();
  if (!line || line->id == TaxIDNode::kEndOfGroup) return;

  id = line->id;
  text = GetTaxIDPtr()->JoinedText(*m_schedule, *line);
  // Stays set once the id has been met, whatever lines follow.
  if (id == m_idToMatch) m_isMatchFound = true;
}
