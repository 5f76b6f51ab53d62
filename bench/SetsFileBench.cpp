// The sets file and the catalogue at scale: loading and saving a large document
// against plain reading and writing of the same bytes (loading a document against
// a read that splits it into lines, a 37 MB file of other sections against one
// plain read; saving against a plain and a synced write), whether adding a set or
// loading a preset grows faster than the catalogue (doubling checks), and what a
// large file of foreign sections costs to load, in memory and in time.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "PairRatio.h"
#include "app/DocumentCommands.h"
#include "app/SetsPrefetch.h"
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

std::unique_ptr<TParameterSet> MakeSet(int i) {
  auto set = std::make_unique<TParameterSet>();
  set->Name = "Parameter set number " + std::to_string(i);
  set->Parameters = "-overwrite_original -P -d \"%Y-%m-%d %H:%M:%S\" -DateTimeOriginal+=\"0:0:0 1:0:0\" -ext jpg " +
                    std::to_string(i);
  set->Comments = "Shifts the dates by one hour<crlf>and keeps the file times";
  set->QuickSwapID = i % 7;
  return set;
}

// A catalogue of n sets, each added in name order as the window adds it.
void FillCatalogue(TFileContainer& c, int sets) {
  for (int i = 0; i < sets; ++i) c.AddSet(MakeSet(i));
}

// A document of n sets, n/10 presets of 20 references and a selection of n/20.
std::string MakeFile(int sets) {
  const std::string path = (Folder() / ("doc" + std::to_string(sets) + ".sets")).string();
  if (fs::exists(path)) return path;
  TFileContainer c;
  c.FileName = path;
  FillCatalogue(c, sets);
  for (int i = 0; i < sets / 20; ++i) c.AddUserSet(c.GetSet((i * 53) % sets));
  for (int p = 0; p < sets / 10; ++p) {
    TBasicParameterSetList& refs = c.GetPreset(c.AddPreset("Preset " + std::to_string(p)))->Sets;
    refs.Clear();
    for (int j = 0; j < 20; ++j) refs.Add(c.GetSet((p * 37 + j * 101) % sets));
  }
  c.SaveToFile();
  return path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One plain read of the whole file, as any program that takes a file in must do.
double ReadMs(const std::string& path) {
  return TimeMs([&] {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::abort();
    std::string bytes(static_cast<size_t>(fs::file_size(path)), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
  });
}

// A read that also cuts the text into a string per line: the least a reader of a
// line-based format does.
double ReadAndSplitMs(const std::string& path) {
  return TimeMs([&] {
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
    if (lines.empty()) std::abort();
  });
}

// 37 MB of sections that no sets file holds, each of a few keys ("junk") or each of
// one short line ("tiny": the most sections a file of that size can have).
std::string MakeJunkFile(const char* shape) {
  const std::string path = (Folder() / (std::string(shape) + ".sets")).string();
  if (fs::exists(path)) return path;
  const bool tiny = std::string(shape) == "tiny";
  std::string text = "[General]\r\nSetsCount=0\r\nPresetsCount=0\r\n";
  std::mt19937 random(3);
  char line[96];
  for (unsigned n = 0; text.size() < (37u << 20); ++n) {
    if (tiny) {
      std::snprintf(line, sizeof line, "[%x]\r\na=\r\n", n);
      text += line;
      continue;
    }
    std::snprintf(line, sizeof line, "[Something%u]\r\n", n);
    text += line;
    for (int k = 0; k < 3; ++k) {
      std::snprintf(line, sizeof line, "Key%d=value %u %u\r\n", k, n, static_cast<unsigned>(random()));
      text += line;
    }
  }
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

#ifdef __linux__
double StatusMb(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::atof(line.c_str() + std::strlen(name)) / 1024;
  return -1;
}
#endif

// The number that a new process of this program prints for the option and the file,
// so that no memory freed earlier in this one is used again unseen (-1 where unknown).
double NumberFromNewProcess(const char* option, const std::string& path) {
#ifdef __linux__
  const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe " + option + " '" + path + "'";
  std::FILE* child = ::popen(command.c_str(), "r");
  if (!child) return -1;
  double number = -1;
  if (std::fscanf(child, "%lf", &number) != 1) number = -1;
  ::pclose(child);
  return number;
#else
  (void)option;
  (void)path;
  return -1;
#endif
}

// The most memory that loading took above what the process held before.
double PeakLoadMb(const std::string& path) { return NumberFromNewProcess("--peak-load", path); }

#ifdef __linux__
// Resident memory with what the allocator holds free given back first.
double ResidentMb() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  return StatusMb("VmRSS:");
}

// In a process of its own: what 200 undoable commands on the document add to its
// resident memory, against what the loaded document took.
int UndoMemory(const char* path) {
  const double start = ResidentMb();
  TFileContainer c;
  c.FileName = path;
  c.LoadFromFile();
  const double loaded = ResidentMb();
  TDocumentUndo undo([&]() -> TFileContainer& { return c; },
                     {[] { return TListPositions(); }, [](const TListPositions&) {}});
  std::mt19937 random(11);
  for (int i = 0; i < 200; ++i) {
    const int at = static_cast<int>(random() % static_cast<unsigned>(c.SetCount()));
    switch (i % 5) {
      case 0:  // Edit Set
        undo.Change("Edit Set", [&] { c.GetSet(at)->Parameters += " -v"; });
        break;
      case 1:  // New Set
        undo.Change("New Set", [&] { c.AddSet(MakeSet(100000 + i)); });
        break;
      case 2:  // a double-click into the selection
        undo.Change("Add to Selection", [&] { c.AddUserSet(c.GetSet(at)); });
        break;
      case 3:  // Delete Set
        undo.Change("Delete Set", [&] { c.DeleteSet(at); });
        break;
      default:  // Update Preset
        undo.Change("Update Preset", [&] { c.UpdatePreset(at % c.PresetCount()); });
        break;
    }
  }
  const double after = ResidentMb();
  std::printf("%.4f\n", (after - loaded) / (loaded - start));
  return 0;
}
#endif

// The undo memory ratio, measured as the peak load is.
double UndoMemoryRatio(const std::string& path) { return NumberFromNewProcess("--undo-memory", path); }

double LoadMs(const std::string& path) {
  TFileContainer c;
  c.FileName = path;
  return TimeMs([&] { c.LoadFromFile(); });
}

// Adding k sets into a sorted catalogue; they are deleted again afterwards, untimed.
double AddSetsMs(TFileContainer& c, int k, int& serial) {
  std::vector<std::string> guids;
  const double ms = TimeMs([&] {
    for (int i = 0; i < k; ++i) {
      auto set = MakeSet(1000000 + serial++ % 100000);
      guids.push_back(set->GUID);
      c.AddSet(std::move(set));
    }
  });
  for (const std::string& g : guids) c.DeleteSet(c.IndexOfSet(g));
  return ms;
}

// A container whose one preset holds every set of the catalogue, in a shuffled order.
std::unique_ptr<TFileContainer> MakePresetDocument(int sets) {
  auto c = std::make_unique<TFileContainer>();
  FillCatalogue(*c, sets);
  std::vector<int> order(static_cast<size_t>(sets));
  for (int i = 0; i < sets; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  TBasicParameterSetList& refs = c->GetPreset(c->AddPreset("everything"))->Sets;
  for (int i : order) refs.Add(c->GetSet(i));
  return c;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __linux__
  if (argc == 3 && std::strcmp(argv[1], "--peak-load") == 0) {
    const double before = StatusMb("VmRSS:");
    TFileContainer c;
    c.FileName = argv[2];
    c.LoadFromFile();
    std::printf("%.3f\n", StatusMb("VmHWM:") - before);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--undo-memory") == 0) return UndoMemory(argv[2]);
#endif
  // Loads, or loads once and saves, the file again and again, for a profiler.
  if (argc == 4 && (std::strcmp(argv[1], "--load") == 0 || std::strcmp(argv[1], "--save") == 0)) {
    const bool save = argv[1][2] == 's';
    TFileContainer c;
    c.FileName = argv[2];
    if (save) c.LoadFromFile();
    for (int i = std::atoi(argv[3]); i > 0; --i) save ? (void)c.SaveToFile() : (void)LoadMs(argv[2]);
    return 0;
  }
  (void)argc;
  (void)argv;
  // Loads and saves are timed in the heap the window's document lives in.
  UseWindowHeapSettings();
  // Made before timing starts, so that no run reads a file still being written back.
  const std::string doc1k = MakeFile(1000);
  const std::string doc10k = MakeFile(10000);
  const int pairs = 9;

  for (const char* shape : {"junk", "tiny"}) {
    const std::string junk = MakeJunkFile(shape);
    const double fileMb = static_cast<double>(fs::file_size(junk)) / (1 << 20);
    if (const double peak = PeakLoadMb(junk); peak >= 0)
      std::printf("%s_peak_rss_mb_per_file_mb %.2f\n", shape, peak / fileMb);
    std::vector<double> loads;
    const double vsRead = MedianPairRatio(
        5, [&] { loads.push_back(LoadMs(junk)); return loads.back(); }, [&] { return ReadMs(junk); });
    std::printf("%s_load_s_37mb %.2f\n", shape, Median(loads) / 1000);
    std::printf("ratio %s_load_vs_read %.2f\n", shape, vsRead);
  }

  const double loadVsRead = MedianPairRatio(pairs, [&] { return LoadMs(doc10k); }, [&] { return ReadAndSplitMs(doc10k); });
  std::printf("ratio load_vs_read %.2f\n", loadVsRead);

  TFileContainer saved;
  saved.FileName = doc10k;
  saved.LoadFromFile();
  saved.FileName = (Folder() / "saved.sets").string();
  saved.SaveToFile();
  const std::string bytes = ReadBytes(saved.FileName);
  const std::string plain = (Folder() / "plain.sets").string();
  const double saveVsWrite = MedianPairRatio(
      pairs, [&] { return TimeMs([&] { saved.SaveToFile(); }); },
      [&] {
        return TimeMs([&] {
          std::FILE* f = std::fopen(plain.c_str(), "wb");
          std::fwrite(bytes.data(), 1, bytes.size(), f);
          std::fclose(f);
        });
      });
  std::printf("ratio save_vs_write %.2f\n", saveVsWrite);
  // The same plain write made durable, as a safe save must: where the rest goes.
  std::vector<double> saves, syncedWrites;
  const double saveVsSynced = MedianPairRatio(
      pairs, [&] { saves.push_back(TimeMs([&] { saved.SaveToFile(); })); return saves.back(); },
      [&] {
        syncedWrites.push_back(TimeMs([&] {
          std::FILE* f = std::fopen(plain.c_str(), "wb");
          std::fwrite(bytes.data(), 1, bytes.size(), f);
          std::fflush(f);
#ifndef _WIN32
          ::fsync(::fileno(f));
#endif
          std::fclose(f);
        }));
        return syncedWrites.back();
      });
  std::vector<double> texts;
  for (int i = 0; i < pairs; ++i) texts.push_back(TimeMs([&] { (void)saved.SaveToText(); }));
  std::printf("save_ms_10k %.2f (of it the text %.2f), synced_write_ms %.2f\n", Median(saves), Median(texts),
              Median(syncedWrites));
  std::printf("ratio save_vs_synced_write %.2f\n", saveVsSynced);
  std::printf("ratio per_set_10k_vs_1k %.2f\n",
              MedianPairRatio(pairs, [&] { return LoadMs(doc10k) / 10000; }, [&] { return LoadMs(doc1k) / 1000; }));

  // Doubling: the cost of one more set, and of loading a preset, at n and 2n sets.
  // Growing with the square of n, the ratios would be about 2 and 4.
  const int n = 10000;
  TFileContainer small, large;
  FillCatalogue(small, n);
  FillCatalogue(large, 2 * n);
  int serial = 0;
  const int adds = 200;
  std::printf("ratio add_set_2n_vs_n %.2f\n", MedianPairRatio(
                                                  pairs, [&] { return AddSetsMs(large, adds, serial); },
                                                  [&] { return AddSetsMs(small, adds, serial); }));
  std::vector<double> addAt20k;
  for (int i = 0; i < pairs; ++i) addAt20k.push_back(AddSetsMs(large, adds, serial) / adds);
  std::printf("add_set_ms_at_20000 %.4f\n", Median(addAt20k));

  auto presetSmall = MakePresetDocument(n);
  auto presetLarge = MakePresetDocument(2 * n);
  std::printf("ratio load_preset_2n_vs_n %.2f\n",
              MedianPairRatio(
                  pairs, [&] { return TimeMs([&] { presetLarge->LoadPreset(0); }); },
                  [&] { return TimeMs([&] { presetSmall->LoadPreset(0); }); }));
  std::vector<double> load20k;
  for (int i = 0; i < pairs; ++i) load20k.push_back(TimeMs([&] { presetLarge->LoadPreset(0); }));
  std::printf("load_preset_ms_20000 %.2f\n", Median(load20k));

  // Memory is no time: five runs, each in a fresh process, and their median.
  const std::string doc20k = MakeFile(20000);
  std::vector<double> undoRatios;
  for (int i = 0; i < 5; ++i) undoRatios.push_back(UndoMemoryRatio(doc20k));
  std::printf("ratio undo_memory_vs_document %.2f\n", Median(undoRatios));

  if (!std::getenv("CORVANE_BENCH_KEEP")) fs::remove_all(Folder());
  return 0;
}
