#pragma once
// The framework's base: CObject, CString and the collections.
#include <windows.h>

#include <afxstr.h>
#include <afxcoll.h>

class CObject {
 public:
  virtual ~CObject() = default;

 protected:
  CObject() = default;
};
