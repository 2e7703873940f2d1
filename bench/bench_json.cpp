// Reading the game's JSON with the nesting bound (a parse callback) against the plain parse:
// the largest armature file and the picture manifest.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace {

// Keeps the largest size seen so far. The strict comparison lets the first of equal files stand,
// and a folder with no .json file gives an empty path.
std::string largestArmature() {
    std::string best;
    std::uintmax_t size = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(AW_SOURCE_DIR) + "/res/bone"))
        if (e.path().extension() == ".json" && e.file_size() > size) {
            size = e.file_size();
            best = e.path().string();
        }
    return best;
}

std::string text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Both files are read on the first call and kept, and the benchmarks fetch their text before the
// timed loop, so no disk access is timed. `which` must be 0 or 1, the arguments registered below.
const std::string& input(int which) {
    static const std::string files[2] = {text(largestArmature()), text(std::string(AW_SOURCE_DIR) + "/res/manifest.json")};
    return files[which];
}

void BM_ParseBounded(benchmark::State& state) {
    const std::string& t = input(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::parseJson(t));
    // Total bytes over all iterations, so files of different length compare by throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}

void BM_ParsePlain(benchmark::State& state) {
    const std::string& t = input(static_cast<int>(state.range(0)));
    // No callback, and false for exceptions: malformed text gives a discarded value instead of a
    // throw.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(t, nullptr, false));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}

}  // namespace

// 0: the largest armature, 1: the manifest.
BENCHMARK(BM_ParseBounded)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParsePlain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
