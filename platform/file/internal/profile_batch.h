#pragma once
// A run of private-profile writes that belong together (the framework's
// saving of the bars' state: a dozen values into one file). While a batch
// lives on any thread, each private-profile file that is written is read
// once, changed in memory, and written once, whole, when the outermost
// batch ends, instead of being replaced at every call:
//
// - reads of a file the batch holds see its changed content, so the
//   private-profile functions answer exactly as they would have;
// - a write that could not be saved (the file cannot be read, its folder is
//   missing or not writable) is refused at the call, as outside a batch;
// - WritePrivateProfileString(NULL, NULL, NULL, file) writes the file now
//   (file NULL: every file held);
// - the file is saved through "<file>.tmp" as always, so the previous good
//   copy stays until the new one is complete; a process that ends inside a
//   batch saves what it holds (base/internal/process_end.h). A save that fails
//   when the batch ends (the disk became full) keeps the previous file; the
//   calls had already answered TRUE.
//
// Other processes see the file as it was until the batch ends. Batches
// nest; the framework opens them around its state saving.
#include <wintypes.h>

namespace tw::detail {

class ProfileWriteBatch {
 public:
  ProfileWriteBatch();
  ~ProfileWriteBatch();
  ProfileWriteBatch(const ProfileWriteBatch&) = delete;
  ProfileWriteBatch& operator=(const ProfileWriteBatch&) = delete;
};

// Writes every file the batch holds with changes; FALSE (with the error of
// the first failure) when one could not be written. Files stay held until
// the batch ends.
BOOL flush_held_profiles();

}  // namespace tw::detail
