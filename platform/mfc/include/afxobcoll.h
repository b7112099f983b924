#pragma once
// The framework's collections of object pointers. They do not own their
// objects: whoever fills one deletes the objects (RemoveAll only forgets
// them). Serialize writes WriteCount and then each object by pointer; on
// reading, the list appends what it reads to what it holds, the array is
// resized to the count read.
//
// Inventory: CObList, CObArray (the CList / CArray members, Serialize): done.
#include <afxcoll.h>
#include <afxobj.h>

class CObList : public CObject, public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)

 public:
  CObList() = default;
  void Serialize(CArchive& ar) override;
};

class CObArray : public CObject, public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)

 public:
  CObArray() = default;
  void Serialize(CArchive& ar) override;
};
