#include "engine/src/nav_queue.h"

namespace tw::engine {
namespace {

constexpr const char* kClassName = "TwEngineSteps";
constexpr UINT kRunStep = WM_APP + 1;
constexpr UINT kFetchDone = WM_APP + 2;

// The window system of a test may have been reset since the class was made.
void ensure_class(WNDPROC proc) {
  WNDCLASSEXA wc{};
  if (GetClassInfoExA(nullptr, kClassName, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = kClassName;
  RegisterClassExA(&wc);
}

// Every queue of a thread posts through one message-only window of that
// thread, naming itself in wParam: a browser adds no window of its own to
// the desktop's table, which is rewritten whenever such a window comes or
// goes. The marker tells the thread's window from a window that took its
// handle after a reset of the window system.
constexpr LONG_PTR kRouterMarker = 0x54575354;  // "TWST"

struct Router {
  HWND window = nullptr;
  std::map<std::uint64_t, StepQueue*> queues;
  std::uint64_t next = 0;
};

Router& router() {
  thread_local Router r;
  return r;
}

}  // namespace

HWND StepQueue::RouterWindow() {
  Router& r = router();
  if (r.window && IsWindow(r.window) && GetWindowLongPtrA(r.window, GWLP_USERDATA) == kRouterMarker) return r.window;
  ensure_class(WindowProc);
  r.window = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (r.window) SetWindowLongPtrA(r.window, GWLP_USERDATA, kRouterMarker);
  return r.window;
}

StepQueue::StepQueue() {
  Router& r = router();
  m_id = ++r.next;
  r.queues[m_id] = this;
  m_window = RouterWindow();
}

StepQueue::~StepQueue() {
  AbortWorkers();
  for (auto& [id, worker] : m_workers) worker.thread.join();
  // Messages still queued for this queue find nobody.
  router().queues.erase(m_id);
}

LRESULT CALLBACK StepQueue::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunStep || message == kFetchDone) {
    auto& queues = router().queues;
    auto it = queues.find(static_cast<std::uint64_t>(wParam));
    if (it == queues.end()) return 0;
    if (message == kRunStep)
      it->second->RunStep();
    else
      it->second->TakeArrived();
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void StepQueue::Post(Step step) {
  m_steps.push_back(std::move(step));
  // A reset window system may have taken the window away meanwhile.
  if (!IsWindow(m_window)) m_window = RouterWindow();
  PostMessageA(m_window, kRunStep, static_cast<WPARAM>(m_id), 0);
}

void StepQueue::RunStep() {
  // A cleared queue still receives the messages of its dropped steps.
  if (m_steps.empty()) return;
  Step step = std::move(m_steps.front());
  m_steps.pop_front();
  step();
}

void StepQueue::Fetch(LoadRequest request, Done done) {
  const std::uint64_t id = ++m_next_fetch;
  auto abort = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard lock(m_shared->mutex);
    ++m_shared->in_flight;
  }
  Worker& w = m_workers[id];
  w.abort = abort;
  w.done = std::move(done);
  if (!IsWindow(m_window)) m_window = RouterWindow();
  w.thread = std::thread([shared = m_shared, window = m_window, queue = m_id, id, abort, request = std::move(request)] {
    LoadResult result = fetch_http(request, *abort);
    std::lock_guard lock(shared->mutex);
    shared->arrived.emplace_back(id, std::move(result));
    // Posted before the count drops, so a test that waited for the fetches
    // finds the result's message queued.
    PostMessageA(window, kFetchDone, static_cast<WPARAM>(queue), 0);
    --shared->in_flight;
    shared->idle.notify_all();
  });
}

void StepQueue::TakeArrived() {
  std::deque<std::pair<std::uint64_t, LoadResult>> arrived;
  {
    std::lock_guard lock(m_shared->mutex);
    arrived.swap(m_shared->arrived);
  }
  for (auto& [id, result] : arrived) {
    auto it = m_workers.find(id);
    if (it == m_workers.end()) continue;
    it->second.thread.join();  // it has handed over its result: ending now
    const bool aborted = it->second.abort->load();
    Done done = std::move(it->second.done);
    m_workers.erase(it);
    if (!aborted && done) done(std::move(result));
  }
}

void StepQueue::AbortWorkers() {
  for (auto& [id, worker] : m_workers) worker.abort->store(true);
}

void StepQueue::Clear() {
  m_steps.clear();
  AbortWorkers();
}

bool StepQueue::HasWork() const {
  if (!m_steps.empty()) return true;
  for (const auto& [id, worker] : m_workers)
    if (!worker.abort->load()) return true;
  return false;
}

bool StepQueue::WaitForFetches(unsigned timeout_ms) {
  std::unique_lock lock(m_shared->mutex);
  return m_shared->idle.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                 [&] { return m_shared->in_flight == 0; });
}

}  // namespace tw::engine
