#pragma once
// A block of shared memory (a section) as this process sees it, and the
// process's views of sections.
#include <sys/types.h>

#include <cstdint>
#include <memory>

#include <wintypes.h>

#include "kernel/src/objects.h"

namespace tw::kernel {

class Section final : public ObjectState {
 public:
  // A desktop object: its bytes are the file's from kDataOffset on.
  explicit Section(std::unique_ptr<ObjectFile> file);
  // A process-only object: the memory file is the section's to close.
  Section(int memory_fd, std::uint64_t size, DWORD protect);
  ~Section() override;

  int fd() const { return m_fd; }
  off_t data_offset() const { return m_data_offset; }
  std::uint64_t size() const { return m_size; }
  DWORD protect() const { return m_protect; }

 private:
  int m_fd;
  bool m_own_fd;
  off_t m_data_offset;
  std::uint64_t m_size;
  DWORD m_protect;
};

// A process-only section of size zero-filled bytes; null with *error set.
std::shared_ptr<Section> make_private_section(std::uint64_t size, DWORD protect, DWORD* error);

// Views keep their section alive until they are unmapped.
void add_view(void* base, std::size_t length, std::shared_ptr<Section> section);
// Unmaps the view that contains address; false when none does.
bool remove_view(const void* address);

}  // namespace tw::kernel
