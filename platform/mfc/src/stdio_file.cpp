// CStdioFile: lines over CFile, with the text mode's line ends.
#include <afx.h>

#include <cstring>

// Buffers reads from a CFile and converts line ends in text mode. Both ReadString forms and Read
// take their characters from Next, which refills m_buffer in chunks, while WriteString goes
// through Write, straight to the file. Since the handle's place runs ahead of what the caller has
// read, Seek corrects for the unread rest and drops the buffer.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Text mode is the default: only typeBinary turns it off, and CFile is given neither mode bit.
  m_bText = !(nOpenFlags & typeBinary);
  m_bEnded = false;
  m_buffer.clear();
  m_at = 0;
  return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError);
}

void CStdioFile::Close() {
  m_buffer.clear();
  m_at = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_buffer.clear();
  m_at = 0;
  CFile::Abort();
}

int CStdioFile::Next() {
  if (m_bEnded) return -1;
  if (m_at == m_buffer.size()) {
    char chunk[4096];
    const UINT n = CFile::Read(chunk, sizeof chunk);
    if (n == 0) return -1;
    m_buffer.assign(chunk, n);
    m_at = 0;
  }
  const int c = static_cast<unsigned char>(m_buffer[m_at++]);
  if (!m_bText) return c;
  // In text mode a 0x1A byte ends the file; m_bEnded keeps it ended until Seek or Open clears it.
  if (c == 0x1A) {
    m_bEnded = true;
    return -1;
  }
  if (c == '\r') {
    // "\r\n" is one line end; a lone "\r" stays.
    if (m_at == m_buffer.size()) {
      // The "\r" was the chunk's last byte, so one more byte is fetched to see whether "\n"
      // follows. If it is something else, it stays in the buffer for the next call.
      char one;
      if (CFile::Read(&one, 1) == 1) {
        m_buffer.assign(1, one);
        m_at = 0;
      }
    }
    if (m_at < m_buffer.size() && m_buffer[m_at] == '\n') {
      ++m_at;
      return '\n';
    }
  }
  return c;
}

BOOL CStdioFile::ReadString(CString& rString) {
  std::string line;
  int c = Next();
  if (c < 0) {
    rString.Empty();
    return FALSE;
  }
  for (; c >= 0 && c != '\n'; c = Next()) line += static_cast<char>(c);
  rString = line.c_str();
  return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) return nullptr;
  UINT n = 0;
  // One place is kept for the terminator: nMax 5 takes at most 4 characters. The "\n" is stored
  // here, whereas the CString form drops it.
  while (n + 1 < nMax) {
    const int c = Next();
    if (c < 0) break;
    lpsz[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  return n ? lpsz : nullptr;
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  auto* out = static_cast<char*>(lpBuf);
  UINT n = 0;
  for (int c; n < nCount && (c = Next()) >= 0;) out[n++] = static_cast<char>(c);
  return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (!m_bText) {
    CFile::Write(lpBuf, nCount);
    return;
  }
  const auto* in = static_cast<const char*>(lpBuf);
  std::string out;
  out.reserve(nCount + nCount / 16);
  for (UINT i = 0; i < nCount; ++i) {
    // "a\nb" goes out as the four bytes "a\r\nb".
    if (in[i] == '\n') out += '\r';
    out += in[i];
  }
  CFile::Write(out.data(), static_cast<UINT>(out.size()));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  // What the buffer holds but was not read yet lies before the handle's place.
  if (nFrom == current) lOff -= static_cast<LONGLONG>(m_buffer.size() - m_at);
  m_buffer.clear();
  m_at = 0;
  m_bEnded = false;
  return CFile::Seek(lOff, nFrom == current ? static_cast<UINT>(current) : nFrom);
}
