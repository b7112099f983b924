// The favorites file, keyword search and the interchange formats on large
// trees. Trees of N nodes: a tenth folders, nested 8 deep, the bookmarks
// spread over the folders.
// BM_LoadFavorites and BM_SaveFavorites: one load or one save of the file
// (the save renames a folder first, so that every save writes). The load
// is the start-up's: it fills empty roots, and no freed tree lies in the
// heap then. So each cycle's tree is freed after its timed part (freeing
// is no part of a load), and the C library's allocator is made to merge
// the freed blocks then too (its mallopt does that first whatever it sets;
// it is set to its default) before the next cycle starts its clock:
// otherwise the allocator would merge and sort a whole freed tree's blocks
// lazily, inside the next load. The memory stays with the process, as the
// floor's buffer does, so neither pays for fresh pages. The load's own
// allocations and parsing stay inside the timed part. Each
// cycle is followed, outside the timed part, by its floor: one plain read
// of the same bytes, or one durable write of them (write, flush to the
// disk, rename over the file: what any complete save needs). "floor_ms" is
// the floor's mean and "x_floor" the cycle's time over it, measured in the
// same run. "us_per_knode" compares the sizes: 100,000 nodes may cost at
// most 12 times 10,000.
// BM_WriteImage: the save's image alone, without the disk.
// BM_LoadChain: a chain of folders, each inside the one before; the time
// per folder stays flat as the chain grows (linear load).
// BM_KeywordSearch: the best bookmark for two words over the whole tree.
// BM_ExportNetscape, BM_ImportNetscape, BM_ExportFolder, BM_ImportFolder:
// a bookmark file and a folder of ".url" files of N nodes, both ways.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include <objbase.h>
#include <windows.h>

#include "favorites/FavoritesFile.h"
#include "favorites/IEFavorites.h"
#include "favorites/KeywordSearch.h"
#include "favorites/NetscapeBookmarks.h"
#include "platform/testing/base.h"
#include "favorites_tree.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Fixture {
  // The tree is the one the program would hold: read from the file (its
  // nodes then lie in the heap in the file's order).
  explicit Fixture(int nodes) : path(temp.win("Favorite.qkm")) {
    CFavoriteFolder built;
    BuildBenchTree(built, nodes);
    SaveFavoritesFile(path.c_str(), links, built);
    LoadFavoritesFile(path.c_str(), links, favorites);
    bytes = temp.read("Favorite.qkm");
  }
  tw::testing::TempFolder temp;
  std::string path;
  CFavoriteFolder links, favorites;
  std::string bytes;
};

double PlainRead(const std::string& path, size_t size) {
  const auto start = Clock::now();
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string buffer(size, '\0');
  DWORD read = 0;
  ReadFile(h, buffer.data(), static_cast<DWORD>(size), &read, nullptr);
  CloseHandle(h);
  benchmark::DoNotOptimize(buffer.data());
  return Ms(Clock::now() - start);
}

double DurableWrite(const std::string& path, const std::string& bytes) {
  const auto start = Clock::now();
  const std::string temp = path + ".floor";
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  FlushFileBuffers(h);
  CloseHandle(h);
  MoveFileExA(temp.c_str(), (path + ".copy").c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  return Ms(Clock::now() - start);
}

void Report(benchmark::State& state, double cycles, double floors, int nodes) {
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floors / n;
  state.counters["x_floor"] = floors > 0 ? cycles / floors : 0;
  state.counters["us_per_knode"] = cycles / n * 1000.0 / (nodes / 1000.0);
}

void BM_LoadFavorites(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  Fixture fx(nodes);
  double cycles = 0, floors = 0;
  for (auto _ : state) {
    auto links = std::make_unique<CFavoriteFolder>(), favorites = std::make_unique<CFavoriteFolder>();
    const auto start = Clock::now();
    if (LoadFavoritesFile(fx.path.c_str(), *links, *favorites) != FAVORITES_LOADED) state.SkipWithError("load failed");
    const auto stop = Clock::now();
    cycles += Ms(stop - start);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    floors += PlainRead(fx.path, fx.bytes.size());
    // Not part of a load (see above): the tree goes and the heap is tidied
    // outside the clock.
    links.reset();
    favorites.reset();
    mallopt(M_MXFAST, 64 * sizeof(size_t) / 4);
  }
  Report(state, cycles, floors, nodes);
  state.counters["file_kb"] = static_cast<double>(fx.bytes.size() / 1024);
}
BENCHMARK(BM_LoadFavorites)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveFavorites(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  Fixture fx(nodes);
  CFavoriteNode* first = fx.favorites.GetChild(0);
  double cycles = 0, floors = 0;
  int round = 0;
  for (auto _ : state) {
    first->m_strName.Format("Folder %08d", ++round);
    const auto start = Clock::now();
    if (!SaveFavoritesFile(fx.path.c_str(), fx.links, fx.favorites)) state.SkipWithError("save failed");
    const auto stop = Clock::now();
    cycles += Ms(stop - start);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    floors += DurableWrite(fx.path, fx.bytes);
  }
  Report(state, cycles, floors, nodes);
}
BENCHMARK(BM_SaveFavorites)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadChain(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  CFavoriteFolder links, favorites;
  CFavoriteFolder* p = &favorites;
  for (int i = 0; i < depth; ++i) {
    auto child = std::make_unique<CFavoriteFolder>();
    child->m_strName = "a folder";
    p = static_cast<CFavoriteFolder*>(p->AdoptChild(std::move(child)));
  }
  std::string image;
  WriteFavoritesImage(links, favorites, image);
  double total = 0;
  for (auto _ : state) {
    CFavoriteFolder l, f;
    const auto start = Clock::now();
    benchmark::DoNotOptimize(ParseFavoritesImage(image.data(), image.size(), l, f));
    total += Ms(Clock::now() - start);
  }
  state.counters["us_per_folder"] = total * 1000.0 / static_cast<double>(state.iterations()) / depth;
}
BENCHMARK(BM_LoadChain)->Arg(100)->Arg(1000)->Arg(2000);

void BM_KeywordSearch(benchmark::State& state) {
  CFavoriteFolder links, favorites;
  BuildBenchTree(favorites, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FindFavoriteByKeywords(favorites, links, "article 4242"));
}
BENCHMARK(BM_KeywordSearch)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ExportNetscape(benchmark::State& state) {
  tw::testing::TempFolder temp;
  CFavoriteFolder root;
  BuildBenchTree(root, static_cast<int>(state.range(0)));
  const std::string path = temp.win("b.html");
  int round = 0;
  for (auto _ : state) {
    root.GetChild(0)->m_strName.Format("Folder %d", ++round);  // every export writes
    ExportNetscapeBookmarks(path.c_str(), root);
  }
}
BENCHMARK(BM_ExportNetscape)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ImportNetscape(benchmark::State& state) {
  tw::testing::TempFolder temp;
  CFavoriteFolder root;
  BuildBenchTree(root, static_cast<int>(state.range(0)));
  const std::string path = temp.win("b.html");
  ExportNetscapeBookmarks(path.c_str(), root);
  for (auto _ : state) {
    CFavoriteFolder target;
    if (ImportNetscapeBookmarks(target, path.c_str()) != NETSCAPE_IMPORTED) state.SkipWithError("import failed");
  }
}
BENCHMARK(BM_ImportNetscape)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ExportFolder(benchmark::State& state) {
  CoInitialize(nullptr);
  tw::testing::TempFolder temp;
  CFavoriteFolder favorites, links;
  BuildBenchTree(favorites, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CString failed;
    if (!ExportIEFavorites(temp.win_path().c_str(), "Links", favorites, links, &failed))
      state.SkipWithError("export failed");
  }
  CoUninitialize();
}
BENCHMARK(BM_ExportFolder)->Arg(5000)->Arg(50000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ImportFolder(benchmark::State& state) {
  CoInitialize(nullptr);
  tw::testing::TempFolder temp;
  CFavoriteFolder favorites, links;
  BuildBenchTree(favorites, static_cast<int>(state.range(0)));
  CString failed;
  ExportIEFavorites(temp.win_path().c_str(), "Links", favorites, links, &failed);
  for (auto _ : state) {
    CFavoriteFolder target, l;
    ImportIEFavorites(temp.win_path().c_str(), "Links", target, l);
  }
  CoUninitialize();
}
BENCHMARK(BM_ImportFolder)->Arg(5000)->Arg(50000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_WriteImage(benchmark::State& state) {
  Fixture fx(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string image;
    benchmark::DoNotOptimize(WriteFavoritesImage(fx.links, fx.favorites, image));
  }
}
BENCHMARK(BM_WriteImage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
