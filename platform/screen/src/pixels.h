#pragma once
// The surfaces' pixels on their way to the X server: the display's pixel
// format, a shared-memory segment when the server offers MIT-SHM, and the
// conversion a server of another depth needs.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::screen {

class Pixels {
 public:
  // Looks at the default visual of the screen and, when the server offers
  // it and can reach this process's memory, sets up MIT-SHM.
  Pixels(Display* dpy, int screen, bool try_shared);
  ~Pixels();
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  // False when the visual cannot show the surfaces (not TrueColor, or a
  // pixel size other than 16 or 32 bits); why() says what it is.
  bool usable() const { return usable_; }
  const std::string& why() const { return why_; }
  // The server reads the pixels from shared memory.
  bool shared() const { return shm_addr_ != nullptr; }
  // The server takes the surfaces' 0x00RRGGBB words as they are.
  bool direct() const { return direct_; }
  int depth() const { return depth_; }

  // Sends the w x h pixels at (sx, sy) of a top-down 32-bit surface of the
  // given width (its row length) to (dx, dy) of the drawable.
  void put(Drawable to, GC gc, std::uint32_t* surface, int surface_width, int surface_height, int sx, int sy,
           int dx, int dy, int w, int h);
  // The server has taken every image sent so far (the caller made a round
  // trip): the segment may be written from its start again.
  void synced() { shm_used_ = 0; }
  // Before the display closes.
  void detach();
  // The display is gone: the segment is let go of without a word to it.
  void forget();

 private:
  std::uint32_t convert(std::uint32_t rgb) const;
  void fill(char* out, int bytes_per_line, const std::uint32_t* surface, int surface_width, int sx, int sy, int w,
            int h) const;
  bool attach(std::size_t bytes);

  Display* dpy_;
  Visual* visual_;
  int depth_ = 24;
  int bits_per_pixel_ = 32;
  bool usable_ = false;
  bool direct_ = false;
  std::string why_;
  // Where each of the 8-bit channels goes in a pixel of the server's.
  struct Channel {
    int low = 0;   // the lowest bit of the channel's mask
    int bits = 8;  // how many bits the mask has
  } red_, green_, blue_;
  XShmSegmentInfo shm_{};
  char* shm_addr_ = nullptr;
  std::size_t shm_size_ = 0;
  std::size_t shm_used_ = 0;  // bytes the server may still read
  std::vector<char> converted_;  // without shared memory, at another depth
};

}  // namespace tw::screen
