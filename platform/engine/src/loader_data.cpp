/*
 * Turns a data address into bytes with a media type and charset, and provides the percent decoding
 * that file addresses use as well. decode_data_url splits at the first comma, reads the header
 * part by part, percent-decodes the data and, when the header asks for it, hands the result to
 * base64_decode. A missing comma or malformed base64 gives no value, while a malformed percent
 * escape stays in the text.
 */
#include "engine/internal/loader.h"

#include <cctype>

namespace tw::engine {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes both the standard alphabet and the URL one, where "-" and "_" stand for "+" and "/".
int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

// Blanks are skipped and padding is optional; anything after padding but
// more padding, or a lone sixth bit group, is invalid.
std::optional<std::string> base64_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  unsigned buffer = 0;
  int bits = 0, groups = 0;
  bool padding = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const int v = base64_value(c);
    if (v < 0 || padding) return std::nullopt;
    // Old bits shifted out at the top do no harm, since at most 6 are still waiting. "TWE=" gives
    // 19, 22 and 4: after two groups 12 bits hold 1238, and 1238 >> 4 is 77, "M"; the third group
    // completes 97, "a", and its 2 spare bits are dropped.
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    ++groups;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  if (groups % 4 == 1) return std::nullopt;
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two hex digits after the "%", so "%4" at the end or "%zz" is copied as it
    // stands. Decoded output is not read again: "%2541" gives "%41".
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::optional<DataUrl> decode_data_url(std::string_view url) {
  if (url.size() < 5 || lower(url.substr(0, 5)) != "data:") return std::nullopt;
  url.remove_prefix(5);
  const auto comma = url.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view header = url.substr(0, comma);
  const std::string_view data = url.substr(comma + 1);

  DataUrl out;
  bool base64 = false;
  std::size_t start = 0;
  bool first = true;
  // The bound includes header.size() so that an empty header, or one ending in ";", still yields
  // its empty last part.
  while (start <= header.size()) {
    const auto end = header.find(';', start);
    const std::string_view part = trim(header.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                                           : end - start));
    if (first) {
      if (!part.empty()) out.media_type = lower(part);
      first = false;
    } else if (lower(part) == "base64" && end == std::string_view::npos) {
      // The mark counts only as the last part and not as the first, which is taken as the media
      // type.
      base64 = true;
    } else if (auto eq = part.find('='); eq != std::string_view::npos) {
      if (lower(trim(part.substr(0, eq))) == "charset") {
        std::string_view value = trim(part.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        out.charset = std::string(value);
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A type without "/" is replaced but a given charset survives: "data:text;charset=utf-8,x"
  // becomes text/plain in utf-8.
  if (out.media_type.empty() || out.media_type.find('/') == std::string::npos) {
    out.media_type = "text/plain";
    if (out.charset.empty()) out.charset = "US-ASCII";
  }
  // Percent escapes go first because base64 text may carry its "+" or "=" as "%2B" or "%3D".
  const std::string decoded = percent_decode(data);
  if (base64) {
    auto bytes = base64_decode(decoded);
    if (!bytes) return std::nullopt;
    out.bytes = std::move(*bytes);
  } else {
    out.bytes = decoded;
  }
  return out;
}

}  // namespace tw::engine
