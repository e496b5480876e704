/*
 * Benchmarks a full repaint of the menu and the frames of scripted walkthroughs. main() registers
 * them through add(), whose guard turns an exception into a skipped benchmark and sets anyFailed,
 * so the others still run and the exit code tells of the failure. The walkthroughs drive the app
 * through a Driver with a FrameTimer as its pacer. Most results are divided by the time of a plain
 * copy of one screen.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/frame_timer.h"
#include "drive/driver.h"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

constexpr Size kScreen{1800, 1080};

bool anyFailed = false;

// The yardstick: a counter named "..._x" is a multiple of this, so that it means much the same on any machine.
Seconds plainCopy() {
  const std::vector<std::uint32_t> frame(kScreen.width * kScreen.height, 1);
  std::vector<std::uint32_t> copy(frame.size());
  Samples samples;
  for (int i = 0; i < 200; ++i) {
    samples.add(timeOf([&] {
      std::ranges::copy(frame, copy.begin());
      // Nothing reads the copy, so without these two calls the compiler could drop the work being
      // timed.
      benchmark::DoNotOptimize(copy.data());
      benchmark::ClobberMemory();
    }));
  }
  return samples.percentile(50);
}

double milliseconds(Seconds time) { return time.count() * 1000; }

void repaintTheMenu(benchmark::State& state) {
  Driver driver({.size = kScreen});
  for (const char* command : {"wait 5000", "tap continue_btn", "wait 1000", "expect shown LEVEL_MC"}) {
    const Driver::Answer answer = driver.run(command);
    // run() reports a failed command in its answer and does not throw, so a menu that was not
    // reached has to be caught here.
    if (answer["ok"] == false) throw std::runtime_error(answer["error"]);
  }
  // The first paint happens before the loop, to keep it out of the samples.
  driver.paint();
  Samples samples;
  for (auto _ : state) {
    // The stage stands still inside the loop, so without this there would be nothing new to paint.
    driver.painter().invalidate();
    samples.add(timeOf([&] { driver.paint(); }));
  }
  const Seconds copy = plainCopy();
  state.counters["copy_ms"] = milliseconds(copy);
  state.counters["repaint_x"] = samples.percentile(50) / copy;
}

void walkThrough(benchmark::State& state, const std::set<fs::path>& scripts) {
  // Shared by all the scripts, so the percentiles cover their frames together.
  FrameTimes times;
  for (auto _ : state) {
    for (const fs::path& script : scripts) {
      Driver driver({.size = kScreen});
      FrameTimer timer(driver, times);
      driver.setPacer(timer);
      driver.runScript(script);
    }
  }
  const Seconds copy = plainCopy();
  state.counters["copy_ms"] = milliseconds(copy);
  for (const auto& [name, samples] : {std::pair{"motion_p95_x", &times.motion},
                                      {"first_entry_p95_x", &times.firstEntry},
                                      {"return_p95_x", &times.recentEntry}}) {
    // percentile() needs a sample, and a script may never enter a scene twice, for instance. The
    // counter is then left out.
    if (samples->count() > 0) state.counters[name] = samples->percentile(95) / copy;
  }
  // The slowest start, in plain milliseconds, since it includes delays on the stage's clock that
  // do not shrink on a faster machine.
  if (times.levelStart.count() > 0) state.counters["level_start_ms"] = milliseconds(times.levelStart.percentile(100));
}

template <class Body>
benchmark::internal::Benchmark* add(const std::string& name, Body body) {
  // Copies the body, because the benchmark runs long after add() has returned.
  const auto guarded = [body](benchmark::State& state) {
    try {
      body(state);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      anyFailed = true;
    }
  };
  return benchmark::RegisterBenchmark(name.c_str(), guarded)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// The set sorts the paths, as a directory is listed in no particular order. A folder that cannot
// be opened gives no scripts.
std::set<fs::path> walkthroughs() {
  std::set<fs::path> scripts;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(QUILLMOOR_WALKTHROUGHS, error)) {
    if (entry.path().extension() == ".txt") scripts.insert(entry.path());
  }
  return scripts;
}

}  // namespace
}  // namespace quillmoor

int main(int argc, char** argv) {
  using namespace quillmoor;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  add("repaint/menu", repaintTheMenu);
  for (const auto& script : walkthroughs()) {
    add("walkthrough/" + script.stem().string(), [script](benchmark::State& state) {
      walkThrough(state, {script});
    })->Iterations(1);
  }
  add("all_walkthroughs", [](benchmark::State& state) { walkThrough(state, walkthroughs()); })->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return anyFailed ? 1 : 0;
}
