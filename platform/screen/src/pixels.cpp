// The surfaces' pixels on their way to the X server.
#include "screen/src/pixels.h"

#include "gdi/internal/window_dc.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace tw::screen {
namespace {

// A protocol error while a request is tried: noted, not reported.
bool g_trapped = false;
int trap(Display*, XErrorEvent*) {
  g_trapped = true;
  return 0;
}

constexpr std::size_t kAlign = 64;

std::size_t aligned(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

// This machine's order of the bytes of a word.
int native_order() {
  const std::uint32_t probe = 1;
  return *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
}

// A segment of bytes attached by this process and by the server, marked for
// removal once both hold it, so that it goes with them whatever way the
// process ends. False, with nothing left behind, when the server refuses it
// (one on another machine, or one that may not read this user's segments).
bool share(Display* dpy, std::size_t bytes, XShmSegmentInfo& seg) {
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* addr = shmat(id, nullptr, 0);
  if (addr == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  seg = XShmSegmentInfo{};
  seg.shmid = id;
  seg.shmaddr = static_cast<char*>(addr);
  seg.readOnly = True;
  XSync(dpy, False);
  g_trapped = false;
  auto* before = XSetErrorHandler(trap);
  const bool attached = XShmAttach(dpy, &seg) && (XSync(dpy, False), !g_trapped);
  XSetErrorHandler(before);
  shmctl(id, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(addr);
    seg = XShmSegmentInfo{};
    return false;
  }
  return true;
}

}  // namespace

SharedSurfaces& SharedSurfaces::instance() {
  // Never destroyed: surfaces freed as the process ends still find it.
  static auto* s = new SharedSurfaces;
  return *s;
}

void SharedSurfaces::open(Display* dpy) {
  std::lock_guard lock(mutex_);
  dpy_ = dpy;
  thread_ = std::this_thread::get_id();
}

void SharedSurfaces::close(bool display_gone) {
  std::lock_guard lock(mutex_);
  if (dpy_ && !display_gone) {
    for (auto& [addr, seg] : segments_)
      if (seg.shmseg) XShmDetach(dpy_, &seg);
    for (XShmSegmentInfo& seg : to_detach_) XShmDetach(dpy_, &seg);
  }
  // The blocks stay the surfaces' memory; no server holds them any more.
  for (auto& [addr, seg] : segments_) seg.shmseg = 0;
  to_detach_.clear();
  dpy_ = nullptr;
}

const XShmSegmentInfo* SharedSurfaces::find(const void* surface) {
  std::lock_guard lock(mutex_);
  auto it = segments_.find(surface);
  return it == segments_.end() || !it->second.shmseg ? nullptr : &it->second;
}

void SharedSurfaces::tidy() {
  std::lock_guard lock(mutex_);
  if (!dpy_ || std::this_thread::get_id() != thread_) return;
  for (XShmSegmentInfo& seg : to_detach_) XShmDetach(dpy_, &seg);
  to_detach_.clear();
}

void* SharedSurfaces::do_allocate(std::size_t bytes, std::size_t alignment) {
  {
    std::lock_guard lock(mutex_);
    // Xlib is the display thread's alone.
    if (dpy_ && bytes > 0 && alignment <= 4096 && std::this_thread::get_id() == thread_) {
      XShmSegmentInfo seg{};
      if (share(dpy_, bytes, seg)) {
        segments_[seg.shmaddr] = seg;
        return seg.shmaddr;
      }
    }
  }
  return std::pmr::new_delete_resource()->allocate(bytes, alignment);
}

void SharedSurfaces::do_deallocate(void* p, std::size_t bytes, std::size_t alignment) {
  {
    std::lock_guard lock(mutex_);
    auto it = segments_.find(p);
    if (it != segments_.end()) {
      XShmSegmentInfo seg = it->second;
      segments_.erase(it);
      // The server keeps its own attachment until it is told: a put still
      // queued reads what it was given.
      shmdt(seg.shmaddr);
      if (dpy_ && seg.shmseg) {
        if (std::this_thread::get_id() == thread_) XShmDetach(dpy_, &seg);
        else to_detach_.push_back(seg);
      }
      return;
    }
  }
  std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
}

Pixels::Pixels(Display* dpy, int screen, bool try_shared) : dpy_(dpy), visual_(DefaultVisual(dpy, screen)) {
  depth_ = DefaultDepth(dpy, screen);
  int n = 0;
  if (XPixmapFormatValues* f = XListPixmapFormats(dpy, &n)) {
    for (int i = 0; i < n; ++i)
      if (f[i].depth == depth_) bits_per_pixel_ = f[i].bits_per_pixel;
    XFree(f);
  }
  if (visual_->c_class != TrueColor || (bits_per_pixel_ != 16 && bits_per_pixel_ != 32) || !visual_->red_mask ||
      !visual_->green_mask || !visual_->blue_mask) {
    why_ = "a visual of depth " + std::to_string(depth_) + " without true colour in 16 or 32 bits a pixel";
    return;
  }
  auto channel = [](unsigned long mask) {
    Channel c;
    c.low = std::countr_zero(mask);
    c.bits = std::popcount(mask);
    return c;
  };
  red_ = channel(visual_->red_mask);
  green_ = channel(visual_->green_mask);
  blue_ = channel(visual_->blue_mask);
  usable_ = true;
  direct_ = bits_per_pixel_ == 32 && visual_->red_mask == 0xFF0000 && visual_->green_mask == 0xFF00 &&
            visual_->blue_mask == 0xFF;
  int opcode = 0, event = 0, error = 0;
  // One screen's worth of pixels: a part sent is never larger, since only
  // what lies on the screen goes out.
  const std::size_t bytes = aligned(static_cast<std::size_t>(DisplayWidth(dpy, screen)) * 4) *
                            static_cast<std::size_t>(DisplayHeight(dpy, screen));
  if (!try_shared || !XQueryExtension(dpy, "MIT-SHM", &opcode, &event, &error) || !XShmQueryExtension(dpy)) return;
  if (!direct_) {
    // The server's pixels are not the surfaces' words: they are converted
    // into one segment and read from there.
    shared_ = attach(bytes);
    return;
  }
  // The server reads the surfaces' own memory, once it shows it can attach
  // this process's segments at all.
  XShmSegmentInfo probe{};
  if (!share(dpy, 4096, probe)) return;
  XShmDetach(dpy, &probe);
  shmdt(probe.shmaddr);
  shared_ = true;
  SharedSurfaces::instance().open(dpy);
  tw::gdi::set_surface_memory(&SharedSurfaces::instance());
}

Pixels::~Pixels() { detach(); }

bool Pixels::attach(std::size_t bytes) {
  if (!share(dpy_, bytes, shm_)) return false;
  shm_addr_ = shm_.shmaddr;
  shm_size_ = bytes;
  return true;
}

void Pixels::stop_sharing_surfaces(bool display_gone) {
  if (!shared_ || !direct_) return;
  tw::gdi::set_surface_memory(nullptr);
  SharedSurfaces::instance().close(display_gone);
  shared_ = false;
}

void Pixels::detach() {
  stop_sharing_surfaces(false);
  if (!shm_addr_) return;
  XShmDetach(dpy_, &shm_);
  XSync(dpy_, False);
  shmdt(shm_addr_);
  shm_addr_ = nullptr;
  shm_ = XShmSegmentInfo{};
}

void Pixels::forget() {
  stop_sharing_surfaces(true);
  if (!shm_addr_) return;
  shmdt(shm_addr_);
  shm_addr_ = nullptr;
  shm_ = XShmSegmentInfo{};
}

std::uint32_t Pixels::convert(std::uint32_t rgb) const {
  auto place = [](std::uint32_t v, const Channel& c) -> std::uint32_t {
    const std::uint32_t scaled = c.bits >= 8 ? v << (c.bits - 8) : v >> (8 - c.bits);
    return scaled << c.low;
  };
  return place((rgb >> 16) & 0xFF, red_) | place((rgb >> 8) & 0xFF, green_) | place(rgb & 0xFF, blue_);
}

void Pixels::fill(char* out, int bytes_per_line, const std::uint32_t* surface, int surface_width, int sx, int sy,
                  int w, int h) {
  copied_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = surface + static_cast<std::size_t>(sy + y) * surface_width + sx;
    char* row = out + static_cast<std::size_t>(y) * bytes_per_line;
    if (direct_) {
      std::memcpy(row, from, static_cast<std::size_t>(w) * 4);
    } else if (bits_per_pixel_ == 32) {
      auto* to = reinterpret_cast<std::uint32_t*>(row);
      for (int x = 0; x < w; ++x) to[x] = convert(from[x]);
    } else {
      auto* to = reinterpret_cast<std::uint16_t*>(row);
      for (int x = 0; x < w; ++x) to[x] = static_cast<std::uint16_t>(convert(from[x]));
    }
  }
}

void Pixels::put(Drawable to, GC gc, std::uint32_t* surface, int surface_width, int surface_height, int sx, int sy,
                 int dx, int dy, int w, int h) {
  if (!usable_ || w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > surface_width || sy + h > surface_height) return;
  SharedSurfaces::instance().tidy();
  if (direct_) {
    // The server reads the part straight from the surface's segment.
    if (const XShmSegmentInfo* seg = SharedSurfaces::instance().find(surface)) {
      XImage* img = XShmCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap,
                                    reinterpret_cast<char*>(surface), const_cast<XShmSegmentInfo*>(seg),
                                    static_cast<unsigned>(surface_width), static_cast<unsigned>(surface_height));
      if (img) {
        XShmPutImage(dpy_, to, gc, img, sx, sy, dx, dy, static_cast<unsigned>(w), static_cast<unsigned>(h), False);
        in_place_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        img->data = nullptr;
        XDestroyImage(img);
        return;
      }
    }
  }
  const int line = ((w * bits_per_pixel_ + 31) / 32) * 4;
  const std::size_t need = aligned(static_cast<std::size_t>(line) * static_cast<std::size_t>(h));
  if (shm_addr_ && !direct_ && need <= shm_size_) {
    // The server may still be reading what was put before: once the
    // segment is used up, a round trip lets it finish.
    if (shm_used_ + need > shm_size_) {
      XSync(dpy_, False);
      shm_used_ = 0;
    }
    char* at = shm_addr_ + shm_used_;
    XImage* img = XShmCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, at, &shm_,
                                  static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (img) {
      fill(at, img->bytes_per_line, surface, surface_width, sx, sy, w, h);
      XShmPutImage(dpy_, to, gc, img, 0, 0, dx, dy, static_cast<unsigned>(w), static_cast<unsigned>(h), False);
      shm_used_ += aligned(static_cast<std::size_t>(img->bytes_per_line) * static_cast<std::size_t>(h));
      img->data = nullptr;
      XDestroyImage(img);
      return;
    }
  }
  char* data = nullptr;
  int width = w, height = h, from_x = 0, from_y = 0, bytes_per_line = line;
  if (direct_) {
    // The image lies over the surface's own memory: no copy.
    data = reinterpret_cast<char*>(surface);
    width = surface_width;
    height = surface_height;
    from_x = sx;
    from_y = sy;
    bytes_per_line = surface_width * 4;
  } else {
    converted_.resize(static_cast<std::size_t>(line) * static_cast<std::size_t>(h));
    fill(converted_.data(), line, surface, surface_width, sx, sy, w, h);
    data = converted_.data();
  }
  XImage* img = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, data,
                             static_cast<unsigned>(width), static_cast<unsigned>(height), 32, bytes_per_line);
  if (!img) return;
  // The words are in this machine's order; Xlib swaps them for a server of
  // the other order.
  img->byte_order = native_order();
  XPutImage(dpy_, to, gc, img, from_x, from_y, dx, dy, static_cast<unsigned>(w), static_cast<unsigned>(h));
  img->data = nullptr;
  XDestroyImage(img);
}

}  // namespace tw::screen
