#include <engine/browser.h>

#include <algorithm>

#include <exdisp_constants.h>
#include <mshtmdid.h>
#include <winreg.h>

#include "engine/src/web_impl.h"

namespace tw::engine {
namespace {

std::string start_page() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return "about:blank";
  char value[2048] = {};
  // One byte of the zeroed buffer is held back, so the text ends in a NUL even when the stored
  // value has none.
  DWORD type = 0, size = sizeof value - 1;
  // A missing, empty, oversized or non-REG_SZ value leads to about:blank.
  const bool ok = RegQueryValueExA(key, "Start Page", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
                      ERROR_SUCCESS &&
                  type == REG_SZ && value[0];
  RegCloseKey(key);
  return ok ? std::string(value) : "about:blank";
}

}  // namespace

Browser::Browser() : m_impl(std::make_unique<Impl>(*this)) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
Browser::~Browser() = default;

void Browser::AddObserver(BrowserObserver* observer) {
  // An observer added twice is stored once, so it gets each event once.
  if (observer && std::find(m_impl->observers.begin(), m_impl->observers.end(), observer) == m_impl->observers.end())
    m_impl->observers.push_back(observer);
}

void Browser::RemoveObserver(BrowserObserver* observer) { std::erase(m_impl->observers, observer); }

void Browser::SetHost(BrowserHost* host) { m_impl->host = host; }

void Browser::Navigate(const std::string& url, DWORD flags, const std::string& target_frame,
                       const std::string& post_data, const std::string& headers) {
  m_impl->Navigate(m_impl->top, NavigateRequest{navigable_address(url), flags, target_frame, post_data, headers}, {},
                   true);
}

bool Browser::GoBack() {
  const int offset = m_impl->pending_travel - 1;
  const TravelEntry* entry = m_impl->log.Peek(offset);
  if (!entry) return false;
  m_impl->pending_travel = offset;
  m_impl->Navigate(m_impl->top, NavigateRequest{entry->url, 0, {}, {}, {}}, Impl::Origin{offset});
  return true;
}

bool Browser::GoForward() {
  const int offset = m_impl->pending_travel + 1;
  const TravelEntry* entry = m_impl->log.Peek(offset);
  if (!entry) return false;
  m_impl->pending_travel = offset;
  m_impl->Navigate(m_impl->top, NavigateRequest{entry->url, 0, {}, {}, {}}, Impl::Origin{offset});
  return true;
}

void Browser::GoHome() { Navigate(start_page()); }
void Browser::Stop() { m_impl->Stop(); }
void Browser::Refresh2(int level) { m_impl->Refresh(level); }

std::string Browser::LocationURL() const { return m_impl->top.url(); }
// Without a URL the name is empty, whatever title the frame holds.
std::string Browser::LocationName() const { return m_impl->top.url().empty() ? std::string() : m_impl->top.title(); }
long Browser::ReadyState() const { return m_impl->ready_state; }
bool Browser::Busy() const { return m_impl->busy; }
Frame& Browser::top() { return m_impl->top; }
const TravelLog& Browser::travel_log() const { return m_impl->log; }
int Browser::last_refresh_level() const { return m_impl->last_refresh_level; }

void Browser::SetDownloadControl(DWORD flags) { m_impl->download_control = flags; }
DWORD Browser::DownloadControl() const { return m_impl->EffectiveDownloadControl(); }

void Browser::AmbientPropertyChanged(long dispid) {
  // A dispid of -1 means that any property may have changed. Without a host the earlier ambient
  // value stays.
  if ((dispid == DISPID_AMBIENT_DLCONTROL || dispid == -1) && m_impl->host)
    m_impl->ambient = m_impl->host->AmbientDownloadControl();
}

bool Browser::HasPendingWork(EngineDriverKey) const { return m_impl->queue.HasWork(); }
bool Browser::WaitForFetches(EngineDriverKey, unsigned timeout_ms) { return m_impl->queue.WaitForFetches(timeout_ms); }

}  // namespace tw::engine
