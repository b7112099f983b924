// The test's HTTP server over a plain loopback socket.
#include "platform/testing/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace tw::testing {

namespace {

// A listening socket on a free loopback port; its port goes to *port.
int ListenOnLoopback(int backlog, int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0, which asks the system for a free one; getsockname then reads back the
  // choice.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t size = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  *port = ntohs(addr.sin_port);
  listen(fd, backlog);
  return fd;
}

}  // namespace

HttpServer::HttpServer(Handler handler, int max_requests)
    : m_handler(std::move(handler)), m_max_requests(max_requests) {
  // The socket listens before the thread starts, so the port is known when the constructor returns
  // and early clients wait in the backlog.
  m_listen = ListenOnLoopback(64, &m_port);
  m_thread = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer() {
  shutdown(m_listen, SHUT_RDWR);  // ends the accept
  m_thread.join();
  // Closed only after the join, since the number could otherwise be reused while the thread still
  // accepts on it.
  close(m_listen);
}

// Returns a copy made under the lock, because the server thread may be appending.
std::vector<std::string> HttpServer::requests() {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

// Serves one connection at a time with one request each, and ends after m_max_requests or when
// accept fails.
void HttpServer::Serve() {
  for (int served = 0; served < m_max_requests; ++served) {
    const int fd = accept(m_listen, nullptr, nullptr);
    if (fd < 0) return;
    std::string request;
    char buffer[4096];
    for (;;) {
      const auto head_end = request.find("\r\n\r\n");
      if (head_end != std::string::npos) {
        const auto cl = request.find("Content-Length: ");
        const std::size_t body_needed = cl == std::string::npos ? 0 : std::stoul(request.substr(cl + 16));
        // The request is complete when the head, its blank line and the announced body are in.
        // With head_end at 100 and a Content-Length of 20, that takes 124 bytes.
        if (request.size() >= head_end + 4 + body_needed) break;
      }
      const ssize_t n = read(fd, buffer, sizeof buffer);
      // On end of stream or an error the handler gets whatever has arrived.
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    {
      // The request is recorded before it is answered, so a client that has its answer will find
      // it in requests(). The handler runs outside the lock and may call requests() itself.
      std::lock_guard lock(m_mutex);
      m_requests.push_back(request);
    }
    const std::string answer = m_handler(request);
    for (std::size_t sent = 0; sent < answer.size();) {
      // A write may take only part of the data, so the loop goes on from what was accepted.
      const ssize_t n = write(fd, answer.data() + sent, answer.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    close(fd);
  }
}

// Takes a single connection and never answers it, so a test can watch a client wait or give up.
SilentHttpServer::SilentHttpServer() {
  m_listen = ListenOnLoopback(4, &m_port);
  m_thread = std::thread([this] { Serve(); });
}

SilentHttpServer::~SilentHttpServer() {
  shutdown(m_listen, SHUT_RDWR);  // ends the accept
  {
    std::lock_guard lock(m_mutex);
    if (m_connection >= 0) shutdown(m_connection, SHUT_RDWR);  // ends the read
  }
  m_thread.join();
  close(m_listen);
}

bool SilentHttpServer::WaitForRequest() { return WaitFor(m_requested); }
bool SilentHttpServer::WaitForClose() { return WaitFor(m_closed); }

bool SilentHttpServer::WaitFor(const bool& what) {
  std::unique_lock lock(m_mutex);
  // The flag is read afresh under the lock at each wake-up, and one already set returns at once.
  // False means that 10 seconds passed without it.
  return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return what; });
}

void SilentHttpServer::Set(bool& what) {
  std::lock_guard lock(m_mutex);
  what = true;
  m_changed.notify_all();
}

void SilentHttpServer::Serve() {
  const int fd = accept(m_listen, nullptr, nullptr);
  if (fd < 0) return;
  {
    std::lock_guard lock(m_mutex);
    m_connection = fd;
  }
  std::string request;
  char buffer[4096];
  for (;;) {
    // Blocks until the client closes or the destructor shuts the connection down; m_closed is set
    // in both cases.
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
    // The blank line may arrive split over two reads, so the whole text so far is searched.
    if (request.find("\r\n\r\n") != std::string::npos) Set(m_requested);
  }
  {
    std::lock_guard lock(m_mutex);
    // Cleared before close, so the destructor cannot shut down a descriptor number that is already
    // in use elsewhere.
    m_connection = -1;
  }
  close(fd);
  Set(m_closed);
}

// Extra headers must be empty or whole lines ending in CR LF, because the blank line that ends the
// head follows them directly.
std::string HttpResponse(const std::string& status, const std::string& body, const std::string& extra_headers) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra_headers + "\r\n" + body;
}

// Takes the text between the first two spaces, query included: GET /a?b HTTP/1.1 gives /a?b.
// Without a first space the result is empty.
std::string HttpRequestPath(const std::string& request) {
  const auto sp = request.find(' ');
  if (sp == std::string::npos) return {};
  return request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
}

HttpProxy::HttpProxy() : m_server([this](const std::string& request) { return Answer(request); }) {}

// Pages can be added while the server thread is answering, hence the lock. If a URL is served
// twice, the first body stays in effect, as Answer stops at the first match.
void HttpProxy::Serve(const std::string& url, const std::string& body) {
  std::lock_guard lock(m_mutex);
  m_pages.emplace_back(url, body);
}

std::string HttpProxy::Answer(const std::string& request) {
  // The absolute address of the request line.
  const std::size_t space = request.find(' ');
  // A request line without two spaces leaves the target empty.
  const std::size_t end = space == std::string::npos ? std::string::npos : request.find(' ', space + 1);
  const std::string target =
      end == std::string::npos ? std::string() : request.substr(space + 1, end - space - 1);
  std::lock_guard lock(m_mutex);
  for (const auto& [url, body] : m_pages)
    if (url == target) return HttpResponse("200 OK", body);
  // An unknown URL is refused here and not passed on to a real host.
  return HttpResponse("502 Bad Gateway", "<title>Unknown to the proxy</title>");
}

// Records the Cookie header of each request, or an empty string without one, then chooses the
// answer by path. Paths that begin with /set-cookie set a cookie for a day, /session-cookie one
// without an expiry, and /drop-cookie removes it through Max-Age=0.
CookieHttpServer::CookieHttpServer(std::string name, std::string value)
    : m_name(std::move(name)), m_value(std::move(value)), m_server([this](const std::string& request) {
        std::string cookie;
        const auto at = request.find("\r\nCookie: ");
        if (at != std::string::npos) {
          // The search text is 10 characters long, counting the line break that ties the match to
          // the start of a header line.
          const auto start = at + 10;
          cookie = request.substr(start, request.find("\r\n", start) - start);
        }
        {
          std::lock_guard lock(m_mutex);
          m_cookies.push_back(cookie);
        }
        const std::string path = HttpRequestPath(request);
        const std::string page = "<title>" + path + "</title>";
        if (path.rfind("/set-cookie", 0) == 0)
          return HttpResponse("200 OK", page, "Set-Cookie: " + m_name + "=" + m_value + "; Path=/; Max-Age=86400\r\n");
        if (path == "/session-cookie")
          return HttpResponse("200 OK", page, "Set-Cookie: " + m_name + "=" + m_value + "; Path=/\r\n");
        if (path == "/drop-cookie")
          return HttpResponse("200 OK", page, "Set-Cookie: " + m_name + "=; Path=/; Max-Age=0\r\n");
        return HttpResponse("200 OK", page);
      }) {}

std::vector<std::string> CookieHttpServer::cookie_headers() {
  std::lock_guard lock(m_mutex);
  return m_cookies;
}

std::string CookieHttpServer::last_cookie_header() {
  std::lock_guard lock(m_mutex);
  // A dash means no request so far, which differs from the empty string of a request without a
  // cookie.
  return m_cookies.empty() ? std::string("-") : m_cookies.back();
}

}  // namespace tw::testing
