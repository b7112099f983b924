#pragma once
// A small HTTP server for tests on 127.0.0.1 with a port of the system's
// choice: one connection at a time, one request each, answered by the
// test's handler on the server's own thread. Requests are kept, whole, in
// arrival order. Serves at most max_requests connections, then stops
// accepting.
//
//   tw::testing::HttpServer server([](const std::string& request) {
//     return tw::testing::HttpResponse("200 OK", "<title>B</title>");
//   });
//   browser.Navigate(server.Url("/b.html"));
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw::testing {

class HttpServer {
 public:
  using Handler = std::function<std::string(const std::string& request)>;

  explicit HttpServer(Handler handler, int max_requests = 1000);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  int port() const { return m_port; }
  std::vector<std::string> requests();

 private:
  void Serve();

  Handler m_handler;
  int m_max_requests;
  int m_listen = -1;
  int m_port = 0;
  std::thread m_thread;
  std::mutex m_mutex;
  std::vector<std::string> m_requests;
};

// A server on 127.0.0.1 that takes one connection, reads its request and
// never answers; it tells when the other side has closed the connection.
class SilentHttpServer {
 public:
  SilentHttpServer();
  ~SilentHttpServer();
  SilentHttpServer(const SilentHttpServer&) = delete;
  SilentHttpServer& operator=(const SilentHttpServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  // Real time, each at most 10 s: the request has arrived; the other side
  // has closed the connection.
  bool WaitForRequest();
  bool WaitForClose();

 private:
  bool WaitFor(const bool& what);
  void Set(bool& what);
  void Serve();

  int m_listen = -1;
  int m_port = 0;
  int m_connection = -1;
  bool m_requested = false;
  bool m_closed = false;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::thread m_thread;
};

// A test's HTTP proxy on 127.0.0.1: it answers requests in a proxy's form
// ("GET http://secret.test/a HTTP/1.1") for the addresses it was given,
// which nobody else knows, with their pages, and with "502 Bad Gateway"
// for any other; every request is kept whole, in arrival order.
//
//   tw::testing::HttpProxy proxy;
//   proxy.Serve("http://secret.test/", "<title>Secret</title>");
//   ... entry HTTP "127.0.0.1", port proxy.port() ...
class HttpProxy {
 public:
  HttpProxy();
  void Serve(const std::string& url, const std::string& body);
  int port() const { return m_server.port(); }
  std::vector<std::string> requests() { return m_server.requests(); }

 private:
  std::string Answer(const std::string& request);

  std::mutex m_mutex;
  std::vector<std::pair<std::string, std::string>> m_pages;
  HttpServer m_server;  // last: its thread may call Answer at once
};

// A site that sets a cookie and records the Cookie header of each request.
// "/set-cookie" (and any path it begins) answers with "Set-Cookie:
// NAME=VALUE; Path=/; Max-Age=86400" (a cookie kept across runs), "/session-cookie" with one without an expiry,
// "/drop-cookie" with NAME expired; every other path is a page titled with
// its path. Cookie headers are kept in arrival order, "" for a request
// without one.
class CookieHttpServer {
 public:
  explicit CookieHttpServer(std::string name = "visit", std::string value = "yes");
  std::string Url(const std::string& path) const { return m_server.Url(path); }
  std::vector<std::string> cookie_headers();
  // The Cookie header of the latest request ("-" when none came yet).
  std::string last_cookie_header();

 private:
  std::string m_name, m_value;
  std::mutex m_mutex;
  std::vector<std::string> m_cookies;
  HttpServer m_server;  // last: it serves while the members above live
};

// A whole response: the status line's text ("200 OK"), a UTF-8 HTML body and
// any further header lines (each ending in "\r\n").
std::string HttpResponse(const std::string& status, const std::string& body, const std::string& extra_headers = {});
// The path of a request's first line ("GET /a?b HTTP/1.1" gives "/a?b").
std::string HttpRequestPath(const std::string& request);

}  // namespace tw::testing
