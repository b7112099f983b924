#pragma once
// Which charset a page's bytes are in, and their conversion to UTF-8
// through the layer's code pages. Order of evidence: a byte-order mark, then
// the charset of the HTTP Content-Type, then <meta charset> or <meta
// http-equiv="Content-Type"> near the top of the page, then the caller's
// default.
#include <string>
#include <string_view>

#include <wintypes.h>

namespace tw::engine {

enum class CharsetSource { ByteOrderMark, Forced, HttpHeader, Meta, Default };

struct CharsetChoice {
  std::string name;  // canonical, lower case: "utf-8", "shift_jis"...
  UINT codePage = 0;
  CharsetSource source = CharsetSource::Default;
  std::size_t bomLength = 0;  // bytes of the mark to skip
};

// The canonical name and code page of a charset label ("Shift-JIS", "sjis",
// "x-sjis" -> "shift_jis", 932); 0 for a label the layer cannot convert.
UINT CodePageFromCharset(std::string_view label);
std::string CanonicalCharset(std::string_view label);
// The charset parameter of a Content-Type value, "" when none.
std::string CharsetFromContentType(std::string_view contentType);
// The charset a <meta> in the first bytes declares, "" when none.
std::string CharsetFromMeta(std::string_view bytes);

// forced: a charset the user chose for this page (ranks after a BOM).
CharsetChoice ChooseCharset(std::string_view bytes, std::string_view contentType,
                            std::string_view defaultCharset, std::string_view forced = "");
// The bytes (without the mark) as UTF-8; bytes that do not convert become
// U+FFFD. An unknown code page reads as windows-1252.
std::string DecodeToUtf8(std::string_view bytes, const CharsetChoice& choice);

}  // namespace tw::engine
