// Charset labels, the evidence a page gives of its charset, and decoding.
#include <engine/charset.h>

#include <algorithm>
#include <cctype>

#include "text/internal/codepage.h"

namespace tw::engine {

namespace {

// Each row maps one spelling to the name reported and the code page used for decoding, so several
// labels can share a name: "sjis" and "cp932" both give "shift_jis" and 932. Labels must be
// written in lower case, because Find lowers what it is asked for and then compares exactly.
struct Label {
  std::string_view label;
  std::string_view name;
  UINT codePage;
};

// Labels as pages write them, with the canonical name the engine reports.
constexpr Label kLabels[] = {
    {"utf-8", "utf-8", 65001},          {"utf8", "utf-8", 65001},
    {"unicode-1-1-utf-8", "utf-8", 65001},
    {"utf-7", "utf-7", 65000},          {"utf-16", "unicode", 1200},
    {"utf-16le", "unicode", 1200},      {"unicode", "unicode", 1200},
    {"shift_jis", "shift_jis", 932},    {"shift-jis", "shift_jis", 932},
    {"sjis", "shift_jis", 932},         {"x-sjis", "shift_jis", 932},
    {"ms_kanji", "shift_jis", 932},     {"windows-31j", "shift_jis", 932},
    {"cp932", "shift_jis", 932},        {"euc-jp", "euc-jp", 51932},
    {"x-euc-jp", "euc-jp", 51932},      {"iso-2022-jp", "iso-2022-jp", 50220},
    {"csiso2022jp", "iso-2022-jp", 50220},
    {"windows-1252", "windows-1252", 1252}, {"cp1252", "windows-1252", 1252},
    {"iso-8859-1", "iso-8859-1", 28591}, {"latin1", "iso-8859-1", 28591},
    {"l1", "iso-8859-1", 28591},        {"us-ascii", "us-ascii", 20127},
    {"ascii", "us-ascii", 20127},       {"iso-8859-2", "iso-8859-2", 28592},
    {"iso-8859-5", "iso-8859-5", 28595}, {"windows-1250", "windows-1250", 1250},
    {"windows-1251", "windows-1251", 1251}, {"windows-1253", "windows-1253", 1253},
    {"windows-1254", "windows-1254", 1254}, {"windows-1255", "windows-1255", 1255},
    {"windows-1256", "windows-1256", 1256}, {"windows-1257", "windows-1257", 1257},
    {"windows-1258", "windows-1258", 1258}, {"koi8-r", "koi8-r", 20866},
    {"gb2312", "gb2312", 936},          {"gbk", "gb2312", 936},
    {"gb18030", "gb18030", 54936},      {"big5", "big5", 950},
    {"euc-kr", "euc-kr", 51949},        {"ks_c_5601-1987", "ks_c_5601-1987", 949},
    {"windows-874", "windows-874", 874},
};

// The cast to unsigned char matters: bytes above 0x7F may be negative as char, and std::tolower is
// undefined for those. The length stays the same.
std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Strips whitespace and quotes in any mixture from both ends. The result is a view into the
// argument, so callers copy it before the underlying string goes away.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.front())) || s.front() == '"' || s.front() == '\''))
    s.remove_prefix(1);
  while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == '"' || s.back() == '\''))
    s.remove_suffix(1);
  return s;
}

// Gives nullptr for an unknown label and also for an empty one, as no row is empty. ChooseCharset
// relies on this to pass over a source that says nothing. The pointer is into the static table and
// needs no release.
const Label* Find(std::string_view label) {
  std::string l = Lower(Trim(label));
  for (const Label& k : kLabels)
    if (k.label == l) return &k;
  return nullptr;
}

// The value after "charset=" in s, up to a separator.
std::string CharsetParameter(std::string_view s) {
  std::string l = Lower(s);
  std::size_t p = l.find("charset");
  while (p != std::string::npos) {
    // 7 is the length of "charset". The word counts only when "=" follows, with optional
    // whitespace between; otherwise the search resumes after it.
    std::size_t q = p + 7;
    while (q < l.size() && std::isspace(static_cast<unsigned char>(l[q]))) ++q;
    if (q < l.size() && l[q] == '=') {
      ++q;
      while (q < l.size() && (std::isspace(static_cast<unsigned char>(l[q])) || l[q] == '"' || l[q] == '\'')) ++q;
      // With text/html; Charset="UTF-8" the opening quote has been skipped by now, and the scan
      // stops at the closing one, giving "utf-8" in lower case.
      std::size_t e = q;
      while (e < l.size() && !std::isspace(static_cast<unsigned char>(l[e])) && l[e] != ';' && l[e] != '"' &&
             l[e] != '\'' && l[e] != '>' && l[e] != '/')
        ++e;
      // An empty value such as "charset=;" does not end the search; a later "charset" may still
      // supply one.
      if (e > q) return l.substr(q, e - q);
    }
    p = l.find("charset", p + 7);
  }
  return "";
}

// The value of attribute name inside one tag's text (lower case).
std::string TagAttribute(std::string_view tag, std::string_view name) {
  std::size_t p = 0;
  while ((p = tag.find(name, p)) != std::string_view::npos) {
    // The name must start a word, so "charset" inside "accept-charset" is passed over. Text within
    // a quoted value can still match when a space or quote precedes it.
    bool boundary = p > 0 && (std::isspace(static_cast<unsigned char>(tag[p - 1])) || tag[p - 1] == '"' ||
                              tag[p - 1] == '\'' || tag[p - 1] == '/');
    std::size_t q = p + name.size();
    // Moving p on before the checks keeps each "continue" from finding the same occurrence again.
    p = q;
    if (!boundary) continue;
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
    if (q >= tag.size() || tag[q] != '=') continue;
    ++q;
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
    if (q >= tag.size()) return "";
    char quote = tag[q];
    if (quote == '"' || quote == '\'') {
      std::size_t e = tag.find(quote, q + 1);
      // The length e - q - 1 leaves out both quotes. Without a closing quote the value runs to the
      // end of the tag.
      return std::string(tag.substr(q + 1, e == std::string_view::npos ? std::string_view::npos : e - q - 1));
    }
    std::size_t e = q;
    while (e < tag.size() && !std::isspace(static_cast<unsigned char>(tag[e])) && tag[e] != '>') ++e;
    return std::string(tag.substr(q, e - q));
  }
  return "";
}

}  // namespace

// 0 stands for a label the table does not know.
UINT CodePageFromCharset(std::string_view label) {
  const Label* k = Find(label);
  return k ? k->codePage : 0;
}

std::string CanonicalCharset(std::string_view label) {
  const Label* k = Find(label);
  return k ? std::string(k->name) : "";
}

std::string CharsetFromContentType(std::string_view contentType) { return CharsetParameter(contentType); }

std::string CharsetFromMeta(std::string_view bytes) {
  // Pages declare their charset near the top; further down a <meta> is too
  // late to matter for the bytes already read.
  std::string head = Lower(bytes.substr(0, std::min<std::size_t>(bytes.size(), 4096)));
  std::size_t p = 0;
  while ((p = head.find("<meta", p)) != std::string::npos) {
    // The tag's text stops before the first ">", or at the end of the head when the tag is cut off
    // there.
    std::size_t e = head.find('>', p);
    std::string_view tag = std::string_view(head).substr(p, e == std::string::npos ? std::string::npos : e - p);
    p += 5;
    // This also catches content="text/html; charset=utf-8", since a space precedes the word. The
    // value then comes back as utf-8 with the closing quote attached, which Trim removes. Written
    // as "text/html;charset=utf-8" it is not matched here and is left to the http-equiv branch.
    std::string direct = TagAttribute(tag, "charset");
    if (!direct.empty()) return std::string(Trim(direct));
    if (Lower(Trim(TagAttribute(tag, "http-equiv"))) == "content-type") {
      std::string c = CharsetParameter(TagAttribute(tag, "content"));
      if (!c.empty()) return c;
    }
  }
  return "";
}

CharsetChoice ChooseCharset(std::string_view bytes, std::string_view contentType, std::string_view defaultCharset,
                            std::string_view forced) {
  CharsetChoice c;
  // A byte order mark outranks even a forced charset. Its length is kept in the choice so that
  // DecodeToUtf8 can drop it from the text.
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    c = {"utf-8", 65001, CharsetSource::ByteOrderMark, 3};
    return c;
  }
  if (bytes.starts_with("\xFF\xFE")) {
    c = {"unicode", 1200, CharsetSource::ByteOrderMark, 2};
    return c;
  }
  // Writes c only when the label is known, so an unrecognised charset from one source falls
  // through to the next: forced, header, meta, then default.
  auto accept = [&](std::string_view label, CharsetSource source) {
    const Label* k = Find(label);
    if (!k) return false;
    c = {std::string(k->name), k->codePage, source, 0};
    return true;
  };
  if (!forced.empty() && accept(forced, CharsetSource::Forced)) return c;
  if (accept(CharsetFromContentType(contentType), CharsetSource::HttpHeader)) return c;
  if (accept(CharsetFromMeta(bytes), CharsetSource::Meta)) {
    // A page that says it is UTF-16 in ASCII bytes is not UTF-16.
    if (c.codePage == 1200) c = {"utf-8", 65001, CharsetSource::Meta, 0};
    return c;
  }
  if (accept(defaultCharset, CharsetSource::Default)) return c;
  // Reached when no source named a known charset, so the caller gets a usable code page in every
  // case.
  c = {"windows-1252", 1252, CharsetSource::Default, 0};
  return c;
}

std::string DecodeToUtf8(std::string_view bytes, const CharsetChoice& choice) {
  // The min keeps remove_prefix within bounds when the bytes are shorter than the mark the choice
  // records.
  bytes.remove_prefix(std::min(choice.bomLength, bytes.size()));
  UINT cp = tw::detail::iconv_name(choice.codePage) ? choice.codePage : 1252;
  auto wide = tw::detail::to_utf16(cp, bytes);
  // Conversion goes through UTF-16. If the chosen code page fails, 1252 is tried; if that fails
  // too, the bytes are returned undecoded rather than lost.
  if (!wide) wide = tw::detail::to_utf16(1252, bytes);
  if (!wide) return std::string(bytes);
  auto utf8 = tw::detail::from_utf16(65001, wide->text);
  return utf8 ? utf8->text : std::string();
}

}  // namespace tw::engine
