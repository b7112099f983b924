/*
 * Keeps a file's bytes in one memory buffer with a position moving through it. Read copies from
 * the position, while Write and SetLength first ask GrowFile for room. m_bAutoDelete records who
 * owns the buffer: TRUE means Close frees it, FALSE that it came in through Attach. The file size
 * stays within the buffer size, but Seek may put the position past both.
 */
#include <cstdlib>
#include <cstring>

#include <afx.h>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE) {}

// The delegated constructor sets the members first, because Attach calls Close, which reads the
// buffer pointer and the ownership flag.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(0) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { Close(); }

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  Close();
  m_lpBuffer = lpBuffer;
  m_nBufferSize = nBufferSize;
  // A growable attached buffer starts empty, a fixed one holds its bytes.
  m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
  m_nGrowBytes = nGrowBytes;
  m_nPosition = 0;
  m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
  BYTE* p = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  return p;
}

void CMemFile::Close() {
  if (m_bAutoDelete && m_lpBuffer) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(std::malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return static_cast<BYTE*>(std::realloc(lpMem, nBytes)); }

void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // Whole steps of the growth size, at least doubling so that many small
  // writes stay linear.
  SIZE_T size = m_nBufferSize;
  while (size < dwNewLen) {
    // With a growth size of 1024, an empty buffer and 3000 bytes needed, size goes 1024, 2048,
    // 4096.
    SIZE_T next = size + (size > m_nGrowBytes ? size : m_nGrowBytes);
    if (next < size) AfxThrowMemoryException();
    size = next;
  }
  BYTE* p;
  if (!m_bAutoDelete) {
    // An attached buffer stays the caller's: move to one of our own.
    p = Alloc(size);
    if (p && m_nFileSize) std::memcpy(p, m_lpBuffer, m_nFileSize);
  } else {
    p = m_lpBuffer ? Realloc(m_lpBuffer, size) : Alloc(size);
  }
  // The members change after this check, so a failed growth leaves the old buffer and its contents
  // in place.
  if (!p) AfxThrowMemoryException();
  m_lpBuffer = p;
  m_nBufferSize = size;
  m_bAutoDelete = TRUE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  SIZE_T left = m_nFileSize - m_nPosition;
  UINT n = left < nCount ? static_cast<UINT>(left) : nCount;
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  SIZE_T end = m_nPosition + nCount;
  if (end < m_nPosition) AfxThrowMemoryException();
  GrowFile(end);
  // Fills a gap left by seeking past the end: size 4, position 10 and 2 bytes written give zeros
  // at 4 to 9 and a new size of 12.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = end;
  if (end > m_nFileSize) m_nFileSize = end;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (nFrom > end) AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  LONGLONG base = nFrom == begin ? 0 : static_cast<LONGLONG>(nFrom == current ? m_nPosition : m_nFileSize);
  // Compares without adding, so the sum can't overflow; from base 10 an offset of -10 reaches 0
  // and -11 throws.
  if (lOff < -base || (lOff > 0 && lOff > static_cast<LONGLONG>(static_cast<SIZE_T>(-1) / 2) - base))
    AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  m_nPosition = static_cast<SIZE_T>(base + lOff);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > static_cast<SIZE_T>(-1) / 2) AfxThrowMemoryException();
  SIZE_T len = static_cast<SIZE_T>(dwNewLen);
  // Shrinking returns from GrowFile at once and keeps the buffer; growing a fixed one past its
  // size throws.
  GrowFile(len);
  if (len > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, len - m_nFileSize);
  m_nFileSize = len;
  if (m_nPosition > len) m_nPosition = len;
}
