#pragma once
// Conversions at the WebBrowser object's boundary: UTF-8 of the engine
// against BSTRs and VARIANTs of the callers.
#include <optional>
#include <string>

#include <oleauto.h>

namespace tw::engine::com {

// A new BSTR (the caller's) of the UTF-8 text; nullptr when out of memory.
BSTR Utf8ToBstr(const std::string& text);
std::string BstrToUtf8(const OLECHAR* text, UINT length);
inline std::string BstrToUtf8(BSTR text) { return BstrToUtf8(text, text ? SysStringLen(text) : 0); }

// A VARIANT argument as the caller passed it: null, VT_EMPTY, VT_ERROR
// (a left-out argument) and VT_NULL count as missing; VT_BYREF|VT_VARIANT
// is followed.
const VARIANT* Arg(const VARIANT* v);
// The argument as text, or nullopt when missing or not convertible.
std::optional<std::string> ArgString(const VARIANT* v);
// The argument as a number, or nullopt when missing or not convertible.
std::optional<LONG> ArgLong(const VARIANT* v);
// Post data: the bytes of a VT_ARRAY|VT_UI1, or of a string as sent.
std::string ArgBytes(const VARIANT* v);

// A SAFEARRAY of VT_UI1 holding the bytes (the caller's); nullptr when empty
// or out of memory.
SAFEARRAY* BytesToArray(const std::string& bytes);

}  // namespace tw::engine::com
