#pragma once
// The steps of a browser's navigations, run one per message from the UI
// thread's loop, and the fetches that run on worker threads meanwhile.
//
// Post queues a step and posts one message to the thread's message-only
// window of the queues, naming the queue; the window runs that queue's
// oldest step per message. Fetch starts a worker
// thread; its result comes back as a message and runs `done` on the UI
// thread. Clear drops every queued step and aborts every fetch (their
// results never run). The destructor aborts and joins the workers.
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

#include "engine/src/loader.h"

namespace tw::engine {

class StepQueue {
 public:
  using Step = std::function<void()>;
  using Done = std::function<void(LoadResult)>;

  StepQueue();
  ~StepQueue();
  StepQueue(const StepQueue&) = delete;
  StepQueue& operator=(const StepQueue&) = delete;

  void Post(Step step);
  void Fetch(LoadRequest request, Done done);
  void Clear();
  // Aborts every fetch in flight; their results never run.
  void AbortFetches() { AbortWorkers(); }
  bool HasWork() const;
  // Real time: until no fetch is in flight; false at the deadline.
  bool WaitForFetches(unsigned timeout_ms);

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> abort;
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
  void TakeArrived();
  void AbortWorkers();

  // The thread's one message-only window of the queues, made on demand.
  static HWND RouterWindow();

  HWND m_window = nullptr;  // the thread's router window
  std::uint64_t m_id = 0;   // this queue's name in its messages
  std::deque<Step> m_steps;
  std::map<std::uint64_t, Worker> m_workers;
  std::uint64_t m_next_fetch = 0;
  std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

}  // namespace tw::engine
