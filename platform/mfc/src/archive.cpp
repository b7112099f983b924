/*
 * Moves numbers, counts and strings between memory and a CFile in a fixed little-endian layout.
 * The stream operators go through PutLE and GetLE, which rest on Write and Read, and these check
 * the archive's direction and that it is still attached. Nothing is buffered here, so each call
 * reaches the file directly. Counts and string lengths use short forms with escape values for
 * larger ones, so each writer and its reader must agree on the same limits. Failures surface as
 * CException objects; a failed allocation in string loading is converted to one.
 */
#include <cstring>
#include <new>
#include <string>

#include <afx.h>

#include "mfc/src/archive_internal.h"

namespace tw::detail {

void RequireArchiveBytes(CArchive& ar, ULONGLONG bytes) {
  CFile* file = ar.GetFile();
  ULONGLONG length = file->GetLength(), position = file->GetPosition();
  // The position is compared first because the unsigned subtraction would wrap to a huge remainder
  // if it lay beyond the end.
  if (position > length || length - position < bytes) AfxThrowArchiveException(CArchiveException::endOfFile);
}

void RequireArchiveItems(CArchive& ar, ULONGLONG count, ULONGLONG item_size) {
  // Guards the multiplication below. With 2-byte items, a count of 2^63 would wrap to 0 bytes and
  // pass the check.
  if (item_size && count > static_cast<ULONGLONG>(-1) / item_size)
    AfxThrowArchiveException(CArchiveException::endOfFile);
  RequireArchiveBytes(ar, count * item_size);
}

}  // namespace tw::detail

CArchive::CArchive(CFile* pFile, UINT nMode, int, void*) : m_pFile(pFile), m_nMode(nMode) {}

CArchive::~CArchive() {
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    // An exception must not leave a destructor, so a failed flush is dropped here. Callers who
    // need to know about it must call Close themselves.
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
    }
  }
}

UINT CArchive::GetObjectSchema() {
  UINT n = m_nObjectSchema;
  // The schema can be fetched once per object; a further call gets -1 until ReadObject or
  // ReadClass sets it again.
  m_nObjectSchema = static_cast<UINT>(-1);
  return n;
}

void CArchive::CheckStoring() const {
  // The file pointer is null after Close or Abort, so later transfers end in an exception.
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const {
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  if (IsStoring()) AfxThrowArchiveException(CArchiveException::writeOnly);
}

// Returns a short count at the end of the file instead of throwing. Get is the variant that
// insists on the full amount.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  CheckLoading();
  UINT total = 0;
  // A file may hand out fewer bytes than asked before its end.
  while (total < nMax) {
    UINT n = m_pFile->Read(static_cast<BYTE*>(lpBuf) + total, nMax - total);
    if (n == 0) break;
    total += n;
  }
  return total;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  CheckStoring();
  m_pFile->Write(lpBuf, nMax);
}

void CArchive::Flush() {
  if (m_pFile && IsStoring()) m_pFile->Flush();
}

void CArchive::Close() {
  Flush();
  // Only detaches; the CFile stays open and belongs to the caller. If the flush throws, the
  // archive remains attached.
  m_pFile = nullptr;
}

void CArchive::Abort() { m_pFile = nullptr; }

CArchive& CArchive::Put(const void* p, UINT n) {
  Write(p, n);
  return *this;
}

CArchive& CArchive::PutLE(ULONGLONG v, int bytes) {
  BYTE b[8];
  // The lowest byte goes first whatever the machine's byte order: 0x1234 in 2 bytes is stored as
  // 34 12. The buffer limits `bytes` to 8.
  for (int i = 0; i < bytes; ++i) b[i] = static_cast<BYTE>(v >> (8 * i));
  return Put(b, static_cast<UINT>(bytes));
}

CArchive& CArchive::Get(void* p, UINT n) {
  if (Read(p, n) != n) AfxThrowArchiveException(CArchiveException::endOfFile);
  return *this;
}

ULONGLONG CArchive::GetLE(int bytes) {
  BYTE b[8];
  Get(b, static_cast<UINT>(bytes));
  ULONGLONG v = 0;
  // Runs from the last byte down, since each shift moves earlier bytes up: 34 12 gives 0x12, then
  // 0x1234.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
  return v;
}

CArchive& CArchive::operator<<(float f) {
  DWORD bits;
  // Copies the bit pattern, so the value survives exactly, and avoids reading a float through an
  // integer pointer.
  std::memcpy(&bits, &f, 4);
  return PutLE(bits, 4);
}

CArchive& CArchive::operator<<(double d) {
  ULONGLONG bits;
  std::memcpy(&bits, &d, 8);
  return PutLE(bits, 8);
}

CArchive& CArchive::operator>>(WORD& w) {
  w = static_cast<WORD>(GetLE(2));
  return *this;
}

CArchive& CArchive::operator>>(short& n) {
  n = static_cast<short>(GetLE(2));
  return *this;
}

CArchive& CArchive::operator>>(int& n) {
  n = static_cast<int>(static_cast<DWORD>(GetLE(4)));
  return *this;
}

CArchive& CArchive::operator>>(UINT& n) {
  n = static_cast<UINT>(GetLE(4));
  return *this;
}

CArchive& CArchive::operator>>(LONGLONG& n) {
  n = static_cast<LONGLONG>(GetLE(8));
  return *this;
}

CArchive& CArchive::operator>>(ULONGLONG& n) {
  n = GetLE(8);
  return *this;
}

CArchive& CArchive::operator>>(float& f) {
  DWORD bits = static_cast<DWORD>(GetLE(4));
  std::memcpy(&f, &bits, 4);
  return *this;
}

CArchive& CArchive::operator>>(double& d) {
  ULONGLONG bits = GetLE(8);
  std::memcpy(&d, &bits, 8);
  return *this;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
  // 0xFFFF is the escape to a wider field, so it cannot be a short count itself. 65534 takes 2
  // bytes, 65535 takes 6, and counts from 0xFFFFFFFF up take 14.
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
  } else {
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
      *this << static_cast<DWORD>(dwCount);
    } else {
      *this << static_cast<DWORD>(0xFFFFFFFF);
      *this << static_cast<ULONGLONG>(dwCount);
    }
  }
}

DWORD_PTR CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD dw;
  *this >> dw;
  if (dw != 0xFFFFFFFF) return dw;
  ULONGLONG qw;
  *this >> qw;
  return static_cast<DWORD_PTR>(qw);
}

namespace {

// The length of a stored string, and whether its characters are UTF-16 units.
ULONGLONG ReadStringLength(CArchive& ar, bool& wide) {
  wide = false;
  // The first pass may meet the wide marker, FF then 0xFFFE, and the second reads the real length.
  // With `wide` set, 0xFFFE is an ordinary length, so the marker is recognized once.
  for (int marker = 0; marker < 2; ++marker) {
    BYTE b;
    ar >> b;
    if (b < 0xFF) return b;
    WORD w;
    ar >> w;
    if (w == 0xFFFE && !wide) {
      wide = true;  // the length follows again
      continue;
    }
    if (w < 0xFFFF) return w;
    DWORD dw;
    ar >> dw;
    if (dw < 0xFFFFFFFF) return dw;
    ULONGLONG qw;
    ar >> qw;
    return qw;
  }
  AfxThrowArchiveException(CArchiveException::genericException);
}

}  // namespace

CArchive& operator<<(CArchive& ar, const CString& string) {
  DWORD_PTR n = static_cast<DWORD_PTR>(string.GetLength());
  if (n < 0xFF) {
    ar << static_cast<BYTE>(n);
  } else if (n < 0xFFFE) {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
  } else {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
  }
  ar.Write(string.GetString(), static_cast<UINT>(n));
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
  bool wide = false;
  ULONGLONG n = ReadStringLength(ar, wide);
  // Runs before any buffer is allocated, so a damaged length cannot demand more memory than the
  // file could fill.
  tw::detail::RequireArchiveItems(ar, n, wide ? 2 : 1);
  // Keeps the length within the int that the conversion call takes and leaves room for two bytes
  // per character.
  if (n > 0x7FFFFFFF / 2) AfxThrowArchiveException(CArchiveException::genericException);
  try {
    if (!wide) {
      std::string bytes(static_cast<size_t>(n), '\0');
      if (ar.Read(bytes.data(), static_cast<UINT>(n)) != n) AfxThrowArchiveException(CArchiveException::endOfFile);
      string = CString(std::string_view(bytes));
      return ar;
    }
    std::u16string units(static_cast<size_t>(n), u'\0');
    for (char16_t& u : units) {
      WORD w;
      ar >> w;
      u = w;
    }
    int len = static_cast<int>(n);
    // The first call only measures, and the second converts. Zero length is handled apart because
    // the conversion function rejects it. With an explicit length, no terminator is counted.
    int need = n ? WideCharToMultiByte(CP_ACP, 0, units.data(), len, nullptr, 0, nullptr, nullptr) : 0;
    std::string bytes(static_cast<size_t>(need), '\0');
    if (need) WideCharToMultiByte(CP_ACP, 0, units.data(), len, bytes.data(), need, nullptr, nullptr);
    string = CString(std::string_view(bytes));
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  return ar;
}
