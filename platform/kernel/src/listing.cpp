/*
 * Lists the objects by reading the header of each file in the desktop's kernel folder, so it sees
 * those of other processes too. The folder lock is held for the whole scan, and a brief try for
 * each file's exclusive lock tells held objects from left-over ones.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/internal/driver.h"
#include "kernel/src/object_file.h"

namespace tw::kernel {

std::string describe_objects(DriverKey) {
  std::string folder = kernel_folder();
  if (folder.empty()) return {};
  FolderLock lock(folder);
  std::vector<std::string> lines;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return {};
  while (dirent* entry = readdir(dir)) {
    // Passes over ".", ".." and the folder's own ".lock".
    if (entry->d_name[0] == '.') continue;
    std::string path = folder + "/" + entry->d_name;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    FileHeader header{};
    std::string line;
    if (!read_header(fd, &header)) {
      // Without a valid header the object's name is unknown, so the encoded file name stands in.
      line = std::string("? ") + entry->d_name;
    } else {
      auto type = static_cast<ObjectType>(header.type);
      line = std::string(type_name(type)) + " " + std::string(header.name, header.name_length);
      if (type == ObjectType::kSection) line += " " + std::to_string(header.size);
    }
    // Under the folder lock an exclusive lock succeeds only on a file that
    // nobody holds; closing the descriptor drops it again.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) line += " (left over)";
    close(fd);
    lines.push_back(std::move(line));
  }
  closedir(dir);
  // readdir promises no order; sorting whole lines also groups them by type.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace tw::kernel
