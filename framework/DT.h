#pragma once
// Timestamps on the simulated clock, so that anything timed by them is exact in tests.
namespace dv::DT {
// Seconds of simulated time since the director started.
[[nodiscard]] double getTimestamp();
}  // namespace dv::DT
