#pragma once
// The favorites file as the stand-in editing tool reads and writes it: its
// own small codec of the file's layout (magic "QKM-FORMAT" 0x1A, a 16-bit
// version, the links tree, then the favorites tree; little-endian counts,
// strings as a 32-bit length and bytes). It reads versions up to 101 and
// writes 101.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace markwright {

struct Node {
  bool folder = false;
  std::string name, comment;
  std::int32_t reserved[3] = {0, 0, 0};
  std::uint32_t individual = 0;
  std::int32_t security[9] = {};
  std::uint32_t flags = 0;
  std::uint32_t icon = 0;  // folders
  std::string url;         // bookmarks
  std::int32_t visits = 0;
  std::vector<std::unique_ptr<Node>> children;
};

struct Favorites {
  Node links, favorites;
};

// Empty roots as a new file has them.
Favorites empty_favorites();
// nullopt for bytes that are not a whole file (cut, a bad magic, a newer
// version, a count past the end, nesting deeper than 256).
std::optional<Favorites> read_favorites(const std::string& bytes);
std::string write_favorites(const Favorites& f);

}  // namespace markwright
