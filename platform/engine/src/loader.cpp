/*
 * Answers page requests that need no network and builds the engine's own error page.
 * load_without_network reads the scheme and tries the served pages, then the about, file and data
 * handlers; an empty optional tells the caller that an http or https address still has to be
 * fetched. Outcomes are built by failed or page, so a refusal carries a reason and a success
 * carries bytes, with status 200 unless a served page brings its own. The served pages are shared
 * between threads and guarded by g_served_mutex.
 */
#include "engine/internal/loader.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <wininet.h>

#include "file/internal/paths.h"

namespace tw::engine {
namespace {

std::mutex g_served_mutex;  // fetch threads read while a test serves
// Callers hold g_served_mutex for as long as they use the returned map or an iterator into it.
std::map<std::string, ServedPage>& served() {
  static std::map<std::string, ServedPage> pages;
  return pages;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

LoadResult failed(const std::string& url, std::string reason) {
  LoadResult r;
  r.url = url;
  r.reason = std::move(reason);
  return r;
}

LoadResult page(const std::string& url, std::string type, std::string charset, std::string bytes) {
  LoadResult r;
  r.ok = true;
  r.url = url;
  r.status = 200;
  r.content_type = std::move(type);
  r.charset = std::move(charset);
  r.bytes = std::move(bytes);
  return r;
}

// A query that fails counts as online, so the request goes on instead of being refused.
bool working_offline() {
  DWORD state = 0, size = sizeof state;
  if (!InternetQueryOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &state, &size)) return false;
  return (state & (INTERNET_STATE_DISCONNECTED_BY_USER | INTERNET_STATE_DISCONNECTED)) != 0;
}

std::string type_of_file(const std::string& path) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html"}, {".htm", "text/html"},  {".txt", "text/plain"}, {".png", "image/png"},
      {".gif", "image/gif"},  {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".bmp", "image/bmp"},
      {".xml", "text/xml"},   {".css", "text/css"},   {".js", "application/x-javascript"}};
  // The extension keeps its dot and is lowercased, so "A.HTM" is found as ".htm".
  const std::string ext = lower(std::filesystem::path(path).extension().string());
  for (const auto& [e, type] : kTypes)
    if (ext == e) return type;
  return "application/octet-stream";
}

// "file:///C:/a/b.html", "file://C:\a\b.html", "file:C:/x" and, without a
// drive, "file:///home/u/x.html" (the root of the layer's drive).
LoadResult load_file(const std::string& url) {
  // The caller has already matched the scheme "file", so five characters can be dropped. Decoding
  // comes before the path is taken apart, so "%5C" counts as a separator.
  std::string rest = percent_decode(std::string_view(url).substr(5));
  std::size_t slashes = 0;
  while (slashes < rest.size() && (rest[slashes] == '/' || rest[slashes] == '\\')) ++slashes;
  if (slashes == 2 && rest.size() > 2 && !(rest.size() > 3 && rest[3] == ':')) {
    // "file://host/share": a network share, which the layer cannot reach.
    return failed(url, "The network path cannot be reached.");
  }
  rest.erase(0, slashes);
  for (char& c : rest)
    if (c == '/') c = '\\';
  if (auto q = rest.find_first_of("?#"); q != std::string::npos) rest.resize(q);
  std::string win = rest.size() >= 2 && rest[1] == ':' ? rest : "Z:\\" + rest;
  if (rest.size() >= 2 && rest[1] == '|') win = std::string(1, rest[0]) + ":" + rest.substr(2);  // "C|/x"
  const auto linux_path = tw::detail::to_linux_path(win);
  if (!linux_path) return failed(url, "The drive cannot be found.");
  // The error_code overload keeps a failed lookup from throwing; a missing path falls through to
  // the open below, which reports it.
  std::error_code ec;
  if (std::filesystem::is_directory(*linux_path, ec)) return failed(url, "A folder cannot be shown as a page.");
  std::ifstream in(*linux_path, std::ios::binary);
  if (!in) return failed(url, "The file cannot be found.");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return page(url, type_of_file(*linux_path), "", bytes.str());
}

LoadResult load_about(const std::string& url) {
  if (lower(url) == "about:blank") return page(url, "text/html", "", "<html><head></head><body></body></html>");
  return failed(url, "The address is not one the browser knows.");
}

// Each input character is looked at once, so the "&" of an inserted "&lt;" is not escaped again.
std::string html_escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace

const char* const kErrorPageTitle = "The page cannot be displayed";

bool is_network_url(std::string_view url) {
  const std::string s = url_scheme(url);
  return s == "http" || s == "https";
}

// Text before the first colon counts as a scheme only if it is made of letters, digits, "+", "-"
// and "."; otherwise the result is empty. "/a:b" has none, while "C:\a" yields "c", so a drive
// path needs navigable_address before it can load.
std::string url_scheme(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  }
  return lower(url.substr(0, colon));
}

std::string navigable_address(const std::string& url) {
  const bool drive = url.size() >= 3 && std::isalpha(static_cast<unsigned char>(url[0])) && url[1] == ':' &&
                     (url[2] == '\\' || url[2] == '/');
  if (!drive) return url;
  std::string out = "file:///" + url;
  for (std::size_t i = 8; i < out.size(); ++i)
    if (out[i] == '\\') out[i] = '/';
  return out;
}

void split_content_type(std::string_view value, std::string& type, std::string& charset) {
  const auto semi = value.find(';');
  std::string t = lower(value.substr(0, semi));
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.erase(0, 1);
  type = t;
  charset.clear();
  if (semi == std::string_view::npos) return;
  // Lowercasing keeps the length, so a position found in params also fits value, from which the
  // charset is cut in its own case. In 'text/html; Charset="UTF-8"' semi is 9 and at is 2, so the
  // value starts at 9 + 2 + 8 = 19 and gives UTF-8 once the quotes are off.
  const std::string params = lower(value.substr(semi));
  const auto at = params.find("charset=");
  if (at == std::string::npos) return;
  std::string_view v = value.substr(semi + at + 8);
  v = v.substr(0, v.find(';'));
  while (!v.empty() && (v.front() == '"' || v.front() == ' ')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == '"' || v.back() == ' ')) v.remove_suffix(1);
  charset = std::string(v);
}

std::optional<LoadResult> load_without_network(const LoadRequest& request) {
  const std::string& url = request.url;
  const std::string scheme = url_scheme(url);
  const bool network = scheme == "http" || scheme == "https";
  // This check stands before the served pages, so a served http page is refused offline too.
  if (network && (request.offline || working_offline()))
    return failed(url, "The page is not available while working offline.");
  {
    std::lock_guard lock(g_served_mutex);
    if (auto it = served().find(url); it != served().end()) {
      // The bytes are copied under the lock, because serve_page or clear_served_pages may drop the
      // stored page as soon as it is released. ok is true whatever status the served page carries.
      LoadResult r = page(url, "", "", it->second.bytes);
      split_content_type(it->second.content_type, r.content_type, r.charset);
      r.status = it->second.status;
      r.headers = it->second.headers;
      return r;
    }
  }
  if (network) return std::nullopt;
  if (scheme == "about") return load_about(url);
  if (scheme == "file") return load_file(url);
  if (scheme == "data") {
    auto data = decode_data_url(url);
    if (!data) return failed(url, "The data address is not valid.");
    return page(url, data->media_type, data->charset, std::move(data->bytes));
  }
  if (scheme.empty()) return failed(url, "The address is not valid.");
  return failed(url, "The protocol \"" + scheme + "\" is not supported.");
}

// Both texts are escaped because an address or a reason can hold "<" or "&", which would otherwise
// become markup in the page.
std::string error_page(const std::string& url, const std::string& reason) {
  return std::string("<html><head><title>") + kErrorPageTitle + "</title></head><body><h1>" + kErrorPageTitle +
         "</h1><p id=\"url\">" + html_escape(url) + "</p><p id=\"reason\">" + html_escape(reason) +
         "</p></body></html>";
}

// The address is the key exactly as given, without normalising, so a request must match it
// character for character; serving it again replaces the earlier page.
void serve_page(const std::string& url, ServedPage page) {
  std::lock_guard lock(g_served_mutex);
  served()[url] = std::move(page);
}

void clear_served_pages() {
  std::lock_guard lock(g_served_mutex);
  served().clear();
}

}  // namespace tw::engine
