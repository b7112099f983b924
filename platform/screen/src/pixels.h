#pragma once
// The surfaces' pixels on their way to the X server: the display's pixel
// format, a shared-memory segment when the server offers MIT-SHM, and the
// conversion a server of another depth needs.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw::screen {

// Memory for the windows' surfaces that the X server reads the pixels from:
// a shared-memory segment for each block, attached by the server, so that
// putting an image copies nothing. A block asked for off the display's
// thread, or that the server will not attach, is ordinary memory. One
// lives as long as the process, since surfaces may outlast the display.
class SharedSurfaces final : public std::pmr::memory_resource {
 public:
  static SharedSurfaces& instance();
  // From now on blocks asked for on this thread are shared with dpy; null:
  // the display closes (detach) or is gone (forget), and the segments are
  // let go of on the server's side as the display closes them.
  void open(Display* dpy);
  void close(bool display_gone);
  // The segment surface lies at the start of; null when it is ordinary memory.
  const XShmSegmentInfo* find(const void* surface);
  // Segments let go of on another thread, detached now on the display's.
  void tidy();

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::mutex mutex_;
  Display* dpy_ = nullptr;
  std::thread::id thread_;
  std::map<const void*, XShmSegmentInfo> segments_;
  std::vector<XShmSegmentInfo> to_detach_;
};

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
  bool shared() const { return shared_; }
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
  // Bytes of pixels copied or converted on their way out since the start:
  // none while the server reads the surfaces themselves.
  std::size_t copied() const { return copied_; }
  // Bytes of pixels the server read from the surfaces' own segments.
  std::size_t read_in_place() const { return in_place_; }
  // Before the display closes.
  void detach();
  // The display is gone: the segment is let go of without a word to it.
  void forget();

 private:
  std::uint32_t convert(std::uint32_t rgb) const;
  void fill(char* out, int bytes_per_line, const std::uint32_t* surface, int surface_width, int sx, int sy, int w,
            int h);
  bool attach(std::size_t bytes);
  void stop_sharing_surfaces(bool display_gone);

  Display* dpy_;
  Visual* visual_;
  int depth_ = 24;
  int bits_per_pixel_ = 32;
  bool usable_ = false;
  bool direct_ = false;
  bool shared_ = false;
  std::size_t copied_ = 0;
  std::size_t in_place_ = 0;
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
