/*
 * Hands out job numbers under one mutex, which is released while a job runs. The caller publishes
 * the job, works along and waits for the last one to end, so the job it points to stays alive
 * throughout.
 */
#include "host/workers.h"

#include <algorithm>

namespace quillmoor {

Workers& Workers::shared() {
  static Workers workers;
  return workers;
}

Workers::Workers() {
  constexpr unsigned kMostThreads = 6;
  // Counting from 1 leaves room for the caller: 8 hardware threads give five workers, and 1 or an
  // unknown number gives none.
  for (unsigned i = 1; i < std::min(std::thread::hardware_concurrency(), kMostThreads); ++i) {
    threads_.emplace_back([this](const std::stop_token& stop) {
      std::unique_lock lock(mutex_);
      while (changed_.wait(lock, stop, [&] { return started_ < jobs_; })) work(lock);
    });
  }
}

void Workers::run(std::size_t jobs, const std::function<void(std::size_t)>& job) {
  std::unique_lock lock(mutex_);
  job_ = &job;
  jobs_ = jobs;
  started_ = ended_ = 0;
  if (jobs > 1) changed_.notify_all();
  work(lock);
  changed_.wait(lock, [&] { return ended_ == jobs_; });
}

void Workers::work(std::unique_lock<std::mutex>& lock) {
  while (started_ < jobs_) {
    const std::size_t index = started_++;
    lock.unlock();
    (*job_)(index);
    lock.lock();
    if (++ended_ == jobs_ && jobs_ > 1) changed_.notify_all();
  }
}

}  // namespace quillmoor
