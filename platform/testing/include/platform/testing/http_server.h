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

// A whole response: the status line's text ("200 OK"), a UTF-8 HTML body and
// any further header lines (each ending in "\r\n").
std::string HttpResponse(const std::string& status, const std::string& body, const std::string& extra_headers = {});
// The path of a request's first line ("GET /a?b HTTP/1.1" gives "/a?b").
std::string HttpRequestPath(const std::string& request);

}  // namespace tw::testing
