#pragma once
// The steps of a browser's navigations, run one per message from the UI
// thread's loop, and the fetches that run on worker threads meanwhile.
//
// Post queues a step and posts one message to the thread's message-only
// window of the queues, naming the queue; the window runs that queue's
// oldest step per message. Fetch starts a worker
// thread; its result comes back as a message and runs `done` on the UI
// thread. Clear drops every queued step and aborts every fetch (their
// results never run). The destructor aborts the workers and never waits
// for them: a worker blocked in the network ends on its own.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <windows.h>

#include "engine/internal/loader.h"

namespace tw::engine {

// --- the fetch workers (test driver) ---------------------------------------
// Worker threads that have not ended yet, in the whole process.
int fetch_workers_running();
// Real time: until at most `count` workers run; false at the deadline.
bool wait_fetch_workers(int count, unsigned timeout_ms);
// While held, a worker that is done with the network waits (at most
// `timeout_ms`) before it ends, so a test can see what did not wait for it.
void hold_fetch_workers(bool held, unsigned timeout_ms = 10000);

class StepQueue {
 public:
  using Step = std::function<void()>;
  using Done = std::function<void(LoadResult)>;

  StepQueue();
  ~StepQueue();
  StepQueue(const StepQueue&) = delete;
  StepQueue& operator=(const StepQueue&) = delete;

  void Post(Step step);
  // Runs `step` once, `ms` from now on the thread's clock (a timer of the
  // router window); a later call replaces it, Clear drops it.
  void After(unsigned ms, Step step);
  void Fetch(LoadRequest request, Done done);
  void Clear();
  // Aborts every fetch in flight; their results never run.
  void AbortFetches() { AbortWorkers(); }
  bool HasWork() const;
  // Real time: until no fetch is in flight; false at the deadline.
  bool WaitForFetches(unsigned timeout_ms);

 private:
  // The worker's thread runs detached: it shares only the abort signal
  // and `Shared` with the queue, so the queue may end before it does.
  struct Worker {
    std::shared_ptr<FetchAbort> abort;
    Done done;
  };
  // What the workers share with the UI thread.
  struct Shared {
    std::mutex mutex;
    std::condition_variable idle;
    int in_flight = 0;
    std::deque<std::pair<std::uint64_t, LoadResult>> arrived;
  };

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void RunStep();
  void RunTimer();
  void KillTimer();
  void TakeArrived();
  void AbortWorkers();

  // The thread's one message-only window of the queues, made on demand.
  static HWND RouterWindow();

  HWND m_window = nullptr;  // the thread's router window
  std::uint64_t m_id = 0;   // this queue's name in its messages
  std::deque<Step> m_steps;
  Step m_timer_step;
  HWND m_timer_window = nullptr;  // where the timer runs, while one is set
  std::map<std::uint64_t, Worker> m_workers;
  std::uint64_t m_next_fetch = 0;
  std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

}  // namespace tw::engine
