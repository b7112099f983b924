#include "core/ScriptURL.h"

namespace {

bool IsBlankOrControl(unsigned char c) { return c <= ' ' || c == 0x7F; }
bool IsDropped(unsigned char c) { return c == '\t' || c == '\n' || c == '\r'; }

// The text's scheme part matches the lower-case scheme with its colon.
bool StartsWithScheme(std::string_view text, std::string_view scheme) {
  size_t i = 0;
  for (const char want : scheme) {
    while (i < text.size() && IsDropped(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return false;
    char c = text[i++];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != want) return false;
  }
  return true;
}

}  // namespace

BOOL IsScriptURL(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsBlankOrControl(static_cast<unsigned char>(text[start]))) ++start;
  text.remove_prefix(start);
  return StartsWithScheme(text, "javascript:") || StartsWithScheme(text, "vbscript:") ? TRUE : FALSE;
}
