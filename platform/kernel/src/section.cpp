/*
 * Creates, opens and maps blocks of shared memory behind the Windows file-mapping calls, backed by
 * memory or a desktop object file, not by a caller's file. Creating or opening yields a handle
 * that pairs a shared Section with an access mask; mapping checks that mask and the section's
 * protection before calling mmap. Each view is registered with its own reference to the Section,
 * so it stays usable after the handle is closed.
 */
#include "kernel/src/section.h"

#include <sys/mman.h>

#include <memoryapi.h>
#include <synchapi.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "base/internal/handles.h"
#include "kernel/src/waitable.h"

namespace tw::kernel {
namespace {

constexpr std::uint64_t kGranularity = 65536;  // views start at multiples of it
// Splits the protect argument: the low 11 bits hold the PAGE_* value, the bits above them the
// SEC_* flags.
constexpr DWORD kPageBits = 0x000007FF;
constexpr DWORD kExecutePages = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// One handle: the shared state and the access it was opened with. Sections
// cannot be waited on.
class SectionHandle final : public tw::detail::KernelObject, public Waitable {
 public:
  SectionHandle(std::shared_ptr<Section> section, DWORD access) : m_section(std::move(section)), m_access(access) {}

  // Null in a forked child that inherited the handle, which MapViewOfFile reports as an invalid
  // handle. The pointer refers to this object's member, so the caller must keep the handle object
  // alive while using it.
  const std::shared_ptr<Section>* section() const { return m_section->ours() ? &m_section : nullptr; }
  DWORD access() const { return m_access; }

  // A wait stops at this error when it adds the handle, so it never gets as far as poll or undo.
  DWORD wait_error() const override { return ERROR_INVALID_HANDLE; }
  Poll poll(DWORD) override { return Poll::kFailed; }
  void undo(DWORD, Poll) override {}
  const void* identity() const override { return m_section.get(); }

 private:
  std::shared_ptr<Section> m_section;
  DWORD m_access;
};

// With a file, size and protect go unused: an existing object keeps its own values, not those the
// later creator asked for.
std::shared_ptr<ObjectState> make_shared_section(std::unique_ptr<ObjectFile> file, std::uint64_t size,
                                                 DWORD protect, DWORD* error) {
  if (file) return std::make_shared<Section>(std::move(file));
  return make_private_section(size, protect, error);  // no desktop
}

// 0 when the protection can make a paging-file section.
DWORD check_protect(DWORD protect) {
  // PAGE_READWRITE | SEC_COMMIT passes and means the same as PAGE_READWRITE alone, since the
  // creator keeps only the page part.
  DWORD page = protect & kPageBits;
  DWORD sec = protect & ~kPageBits;
  if (page & kExecutePages) {
    tw::detail::fixme("CreateFileMapping PAGE_EXECUTE");
    return ERROR_INVALID_PARAMETER;
  }
  if (page != PAGE_READONLY && page != PAGE_READWRITE && page != PAGE_WRITECOPY) return ERROR_INVALID_PARAMETER;
  if (sec != 0 && sec != SEC_COMMIT) {
    if (sec == SEC_RESERVE || sec == SEC_NOCACHE) tw::detail::fixme("CreateFileMapping SEC_RESERVE/SEC_NOCACHE");
    return ERROR_INVALID_PARAMETER;
  }
  return 0;
}

HANDLE add(std::shared_ptr<Section> section, DWORD access) {
  return tw::detail::add_handle(std::make_shared<SectionHandle>(std::move(section), access));
}

}  // namespace
}  // namespace tw::kernel

using tw::kernel::ObjectName;
using tw::kernel::ObjectType;
using tw::kernel::Section;

HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD size_high, DWORD size_low,
                          LPCSTR name) {
  if (file != INVALID_HANDLE_VALUE) {
    tw::detail::fixme("CreateFileMapping of a file");
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return nullptr;
  }
  // A high part of 1 and a low part of 0x10 give 0x100000010 bytes.
  std::uint64_t size = (static_cast<std::uint64_t>(size_high) << 32) | size_low;
  DWORD error = tw::kernel::check_protect(protect);
  if (!error && size == 0) error = ERROR_INVALID_PARAMETER;
  ObjectName parsed;
  if (!error) tw::kernel::parse_name(name, &parsed, &error);
  if (error) {
    SetLastError(error);
    return nullptr;
  }
  DWORD page = protect & tw::kernel::kPageBits;

  std::shared_ptr<Section> section;
  bool existed = false;
  if (parsed.unnamed()) {
    section = tw::kernel::make_private_section(size, page, &error);
  } else {
    // These values take effect only if the name is new; otherwise the existing object is opened
    // and existed is set.
    tw::kernel::NewObject fresh{ObjectType::kSection, size, page, parsed.text};
    tw::kernel::Opened opened = tw::kernel::open_named(
        parsed, ObjectType::kSection, &fresh,
        [&](std::unique_ptr<tw::kernel::ObjectFile> f, DWORD* err) {
          return tw::kernel::make_shared_section(std::move(f), size, page, err);
        });
    // The unchecked cast relies on open_named refusing a name held by another type of object. A
    // null state stays null and is handled below.
    section = std::static_pointer_cast<Section>(opened.state);
    existed = opened.existed;
    error = opened.error;
  }
  if (!section) {
    SetLastError(error);
    return nullptr;
  }
  HANDLE h = tw::kernel::add(std::move(section), SECTION_ALL_ACCESS);
  // Set last, because callers learn that the name was already in use only from the last error; the
  // handle is valid in both cases.
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

HANDLE OpenFileMappingA(DWORD access, BOOL, LPCSTR name) {
  ObjectName parsed;
  if (!tw::kernel::parse_name_to_open(name, &parsed)) return nullptr;
  tw::kernel::Opened opened = tw::kernel::open_named(
      parsed, ObjectType::kSection, nullptr, [](std::unique_ptr<tw::kernel::ObjectFile> f, DWORD* err) {
        // Called with the desktop's file only: an open never makes an object.
        return tw::kernel::make_shared_section(std::move(f), 0, 0, err);
      });
  if (!opened.state) {
    SetLastError(opened.error);
    return nullptr;
  }
  // The requested access is stored as given and first checked when a view is mapped.
  return tw::kernel::add(std::static_pointer_cast<Section>(opened.state), access);
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low, SIZE_T bytes) {
  auto h = tw::detail::find_handle_as<tw::kernel::SectionHandle>(mapping);
  const std::shared_ptr<Section>* section = h ? h->section() : nullptr;
  if (!section) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const Section& s = **section;
  if (access & FILE_MAP_EXECUTE) {
    tw::detail::fixme("MapViewOfFile FILE_MAP_EXECUTE");
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // FILE_MAP_COPY alone asks for a private copy; in FILE_MAP_ALL_ACCESS the
  // same bit is only the right to query.
  bool copy = access == FILE_MAP_COPY;
  bool write = !copy && (access & FILE_MAP_WRITE);
  bool read = copy || write || (access & FILE_MAP_READ);
  if (!read) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A private copy needs only read access, as its changes never reach the section. Shared writing
  // also requires PAGE_READWRITE, so read-only and write-copy sections still allow read and copy
  // views.
  DWORD needed = write ? SECTION_MAP_WRITE : SECTION_MAP_READ;
  bool allowed = (h->access() & needed) == needed && !(write && s.protect() != PAGE_READWRITE);

  std::uint64_t offset = (static_cast<std::uint64_t>(offset_high) << 32) | offset_low;
  if (offset % tw::kernel::kGranularity != 0) {
    SetLastError(ERROR_MAPPED_ALIGNMENT);
    return nullptr;
  }
  // Testing the offset first keeps the subtraction from wrapping. In a section of 100000 bytes,
  // offset 65536 allows up to 34464 bytes.
  if (!allowed || offset >= s.size() || bytes > s.size() - offset) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // A request for 0 bytes maps everything from the offset to the end.
  std::size_t length = bytes ? bytes : static_cast<std::size_t>(s.size() - offset);
  int prot = copy || write ? PROT_READ | PROT_WRITE : PROT_READ;
  // The section's bytes may start partway into its file, so the data offset is added. For object
  // files it is 65536, which keeps the sum a multiple of the view granularity.
  void* base = mmap(nullptr, length, prot, copy ? MAP_PRIVATE : MAP_SHARED, s.fd(),
                    s.data_offset() + static_cast<off_t>(offset));
  if (base == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  tw::kernel::add_view(base, length, *section);
  return base;
}

BOOL UnmapViewOfFile(LPCVOID address) {
  // Any address inside the view will do, not just its base.
  if (!address || !tw::kernel::remove_view(address)) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  return TRUE;
}
