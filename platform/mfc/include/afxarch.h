#pragma once
// CArchive: the framework's binary serialization over a CFile, in the
// framework's byte layout (little-endian):
//
// - integers as their bytes (int and LONG 4, WORD 2, BYTE 1, ...);
// - counts (WriteCount): a WORD below 0xFFFF, else 0xFFFF and a DWORD;
// - CString: its length as a BYTE below 0xFF, else 0xFF and a WORD below
//   0xFFFE, else 0xFF, 0xFFFF and a DWORD; then the bytes. On reading, the
//   marker 0xFF 0xFFFE announces a string of UTF-16 units, which is turned
//   into the ANSI code page;
// - objects by pointer (WriteObject, ar << pOb): NULL as the WORD 0; an
//   object not yet written as its class, then its own Serialize data; an
//   object written before as its index. A class not yet written is the WORD
//   0xFFFF, its schema (WORD), its name's length (WORD) and the name; a class
//   written before is 0x8000 | its index. Classes and objects are numbered
//   together from 1 in the order they first appear; an index of 0x7FFF or
//   more is the WORD 0x7FFF followed by a DWORD (with 0x80000000 for a class).
//
// Reading checks what it reads: data that ends early, a count larger than the
// bytes left, an unknown class, a wrong schema, an index out of range or of
// the wrong kind (a class where an object is due), and nesting of objects
// deeper than AFX_MAX_OBJECT_DEPTH all throw CArchiveException*; nothing is
// allocated for a count before the bytes for it are known to be there. When
// an object's Serialize throws while it is read, the archive deletes that
// object before passing the exception on (objects it had handed to that one
// are its to free).
//
// The archive writes and reads its file directly (the buffer arguments are
// accepted for the framework's signature), so the file's position is always
// the archive's. A store archive does not own the objects it writes; objects
// read by pointer belong to the caller.
//
// Inventory: <<, >> of the integer and floating types, CString and CObject*;
// Read, Write, ReadCount, WriteCount, ReadObject, WriteObject, ReadClass,
// WriteClass, GetObjectSchema, SetObjectSchema, Flush, Close, Abort: done.
// ReadString/WriteString (text lines), MapObject, documents: not provided.
#include <memory>

#include <afxfile.h>
#include <afxobj.h>
#include <afxstr.h>

#define AFX_MAX_OBJECT_DEPTH 256

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  ~CArchive();  // closes unless aborted or bNoFlushOnDelete
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsBufferEmpty() const { return TRUE; }
  CFile* GetFile() const { return m_pFile; }

  // The schema of the object being read (VERSIONABLE_SCHEMA classes);
  // reading it resets it to (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Read returns the bytes read (fewer at the end of the file); the typed
  // operators throw CArchiveException::endOfFile instead.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  void Flush();
  void Close();
  void Abort();

  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);

  // pClassRefRequested: the object must be of that class or derived from
  // it (NULL: any serializable class).
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  void WriteObject(const CObject* pOb);
  // pObTag NULL: an object tag where a class is due throws badIndex.
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void WriteClass(const CRuntimeClass* pClassRef);

  CArchive& operator<<(BYTE by) { return Put(&by, 1); }
  CArchive& operator<<(char ch) { return Put(&ch, 1); }
  CArchive& operator<<(WORD w) { return PutLE(w, 2); }
  CArchive& operator<<(short n) { return PutLE(static_cast<WORD>(n), 2); }
  CArchive& operator<<(int n) { return PutLE(static_cast<DWORD>(n), 4); }  // also LONG
  CArchive& operator<<(UINT n) { return PutLE(n, 4); }                      // also DWORD
  CArchive& operator<<(LONGLONG n) { return PutLE(static_cast<ULONGLONG>(n), 8); }
  CArchive& operator<<(ULONGLONG n) { return PutLE(n, 8); }
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);

  CArchive& operator>>(BYTE& by) { return Get(&by, 1); }
  CArchive& operator>>(char& ch) { return Get(&ch, 1); }
  CArchive& operator>>(WORD& w);
  CArchive& operator>>(short& n);
  CArchive& operator>>(int& n);
  CArchive& operator>>(UINT& n);
  CArchive& operator>>(LONGLONG& n);
  CArchive& operator>>(ULONGLONG& n);
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);

  friend CArchive& operator<<(CArchive& ar, const CObject* pOb);
  friend CArchive& operator>>(CArchive& ar, CObject*& pOb);
  friend CArchive& operator>>(CArchive& ar, const CObject*& pOb);

 private:
  struct Maps;
  CArchive& Put(const void* p, UINT n);
  CArchive& PutLE(ULONGLONG v, int bytes);
  CArchive& Get(void* p, UINT n);
  ULONGLONG GetLE(int bytes);
  void CheckStoring() const;
  void CheckLoading() const;
  DWORD NextIndex();

  CFile* m_pFile;
  UINT m_nMode;
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  DWORD m_nMapCount = 1;  // index 0 is NULL
  int m_nDepth = 0;       // objects being read, one inside another
  std::unique_ptr<Maps> m_pMaps;
};

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);
