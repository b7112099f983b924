// Relative address resolution (scheme, authority, path, query, fragment).
#include "engine/src/dom_url.h"

#include <cctype>
#include <vector>

namespace tw::engine {

namespace {

// Length of "scheme:" at the start, 0 when there is none.
std::size_t SchemeLength(std::string_view s) {
  // "mailto:x" gives 7, colon included. In "a/b:c" the slash comes before the colon and is not a
  // scheme character, so the result is 0 and the text counts as relative.
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == ':') return i + 1;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

// Keeps a stack of segments: "/x/y/../a" pushes x and y, pops y at "..", pushes a and gives
// "/x/a". A ".." with nothing left to pop is ignored, so the path cannot climb above its root.
std::string RemoveDotSegments(std::string_view path) {
  std::vector<std::string_view> out;
  bool absolute = !path.empty() && path[0] == '/';
  std::size_t i = absolute ? 1 : 0;
  bool trailing = false;
  // The bound includes path.size() so that a path ending in a slash yields one last empty segment;
  // "/a/" becomes "a" and "" and is joined back with its slash.
  while (i <= path.size()) {
    std::size_t slash = path.find('/', i);
    std::string_view seg = path.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
    bool last = slash == std::string_view::npos;
    trailing = false;
    if (seg == ".") {
      trailing = true;
    } else if (seg == "..") {
      if (!out.empty()) out.pop_back();
      trailing = true;
    } else {
      out.push_back(seg);
    }
    if (last) break;
    i = slash + 1;
  }
  std::string r = absolute ? "/" : "";
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (k) r += '/';
    r += out[k];
  }
  // A final "." or ".." names a directory, so "/x/y/.." becomes "/x/" and not "/x".
  if (trailing && !r.empty() && r.back() != '/') r += '/';
  return r;
}

}  // namespace

std::string ResolveUrl(std::string_view base, std::string_view href) {
  std::string h;
  for (char c : href)
    if (c != '\t' && c != '\n' && c != '\r') h += c;
  std::string_view t(h);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\f')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\f')) t.remove_suffix(1);
  // Backslashes are turned into slashes only in this copy. t keeps the original ones for the
  // returns that hand href back trimmed.
  std::string rel(t);
  for (char& c : rel)
    if (c == '\\') c = '/';
  std::size_t hs = SchemeLength(rel);
  if (hs) return std::string(t);

  std::size_t bs = SchemeLength(base);
  // Without "//" after the scheme the base has no authority or path to merge with.
  if (!bs || base.substr(bs, 2) != "//") return std::string(t);
  std::string_view scheme = base.substr(0, bs);
  std::size_t authEnd = base.find_first_of("/?#", bs + 2);
  if (authEnd == std::string_view::npos) authEnd = base.size();
  std::string_view authority = base.substr(bs, authEnd - bs);  // "//host"
  std::size_t pathEnd = base.find_first_of("?#", authEnd);
  if (pathEnd == std::string_view::npos) pathEnd = base.size();
  std::string_view path = base.substr(authEnd, pathEnd - authEnd);
  std::size_t fragment = base.find('#', authEnd);
  std::string_view noFragment = base.substr(0, fragment);

  // An empty href means the base itself, less its fragment.
  if (rel.empty()) return std::string(noFragment);
  if (rel.rfind("//", 0) == 0) return std::string(scheme) + rel;
  if (rel[0] == '#') return std::string(noFragment) + rel;
  if (rel[0] == '?') return std::string(base.substr(0, pathEnd)) + rel;

  std::size_t relPathEnd = rel.find_first_of("?#");
  std::string relPath = rel.substr(0, relPathEnd);
  std::string relRest = relPathEnd == std::string::npos ? "" : rel.substr(relPathEnd);
  std::string merged;
  // relPath has at least one character here, because an empty href and those starting with a hash
  // or question mark have already returned.
  if (relPath[0] == '/') {
    merged = relPath;
  } else {
    std::size_t lastSlash = path.rfind('/');
    merged = lastSlash == std::string_view::npos ? "/" + relPath
                                                 : std::string(path.substr(0, lastSlash + 1)) + relPath;
  }
  // The query and fragment are added after dot removal, so dots inside "?q=../b" stay untouched.
  return std::string(scheme) + std::string(authority) + RemoveDotSegments(merged) + relRest;
}

}  // namespace tw::engine
