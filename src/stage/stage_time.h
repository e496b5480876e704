#pragma once

#include <chrono>
#include <cstdint>

namespace quillmoor {

// Stage time: it passes only when the stage is advanced.
using Time = std::chrono::microseconds;
using namespace std::chrono_literals;

// Never reused, and never 0.
using TimerId = std::uint64_t;

}  // namespace quillmoor
