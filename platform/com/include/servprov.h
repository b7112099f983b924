#pragma once
// IServiceProvider: an object hands out services of the objects around it.
#include <unknwn.h>

DEFINE_GUID(IID_IServiceProvider, 0x6D5140C1, 0x7436, 0x11CE, 0x80, 0x34, 0x00, 0xAA, 0x00, 0x60, 0x09, 0xFA);

struct IServiceProvider : IUnknown {
  // The service's interface riid into *ppv (AddRef'd); E_NOINTERFACE when the
  // provider does not know the service or it lacks the interface.
  STDMETHOD(QueryService)(REFGUID service, REFIID riid, void** ppv) PURE;
};
typedef IServiceProvider* LPSERVICEPROVIDER;
