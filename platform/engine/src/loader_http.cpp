#include <curl/curl.h>

#include <mutex>

#include "engine/internal/loader.h"
#include "engine/internal/loader_hosts.h"

namespace tw::engine {
namespace {

// 64 MiB. The piece that would pass this limit is refused, and fetch_http then reports a failure.
constexpr std::size_t kMaxBody = 64u << 20;  // a page larger than this is cut off

// A live page that sends less than this many bytes a second for this long
// has stalled; a slow one that keeps sending loads however long it takes.
constexpr long kLowSpeedBytes = 1;
constexpr long kLowSpeedSeconds = 60;
// The longest wait on the network between two looks at the transfer; an
// abort wakes the wait at once.
constexpr int kPollMs = 1000;

struct Transfer {
  const FetchAbort* abort = nullptr;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  bool too_large = false;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body.size() + n > kMaxBody) {
    t->too_large = true;
    // Returning less than n makes curl end the transfer with a write error; too_large lets
    // fetch_http name the real cause.
    return 0;
  }
  t->body.append(data, n);
  return n;
}

// Each response of a redirect chain starts with its status line: only the
// last response's headers are kept.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    t->headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    t->headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return size * count;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abort->aborted() ? 1 : 0;
}

// The bypass list in curl's form: names separated by commas, "*.x" as ".x";
// "<local>" has no equivalent and is left out.
std::string no_proxy_list(const std::string& bypass) {
  std::string out, name;
  // Ends one name. "*.a.test;<local> b" comes out as ".a.test,b"; repeated separators leave an
  // empty name, which is skipped.
  auto flush = [&] {
    if (!name.empty() && name != "<local>") {
      if (name.starts_with("*")) name.erase(0, 1);
      if (!out.empty()) out += ",";
      out += name;
    }
    name.clear();
  };
  for (char c : bypass) {
    if (c == ';' || c == ' ' || c == ',') flush();
    else name.push_back(c);
  }
  flush();
  return out;
}

// The user's cookies into the transfer's own jar: the network library sends
// each where its domain, path and expiry allow, over redirects too, and
// keeps what the responses set.
void give_cookies(CURL* curl, const LoadRequest& request) {
  if (!request.use_cookies) return;
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  for (const std::string& line : request.cookie_jar) curl_easy_setopt(curl, CURLOPT_COOKIELIST, line.c_str());
}

void take_cookies(CURL* curl, const LoadRequest& request, LoadResult& result) {
  if (!request.use_cookies) return;
  curl_slist* list = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &list) != CURLE_OK) {
    // Nothing known of the jar: nothing is removed either.
    result.cookie_jar = request.cookie_jar;
    return;
  }
  for (curl_slist* item = list; item; item = item->next) result.cookie_jar.emplace_back(item->data);
  curl_slist_free_all(list);
}

// Runs the transfer until it ends or the fetch is aborted; the wait on the
// network is the one Abort wakes.
CURLcode perform(CURL* curl, FetchAbort& abort) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
    curl_multi_cleanup(multi);
    return CURLE_OUT_OF_MEMORY;
  }
  abort.Attach(multi);
  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (!abort.aborted()) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_RECV_ERROR;
      break;
    }
    if (!running) {
      int left = 0;
      code = CURLE_RECV_ERROR;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) code = msg->data.result;
      break;
    }
    if (curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr) != CURLM_OK) {
      code = CURLE_RECV_ERROR;
      break;
    }
  }
  abort.Detach();
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return abort.aborted() ? CURLE_ABORTED_BY_CALLBACK : code;
}

}  // namespace

void FetchAbort::Abort() {
  m_aborted.store(true);
  std::lock_guard lock(m_mutex);
  if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void FetchAbort::Attach(void* multi) {
  std::lock_guard lock(m_mutex);
  m_multi = multi;
}

void FetchAbort::Detach() {
  std::lock_guard lock(m_mutex);
  m_multi = nullptr;
}

void prepare_network() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

LoadResult fetch_http(const LoadRequest& request, FetchAbort& abort) {
  prepare_network();

  LoadResult result;
  result.url = request.url;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.reason = "The connection could not be made.";
    return result;
  }
  const inet::SessionOptions& session = request.session;
  Transfer t;
  t.abort = &abort;
  curl_slist* headers = nullptr;
  for (std::size_t i = 0; i < request.headers.size();) {
    auto end = request.headers.find("\r\n", i);
    if (end == std::string::npos) end = request.headers.size();
    if (end > i) headers = curl_slist_append(headers, request.headers.substr(i, end - i).c_str());
    i = end + 2;
  }
  if (request.no_cache) {
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
  }
  const std::string proxy =
      proxy_unless_local(request.url, inet::proxy_for_scheme(session, url_scheme(request.url)), session.proxy_bypass);
  const std::string no_proxy = no_proxy_list(session.proxy_bypass);

  curl_slist* resolve = nullptr;
  if (!route_by_host_table(curl, request.url, proxy, &resolve, result.reason)) {
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
  }

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#endif
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, session.user_agent.c_str());
  // An empty proxy also keeps curl from taking one from the environment.
  curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
  if (!no_proxy.empty()) curl_easy_setopt(curl, CURLOPT_NOPROXY, no_proxy.c_str());
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (!request.post_data.empty()) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.post_data.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.post_data.data());
  }
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  give_cookies(curl, request);

  const CURLcode code = perform(curl, abort);
  take_cookies(curl, request, result);
  char* effective = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) result.url = effective;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  char* type = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
    split_content_type(type, result.content_type, result.charset);
  if (code != CURLE_OK) {
    result.reason = abort.aborted() ? "The download was stopped."
                    : t.too_large ? "The page is too large."
                                  : std::string("The server could not be reached: ") + curl_easy_strerror(code) + ".";
  } else if (result.status >= 400 && t.body.size() < 512) {
    // A short error answer shows the engine's own page, as a long one, the
    // server's own explanation, is shown as it is.
    result.reason = "The server answered " + std::to_string(result.status) + ".";
  } else {
    result.ok = true;
    if (result.content_type.empty()) result.content_type = "text/html";
  }
  result.bytes = std::move(t.body);
  result.headers = std::move(t.headers);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  curl_slist_free_all(resolve);
  return result;
}

}  // namespace tw::engine
