#pragma once
// Reference counting and QueryInterface for the layer's own COM objects.
// A class derives from Object<I1, I2, ...>, answers its interfaces in Find
// and is created through CreateInstance; its last Release deletes it.
// The count is atomic, but an object is otherwise used on one thread.
#include <atomic>
#include <new>
#include <utility>

#include <unknwn.h>

namespace tw::com {

template <class First, class... Rest>
class Object : public First, public Rest... {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = IsEqualIID(riid, IID_IUnknown) ? static_cast<IUnknown*>(static_cast<First*>(this)) : Find(riid);
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
  STDMETHODIMP_(ULONG) Release() override {
    ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

 protected:
  virtual ~Object() = default;
  // The interface pointer that answers riid (IUnknown is answered already),
  // or nullptr.
  virtual void* Find(REFIID riid) { return nullptr; }

 private:
  std::atomic<ULONG> m_refs{1};
};

// Makes a T, asks it for riid and drops the creation reference, so that the
// caller holds the only one.
template <class T, class... Args>
HRESULT CreateInstance(REFIID riid, void** ppv, Args&&... args) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  T* object = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!object) return E_OUTOFMEMORY;
  HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

}  // namespace tw::com
