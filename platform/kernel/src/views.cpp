// Sections and the process's table of views.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>

#include <winerror.h>

#include "kernel/src/section.h"

namespace tw::kernel {

// The base takes the file first, so the members read it back through file(); the parameter of the
// same name is already moved from. The descriptor stays the ObjectFile's to close.
Section::Section(std::unique_ptr<ObjectFile> file)
    : ObjectState(ObjectType::kSection, std::move(file)),
      m_fd(this->file()->fd()),
      m_own_fd(false),
      m_data_offset(ObjectFile::kDataOffset),
      m_size(this->file()->size()),
      m_protect(this->file()->protect()) {}

Section::Section(int memory_fd, std::uint64_t size, DWORD protect)
    : ObjectState(ObjectType::kSection, nullptr),
      m_fd(memory_fd),
      m_own_fd(true),
      m_data_offset(0),
      m_size(size),
      m_protect(protect) {}

Section::~Section() {
  if (m_own_fd) close(m_fd);
}

std::shared_ptr<Section> make_private_section(std::uint64_t size, DWORD protect, DWORD* error) {
  int fd = size > kMaxSectionSize ? -1 : memfd_create("twplatform-section", MFD_CLOEXEC);
  if (fd < 0) {
    *error = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  // Allocating now makes a shortage fail here rather than fault at a view's first touch.
  if (ftruncate(fd, static_cast<off_t>(size)) != 0 ||
      posix_fallocate(fd, 0, static_cast<off_t>(size)) != 0) {
    close(fd);
    *error = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  return std::make_shared<Section>(fd, size, protect);
}

namespace {

struct View {
  std::size_t length;
  std::shared_ptr<Section> section;
};

struct Views {
  std::mutex mutex;
  std::map<std::uintptr_t, View> by_base;
};

Views& views() {
  static Views v;
  return v;
}

}  // namespace

void add_view(void* base, std::size_t length, std::shared_ptr<Section> section) {
  Views& v = views();
  std::lock_guard lock(v.mutex);
  // A view covers whole pages, as its mapping does.
  auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, 5000 becomes 8192.
  length = (length + page - 1) / page * page;
  v.by_base[reinterpret_cast<std::uintptr_t>(base)] = View{length, std::move(section)};
}

bool remove_view(const void* address) {
  Views& v = views();
  std::shared_ptr<Section> section;  // let go of outside the lock
  {
    std::lock_guard lock(v.mutex);
    auto a = reinterpret_cast<std::uintptr_t>(address);
    // The entry before the first base above the address is the only view that can contain it. For
    // base 0x10000 and length 0x2000, 0x11fff matches and 0x12000 does not.
    auto it = v.by_base.upper_bound(a);
    if (it == v.by_base.begin()) return false;
    --it;
    if (a - it->first >= it->second.length) return false;
    // Unmapping and erasing share one lock: mmap may hand this base to another thread at once, and
    // that thread's add_view must wait until the old entry is gone.
    munmap(reinterpret_cast<void*>(it->first), it->second.length);
    section = std::move(it->second.section);
    v.by_base.erase(it);
  }
  return true;
}

}  // namespace tw::kernel
