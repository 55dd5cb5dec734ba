// Loading keyconfig.txt: lines that all bind one key against the yardstick of as many lines
// binding different keys. Both should grow linearly with the number of lines.
#include "input/KeyManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string writeFile(int lines, bool oneKey) {
    std::string path = "/tmp/saltmarrow_bench_keyconfig_" + std::to_string(getpid()) + ".txt";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < lines; ++i)
        out << "A" << i << " " << (oneKey ? std::string("Space") : "Key" + std::to_string(i)) << "\n";
    return path;
}

void load(benchmark::State& state, bool oneKey) {
    std::string path = writeFile(static_cast<int>(state.range(0)), oneKey);
    std::wstring widePath(path.begin(), path.end());
    for (auto _ : state) {
        KeyManager keys{FilePath(widePath)};
        benchmark::DoNotOptimize(keys.getBindings().size());
    }
    std::remove(path.c_str());
    state.SetComplexityN(state.range(0));
}

void BM_KeyconfigOneKey(benchmark::State& state) {
    load(state, true);
}
void BM_KeyconfigDistinctKeys(benchmark::State& state) {
    load(state, false);
}

} // namespace

BENCHMARK(BM_KeyconfigOneKey)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_KeyconfigDistinctKeys)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
