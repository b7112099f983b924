// GlobalMemoryStatus from the system's counts of physical memory and swap.
#include <memoryapi.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <cstdio>
#include <cstring>

#include "base/internal/environment.h"

namespace {

// "MemAvailable" of /proc/meminfo (memory that can be had without swapping)
// in bytes, 0 when the system does not say.
unsigned long long available_from_meminfo() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  char line[256];
  unsigned long long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    // sscanf gives 1 only on the line with this label; if none has it, kb stays 0 and so does the
    // result.
    if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb * 1024;
}

}  // namespace

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
  if (!status) return;
  std::memset(status, 0, sizeof *status);
  status->dwLength = sizeof *status;
  struct sysinfo si {};
  unsigned long long total = 0, available = 0, swap_total = 0, swap_free = 0;
  if (sysinfo(&si) == 0) {
    // sysinfo counts in units of mem_unit bytes. Widening before the multiplication keeps large
    // totals from overflowing where long has 32 bits.
    total = static_cast<unsigned long long>(si.totalram) * si.mem_unit;
    available = static_cast<unsigned long long>(si.freeram) * si.mem_unit;
    swap_total = static_cast<unsigned long long>(si.totalswap) * si.mem_unit;
    swap_free = static_cast<unsigned long long>(si.freeswap) * si.mem_unit;
  }
  // Preferred to freeram, which leaves out caches the system can reclaim. A figure above total is
  // ignored, so the subtraction for the load below cannot wrap; after a failed sysinfo total is 0
  // and every figure is ignored.
  if (unsigned long long a = available_from_meminfo(); a && a <= total) available = a;
  const auto& e = tw::detail::environment();
  // A nonzero memory_total replaces both physical figures, with the available part capped at the
  // total. Swap still comes from the system.
  if (e.memory_total) {
    total = e.memory_total;
    available = e.memory_available <= total ? e.memory_available : total;
  }
  status->dwTotalPhys = static_cast<SIZE_T>(total);
  status->dwAvailPhys = static_cast<SIZE_T>(available);
  // With 8 GiB in total and 2 GiB available this gives 6 * 100 / 8 = 75. A total of 0 would divide
  // by zero, so it reports 0.
  status->dwMemoryLoad = total ? static_cast<DWORD>((total - available) * 100 / total) : 0;
  status->dwTotalPageFile = static_cast<SIZE_T>(total + swap_total);
  status->dwAvailPageFile = static_cast<SIZE_T>(available + swap_free);
  rlimit limit{};
  const bool limited = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
  // Without a limit on the address space the figure is 2^47 bytes, 128 TiB.
  status->dwTotalVirtual = limited ? static_cast<SIZE_T>(limit.rlim_cur) : static_cast<SIZE_T>(1) << 47;
  status->dwAvailVirtual = status->dwTotalVirtual;
}
