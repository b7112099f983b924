// The favorites file's reader over any bytes. A file it accepts writes an
// image that reads again to the same image; whatever it refuses, nothing
// is read past the bytes given (they sit in a block of their exact size).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "favorites/FavoritesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size ? size : 1]);
  if (size) std::memcpy(exact.get(), data, size);
  CFavoriteFolder links, favorites;
  if (!ParseFavoritesImage(exact.get(), size, links, favorites)) return 0;
  std::string image;
  if (!WriteFavoritesImage(links, favorites, image)) std::abort();  // what was read can be written
  CFavoriteFolder links2, favorites2;
  if (!ParseFavoritesImage(image.data(), image.size(), links2, favorites2)) std::abort();
  std::string again;
  if (!WriteFavoritesImage(links2, favorites2, again) || again != image) std::abort();
  return 0;
}
