// Binders, through which an object of a form reads and changes a value that lives elsewhere.
//
//   FOBinder<bool> muted({.set = [&](bool on, const CBFunctor0&) { return speaker.Mute(on); },
//                         .get = [&] { return speaker.IsMuted(); }});
#pragma once

#include <concepts>
#include <functional>

#include "vxbasekit/ops.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/core/advisor_site.h"
#include "vxtools/export.h"

template <class T>
concept FormValue = std::same_as<T, bool> || std::same_as<T, int16_t> || std::same_as<T, int32_t> ||
    std::same_as<T, Util::TString>;

// A binder of any type.
class VXTOOLS_API FOBinderVoidStar {
 public:
  enum TypeCode { kBoolValue = 1, kShortValue = 2, kLongOrTextValue = 4 };

  virtual ~FOBinderVoidStar() = default;

  // Hands `receiver` the address of the value, which is good during that call.
  virtual void Read(const std::function<void(const void* value)>& receiver) const = 0;
  virtual TypeCode GetTypeCode() const = 0;

  // Between the two, `callback` is called when the value may have changed.
  virtual void Advise(const CBFunctor0& callback) = 0;
  virtual void Unadvise(const CBFunctor0& callback) = 0;
};

template <FormValue T>
class VXTOOLS_API FOBinderBase : public FOBinderVoidStar {
 public:
  void Read(const std::function<void(const void*)>& receiver) const final {
    const T value = Get();
    receiver(&value);
  }

  TypeCode GetTypeCode() const final {
    return std::same_as<T, bool> ? kBoolValue : std::same_as<T, int16_t> ? kShortValue : kLongOrTextValue;
  }

  // The object reads the value again afterwards. A change that takes longer than that calls `done`.
  virtual HRESULT Set(const T& value, const CBFunctor0& done) = 0;
  virtual T Get() const = 0;
  // A value that fails is not set.
  virtual HRESULT Check(const T& value) const = 0;
};

// A binder made of callbacks.
template <FormValue T>
class FOBinder final : public FOBinderBase<T> {
 public:
  struct Callbacks {
    std::function<HRESULT(const T&, const CBFunctor0& done)> set = {};  // Without it, Set is E_FAIL.
    std::function<T()> get = {};                                        // Required.
    std::function<HRESULT(const T&)> check = {};                        // Without it, every value passes.
    std::function<void(const CBFunctor0&)> advise = {};                 // Both or neither.
    std::function<void(const CBFunctor0&)> unadvise = {};
  };

  explicit FOBinder(Callbacks callbacks) : m_calls(std::move(callbacks)) {
    VX_VERIFY_AS(m_calls.get, "bool (get)");
    VX_VERIFY_AS(!m_calls.advise == !m_calls.unadvise, "bool (m_advise) == bool (m_unadvise)");
  }

  HRESULT Set(const T& value, const CBFunctor0& done) override {
    return m_calls.set ? m_calls.set(value, done) : E_FAIL;
  }
  T Get() const override { return m_calls.get ? m_calls.get() : T{}; }
  HRESULT Check(const T& value) const override { return m_calls.check ? m_calls.check(value) : S_OK; }

  void Advise(const CBFunctor0& callback) override {
    if (m_calls.advise) m_calls.advise(callback);
  }
  void Unadvise(const CBFunctor0& callback) override {
    if (m_calls.unadvise) m_calls.unadvise(callback);
  }

 private:
  Callbacks m_calls;
};
