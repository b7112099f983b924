#pragma once
// CObject and runtime classes: the class of an object at run time, creation by
// class, and the registry of serializable classes that an archive finds by
// name when it reads an object back.
//
//   class CThing : public CObject {
//     DECLARE_SERIAL(CThing)            // in the class
//    public:
//     void Serialize(CArchive& ar) override;
//   };
//   IMPLEMENT_SERIAL(CThing, CObject, 1)  // in one .cpp: name "CThing", schema 1
//
// DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC give the class only; DECLARE_DYNCREATE /
// IMPLEMENT_DYNCREATE add creation by class; DECLARE_SERIAL / IMPLEMENT_SERIAL
// add a schema and list the class by name for archives. Class records are
// constant data; serializable classes enter the name list while the program's
// statics are initialised. UI thread only.
//
// Inventory: CRuntimeClass (CreateObject, IsDerivedFrom, FromName, Store,
// Load: done), CObject (GetRuntimeClass, IsKindOf, IsSerializable, Serialize:
// done; Dump, AssertValid: not provided).
#include <wintypes.h>

class CObject;
class CArchive;

// Ored into a schema: an archive of another schema of the class is accepted
// and its number handed to Serialize through CArchive::GetObjectSchema.
#define VERSIONABLE_SCHEMA 0x80000000u

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                   // 0xFFFF: not serializable
  CObject* (*m_pfnCreateObject)();  // NULL: not creatable by class
  CRuntimeClass* m_pBaseClass;      // NULL for CObject
  CRuntimeClass* m_pNextClass;      // the list of serializable classes

  // A new object of the class, or NULL when the class cannot be created.
  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // The serializable class of that name (case-sensitive), or NULL.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  // Archive form: WORD schema, WORD name length, the name's bytes.
  void Store(CArchive& ar) const;
  // Reads that form; NULL when the name is 64 bytes or longer, is cut short,
  // or names no serializable class. *pwSchemaNum gets the stored schema.
  static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Puts a class on the list of serializable classes (IMPLEMENT_SERIAL).
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
 public:
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  // The base writes and reads nothing.
  virtual void Serialize(CArchive& ar);

  static CRuntimeClass classCObject;

 protected:
  CObject() = default;

 private:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Every class that declares itself overrides CObject's GetRuntimeClass, so
// the other overrides of such a class are marked override too.
#define DECLARE_DYNAMIC(class_name)       \
 public:                                  \
  static CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                 \
  CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), wSchema, \
                                                 pfnNew, RUNTIME_CLASS(base_class_name), nullptr};           \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)          \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                        \
  CObject* class_name::CreateObject() { return new class_name; }                     \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));          \
  [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {            \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));        \
    return ar;                                                                       \
  }
