#pragma once
// Owning pointer to an interface: releases its reference on destruction.

#include <utility>

#include "vst3/FUnknown.h"

namespace Steinberg {

template <class I>
class IPtr final {
 public:
  IPtr() = default;
  // Takes over a reference the caller already owns.
  static IPtr Adopt(I* p) {
    IPtr r;
    r.mPtr = p;
    return r;
  }
  // Shares: adds a reference of its own.
  static IPtr Share(I* p) {
    if (p) p->addRef();
    return Adopt(p);
  }
  // Queries interface I on any object; empty when it is not answered.
  template <class From>
  static IPtr Query(From* obj) {
    void* out = nullptr;
    if (!obj || obj->queryInterface(I::iid.data(), &out) != kResultOk || !out) return IPtr();
    return Adopt(static_cast<I*>(out));
  }
  IPtr(const IPtr& o) : mPtr(o.mPtr) {
    if (mPtr) mPtr->addRef();
  }
  IPtr(IPtr&& o) noexcept : mPtr(std::exchange(o.mPtr, nullptr)) {}
  IPtr& operator=(IPtr o) noexcept {
    std::swap(mPtr, o.mPtr);
    return *this;
  }
  ~IPtr() { reset(); }
  void reset() {
    if (mPtr) std::exchange(mPtr, nullptr)->release();
  }
  I* get() const { return mPtr; }
  I* operator->() const { return mPtr; }
  I& operator*() const { return *mPtr; }
  explicit operator bool() const { return mPtr != nullptr; }

 private:
  I* mPtr = nullptr;
};

}  // namespace Steinberg
