#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillmoor {

using Jobs = std::vector<std::function<void()>>;

// Threads that share out painting and unpacking. They sleep between calls, and game code never runs on them.
class Workers {
 public:
  // One pool serves the process: each thread has to load the fonts for itself, once.
  static Workers& shared();

  int count() const { return static_cast<int>(threads_.size()) + 1; }
  // Runs job(0) to job(jobs - 1), the caller helping, and returns when all have ended. Jobs must not throw.
  void run(std::size_t jobs, const std::function<void(std::size_t)>& job);
  void run(const Jobs& jobs) {
    run(jobs.size(), [&](std::size_t index) { jobs[index](); });
  }

 private:
  Workers();
  void work(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t jobs_ = 0;
  std::size_t started_ = 0;
  std::size_t ended_ = 0;
  std::vector<std::jthread> threads_;
};

}  // namespace quillmoor
