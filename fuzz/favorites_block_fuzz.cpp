// The clipboard block of a favorite over any bytes, as another process may
// leave it: read only within the block (its exact size here), and a node it
// gives encodes to a block that gives the same again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "favorites/FavoritesClipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size ? size : 1]);
  if (size) std::memcpy(exact.get(), data, size);
  std::unique_ptr<CFavoriteNode> node = DecodeFavoriteBlock(exact.get(), size);
  if (!node) return 0;
  std::string block;
  if (!EncodeFavoriteBlock(*node, block)) std::abort();
  std::unique_ptr<CFavoriteNode> again = DecodeFavoriteBlock(block.data(), block.size());
  std::string block2;
  if (!again || !EncodeFavoriteBlock(*again, block2) || block2 != block) std::abort();
  return 0;
}
