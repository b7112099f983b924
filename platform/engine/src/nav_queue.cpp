#include "engine/internal/nav_queue.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include "user/internal/control_channel.h"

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
// the desktop's table, which every process shares and which each window
// that comes or goes writes to. The marker tells the thread's window from a window that took its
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

// The workers of the whole process, for the test driver's questions.
struct Workers {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  bool held = false;
  unsigned hold_ms = 0;
  std::map<const FetchAbort*, std::weak_ptr<FetchAbort>> fetches;  // of the running workers
};

Workers& workers() {
  static Workers* w = new Workers;  // never destroyed: a worker may end after the statics
  return *w;
}

// The process's end aborts every fetch and waits a little for the workers
// to leave the network, so none runs on while the process takes itself
// apart.
void at_exit() {
  std::vector<std::shared_ptr<FetchAbort>> fetches;
  {
    Workers& w = workers();
    std::lock_guard lock(w.mutex);
    w.held = false;
    for (auto& [key, fetch] : w.fetches)
      if (auto f = fetch.lock()) fetches.push_back(std::move(f));
  }
  for (auto& f : fetches) f->Abort();
  wait_fetch_workers(0, 2000);
}

void worker_started(const std::shared_ptr<FetchAbort>& abort) {
  static std::once_flag once;
  std::call_once(once, [] { std::atexit(at_exit); });
  Workers& w = workers();
  std::lock_guard lock(w.mutex);
  ++w.running;
  w.fetches[abort.get()] = abort;
  tw::detail::background_work_began();
}

void worker_done_with_network() {
  Workers& w = workers();
  std::unique_lock lock(w.mutex);
  if (w.held) w.changed.wait_for(lock, std::chrono::milliseconds(w.hold_ms), [&] { return !w.held; });
}

void worker_ended(const FetchAbort* abort) {
  {
    Workers& w = workers();
    std::lock_guard lock(w.mutex);
    --w.running;
    w.fetches.erase(abort);
    w.changed.notify_all();
  }
  tw::detail::background_work_ended();
}

}  // namespace

int fetch_workers_running() {
  Workers& w = workers();
  std::lock_guard lock(w.mutex);
  return w.running;
}

bool wait_fetch_workers(int count, unsigned timeout_ms) {
  Workers& w = workers();
  std::unique_lock lock(w.mutex);
  return w.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return w.running <= count; });
}

void hold_fetch_workers(bool held, unsigned timeout_ms) {
  Workers& w = workers();
  std::lock_guard lock(w.mutex);
  w.held = held;
  w.hold_ms = timeout_ms;
  w.changed.notify_all();
}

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
  // The workers end on their own; their results find nobody.
  AbortWorkers();
  KillTimer();
  // Messages still queued for this queue find nobody.
  router().queues.erase(m_id);
}

LRESULT CALLBACK StepQueue::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunStep || message == kFetchDone || message == WM_TIMER) {
    // A queue's timer has the queue's name as its id.
    auto& queues = router().queues;
    auto it = queues.find(static_cast<std::uint64_t>(wParam));
    if (it == queues.end()) {
      if (message == WM_TIMER) ::KillTimer(hwnd, wParam);
      return 0;
    }
    if (message == kRunStep)
      it->second->RunStep();
    else if (message == kFetchDone)
      it->second->TakeArrived();
    else
      it->second->RunTimer();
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

void StepQueue::After(unsigned ms, Step step) {
  KillTimer();
  if (!IsWindow(m_window)) m_window = RouterWindow();
  m_timer_step = std::move(step);
  if (SetTimer(m_window, static_cast<UINT_PTR>(m_id), ms, nullptr)) m_timer_window = m_window;
}

void StepQueue::KillTimer() {
  if (m_timer_window && IsWindow(m_timer_window)) ::KillTimer(m_timer_window, static_cast<UINT_PTR>(m_id));
  m_timer_window = nullptr;
  m_timer_step = nullptr;
}

void StepQueue::RunTimer() {
  Step step = std::move(m_timer_step);
  KillTimer();
  if (step) step();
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
  auto abort = std::make_shared<FetchAbort>();
  {
    std::lock_guard lock(m_shared->mutex);
    ++m_shared->in_flight;
  }
  request.session = inet::fetch_session_options();
  attach_cookies(request);
  Worker& w = m_workers[id];
  w.abort = abort;
  // What the fetch received is kept for the user before the page takes it.
  w.done = [sent = request, done = std::move(done)](LoadResult result) {
    record_fetch(sent, result);
    if (done) done(std::move(result));
  };
  if (!IsWindow(m_window)) m_window = RouterWindow();
  prepare_network();
  worker_started(abort);
  std::thread([shared = m_shared, window = m_window, queue = m_id, id, abort, request = std::move(request)] {
    LoadResult result = fetch_http(request, *abort);
    worker_done_with_network();
    {
      std::lock_guard lock(shared->mutex);
      // An aborted fetch's result never runs: nothing to hand over.
      if (!abort->aborted()) {
        shared->arrived.emplace_back(id, std::move(result));
        // Posted before the count drops, so a test that waited for the
        // fetches finds the result's message queued.
        PostMessageA(window, kFetchDone, static_cast<WPARAM>(queue), 0);
      }
      --shared->in_flight;
      shared->idle.notify_all();
    }
    worker_ended(abort.get());
  }).detach();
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
    const bool aborted = it->second.abort->aborted();
    Done done = std::move(it->second.done);
    m_workers.erase(it);
    if (!aborted && done) done(std::move(result));
  }
}

void StepQueue::AbortWorkers() {
  // Their results never run; the workers end on their own.
  for (auto& [id, worker] : m_workers) worker.abort->Abort();
  m_workers.clear();
}

void StepQueue::Clear() {
  m_steps.clear();
  KillTimer();
  AbortWorkers();
}

bool StepQueue::HasWork() const {
  if (!m_steps.empty()) return true;
  return !m_workers.empty();
}

bool StepQueue::WaitForFetches(unsigned timeout_ms) {
  std::unique_lock lock(m_shared->mutex);
  return m_shared->idle.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                 [&] { return m_shared->in_flight == 0; });
}

}  // namespace tw::engine
