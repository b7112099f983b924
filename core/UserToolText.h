#pragma once
// The "{URL}" field of the user tools' commands and arguments.
#include <afx.h>

// The URL as it goes into a tool's command line: a double quote, a blank or
// a control character (below 0x20, and 0x7F) is written as %XX (%22, %20,
// %0A...), so that neither quotes written round "{URL}" nor an unquoted
// "{URL}" are split by what the URL holds. Every other byte, '%' and the
// bytes of double-byte characters included, stays as it is.
CString EncodeURLForToolArgument(LPCTSTR lpszURL);
// The text with every "{URL}" replaced by the encoded URL.
CString ExpandUserToolURL(LPCTSTR lpszText, LPCTSTR lpszURL);
