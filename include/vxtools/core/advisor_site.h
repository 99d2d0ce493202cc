// Callbacks that can be compared, so that one can be taken off a list again, and the list that calls them.
#pragma once

#include <array>
#include <cstring>
#include <list>
#include <memory>

#include "vxtools/export.h"

// The identity of a callback: which function, and on which object.
class VXTOOLS_API CBFunctorBase {
 public:
  friend VXTOOLS_API bool operator==(const CBFunctorBase& a, const CBFunctorBase& b);

  // Plain functions come first, by address; members follow, by the address of their object.
  friend VXTOOLS_API bool operator<(const CBFunctorBase& a, const CBFunctorBase& b);

 protected:
  template <class Pointer>
  CBFunctorBase(void* callee, Pointer function) : m_callee(callee) {
    static_assert(sizeof function <= sizeof m_function);
    std::memcpy(m_function.data(), &function, sizeof function);
  }

  void* Callee() const { return m_callee; }

  // The function, given the type that it was stored with.
  template <class Pointer>
  Pointer Function() const {
    Pointer function;
    std::memcpy(&function, m_function.data(), sizeof function);
    return function;
  }

 private:
  std::array<unsigned char, sizeof(void (CBFunctorBase::*)())> m_function{};
  void* m_callee;  // Null for a plain function.
};

// A callback without arguments. It does not own its object.
class VXTOOLS_API CBFunctor0 : public CBFunctorBase {
 public:
  CBFunctor0(void (*function)())
      : CBFunctorBase(nullptr, function),
        m_call([](const CBFunctor0& self) { self.Function<void (*)()>()(); }) {}

  template <class Object, class Member>
  CBFunctor0(Object& object, Member member)
      : CBFunctorBase(std::addressof(object), member), m_call([](const CBFunctor0& self) {
          (static_cast<Object*>(self.Callee())->*self.Function<Member>())();
        }) {}

  void operator()() const { m_call(*this); }

 private:
  void (*m_call)(const CBFunctor0&);
};

// A list of callbacks, called in the order in which they were added. A callback must not take itself off
// the list while it is being called.
class VXTOOLS_API CSimpleAdvisorSite {
 public:
  // A callback that is added twice is called twice; `Unadvise` removes it every time it occurs.
  void Advise(const CBFunctor0& callback);
  void Unadvise(const CBFunctor0& callback);

  void AdviseAll() const;
  void AdviseAllExcept(const CBFunctor0& exception) const;

  std::list<CBFunctor0> GetAdvisorList() const { return m_advisors; }

 private:
  std::list<CBFunctor0> m_advisors;
};
