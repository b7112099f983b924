#pragma once
// The engine's loaders: one address in, one page's bytes out. Pages served
// from memory by the test driver are consulted first; about:, file: and
// data: are read at once; http: and https: go to the network (fetch_http,
// which blocks and so runs on a worker thread). Any failure gives a result
// with ok false and the reason; the pipeline shows error_page for it.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inet/internal/session_options.h"

namespace tw::engine {

struct LoadRequest {
  std::string url;
  std::string post_data;  // non-empty: a POST
  std::string headers;    // extra request headers, "Name: value\r\n" each
  bool no_cache = false;  // ask caches to fetch anew
  bool offline = false;   // the network may not be used
  // The session's user agent and proxy, taken on the UI thread as the fetch
  // starts: a worker reads nothing shared.
  inet::SessionOptions session;
  // The cookies the fetch may send, and whether it may send and receive
  // any (the zone allows cookies): see attach_cookies.
  bool use_cookies = false;
  std::vector<std::string> cookie_jar;
};

struct LoadResult {
  bool ok = false;
  std::string url;  // the final address, after redirects
  long status = 0;  // HTTP status; 200 for pages read locally
  std::string content_type;  // lower case, without parameters
  std::string charset;       // from the content type, else ""
  std::string bytes;
  std::string reason;  // why it failed
  std::vector<std::pair<std::string, std::string>> headers;
  // The cookies after the transfer (use_cookies only), as the jar was given.
  std::vector<std::string> cookie_jar;
};

// "http:" and "https:" (letter case ignored).
bool is_network_url(std::string_view url);
// The scheme in lower case, "" when the text has none.
std::string url_scheme(std::string_view url);
// The address as the engine navigates to it: a path with a drive letter
// ("C:\a\b.html", "C:/a") becomes a file URL ("file:///C:/a/b.html");
// anything else is kept as it is.
std::string navigable_address(const std::string& url);

// Served pages first, then about:, file:, data:; a network address that is
// not served gives nullopt (fetch it with fetch_http). Offline requests of
// network addresses fail here, served or not.
std::optional<LoadResult> load_without_network(const LoadRequest& request);

// The stop signal of one fetch, shared by the UI thread and the worker that
// fetches. Abort takes effect at once: it wakes the worker out of its wait
// on the network, and nobody waits for the worker to end.
class FetchAbort {
 public:
  void Abort();
  bool aborted() const { return m_aborted.load(); }
  // The worker's wait that Abort wakes (a libcurl multi handle); Attach
  // before waiting, Detach before the handle goes.
  void Attach(void* multi);
  void Detach();

 private:
  std::atomic<bool> m_aborted{false};
  std::mutex m_mutex;
  void* m_multi = nullptr;
};

// Fetches over libcurl with the session's user agent and proxy; a page that
// sends less than 1 byte a second for 60 seconds fails. Returns early,
// failed, once `abort` is aborted.
LoadResult fetch_http(const LoadRequest& request, FetchAbort& abort);
// On the UI thread as a network fetch starts: the user's cookies go with the
// request unless the Internet zone disallows them.
void attach_cookies(LoadRequest& request);
// On the UI thread when the fetch's result arrives: the cookies it received
// (or that the server removed) reach the user's store, and a page fetched
// gets its entry in the URL cache.
void record_fetch(const LoadRequest& request, const LoadResult& result);

// The network library's set-up, once per process; on the UI thread before
// the first worker starts, so that its end comes after the workers'.
void prepare_network();


// The engine's own page for an address it could not show.
std::string error_page(const std::string& url, const std::string& reason);
extern const char* const kErrorPageTitle;

// Splits "text/html; charset=UTF-8" into "text/html" and "UTF-8".
void split_content_type(std::string_view value, std::string& type, std::string& charset);

struct DataUrl {
  std::string media_type;  // "text/plain" when the address names none
  std::string charset;     // "US-ASCII" when neither names one
  std::string bytes;
};
// Decodes "data:[type][;param=value]*[;base64],data" (percent escapes in
// both forms). nullopt for anything else or invalid base64.
std::optional<DataUrl> decode_data_url(std::string_view url);

// Percent-decoding ("%41" -> "A"); a '%' without two hex digits stays.
std::string percent_decode(std::string_view text);

// --- pages served from memory (test driver) --------------------------------
struct ServedPage {
  long status = 200;
  std::string content_type = "text/html";
  std::string bytes;
  std::vector<std::pair<std::string, std::string>> headers;
};
void serve_page(const std::string& url, ServedPage page);
void clear_served_pages();

}  // namespace tw::engine
