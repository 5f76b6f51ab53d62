// Loading and saving a large sets file, against reading the same file and splitting
// it into lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "RatioReporter.h"
#include "engine/Engine.h"

using namespace corvane;
namespace fs = std::filesystem;

namespace {

fs::path Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "corvane-bench-setsfile";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// A document of n sets, n/10 presets of 20 references and a selection of n/20.
std::string MakeFile(int sets) {
  const std::string path = (Folder() / ("doc" + std::to_string(sets) + ".sets")).string();
  if (fs::exists(path)) return path;
  TFileContainer c;
  c.FileName = path;
  for (int i = 0; i < sets; ++i) {
    auto set = std::make_unique<TParameterSet>();
    set->Name = "Parameter set number " + std::to_string(i);
    set->Parameters = "-overwrite_original -P -d \"%Y-%m-%d %H:%M:%S\" -DateTimeOriginal+=\"0:0:0 1:0:0\" -ext jpg " +
                      std::to_string(i);
    set->Comments = "Shifts the dates by one hour<crlf>and keeps the file times";
    set->QuickSwapID = i % 7;
    c.AddSet(std::move(set));
  }
  for (int p = 0; p < sets / 10; ++p) {
    TBasicParameterSetList& refs = c.GetPreset(c.AddPreset("Preset " + std::to_string(p)))->Sets;
    refs.Clear();
    for (int j = 0; j < 20; ++j) refs.Add(c.GetSet((p * 37 + j * 101) % sets));
  }
  c.SaveToFile();
  return path;
}

void BM_ReadAndSplit(benchmark::State& state) {
  const std::string path = MakeFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<size_t>(in.gcount()));
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      lines.emplace_back(text, pos, end - pos);
      pos = end + 1;
    }
    benchmark::DoNotOptimize(lines.data());
  }
}

void BM_Load(benchmark::State& state) {
  TFileContainer c;
  c.FileName = MakeFile(static_cast<int>(state.range(0)));
  for (auto _ : state) c.LoadFromFile();
  state.counters["sets"] = c.SetCount();
}

void BM_Save(benchmark::State& state) {
  TFileContainer c;
  c.FileName = MakeFile(static_cast<int>(state.range(0)));
  c.LoadFromFile();
  c.FileName = (Folder() / "saved.sets").string();
  for (auto _ : state) c.SaveToFile();
}

BENCHMARK(BM_ReadAndSplit)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Made before timing starts, so that no run reads a file still being written back.
  MakeFile(1000);
  MakeFile(10000);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double read = reporter.Time("BM_ReadAndSplit/10000");
  const double load10k = reporter.Time("BM_Load/10000");
  const double load1k = reporter.Time("BM_Load/1000");
  std::printf("ratio load_vs_read %.2f\n", load10k / read);
  std::printf("ratio save_vs_read %.2f\n", reporter.Time("BM_Save/10000") / read);
  std::printf("ratio per_set_10k_vs_1k %.2f\n", (load10k / 10000) / (load1k / 1000));
  if (!std::getenv("CORVANE_BENCH_KEEP")) fs::remove_all(Folder());
  benchmark::Shutdown();
  return 0;
}
