#include "vxtools/core/advisor_site.h"

#include <cstdint>

bool operator==(const CBFunctorBase& a, const CBFunctorBase& b) {
  return a.m_callee == b.m_callee && a.m_function == b.m_function;
}

bool operator<(const CBFunctorBase& a, const CBFunctorBase& b) {
  if (a.m_callee != b.m_callee) {
    return reinterpret_cast<uintptr_t>(a.m_callee) < reinterpret_cast<uintptr_t>(b.m_callee);
  }
  return a.m_callee ? a.m_function < b.m_function : a.Function<uintptr_t>() < b.Function<uintptr_t>();
}

void CSimpleAdvisorSite::Advise(const CBFunctor0& callback) { m_advisors.push_back(callback); }

void CSimpleAdvisorSite::Unadvise(const CBFunctor0& callback) { m_advisors.remove(callback); }

void CSimpleAdvisorSite::AdviseAll() const {
  for (const CBFunctor0& callback : m_advisors) callback();
}

void CSimpleAdvisorSite::AdviseAllExcept(const CBFunctor0& exception) const {
  for (const CBFunctor0& callback : m_advisors) {
    if (callback != exception) callback();
  }
}
