// The AVI reader of the animation control: the RIFF chunks of the header
// list, the first video stream's format and its frames in the 'movi' list.
// Every read is checked against the end of the chunk that holds it.
#include <cstring>
#include <optional>
#include <string_view>

#include "user/internal/control_animate.h"

namespace tw::user {
namespace {

// Bounds one frame and also the sum of all frames, since each is stored in full. At 640x480
// (307200 pixels) 13 frames fit and a 14th is refused.
constexpr std::size_t kMaxPixels = std::size_t{1} << 22;
constexpr int kMaxDepth = 4;
constexpr std::uint32_t kRle8 = 1;

// A bounded view of bytes.
struct Bytes {
  const std::uint8_t* p = nullptr;
  std::size_t n = 0;

  std::optional<std::uint32_t> u32(std::size_t at) const {
    // `at` is compared first so that n - at can't wrap below zero.
    if (at > n || n - at < 4) return std::nullopt;
    return std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8 | std::uint32_t(p[at + 2]) << 16 |
           std::uint32_t(p[at + 3]) << 24;
  }
  std::optional<std::uint16_t> u16(std::size_t at) const {
    if (at > n || n - at < 2) return std::nullopt;
    return static_cast<std::uint16_t>(p[at] | p[at + 1] << 8);
  }
  bool tag(std::size_t at, std::string_view t) const {
    return at <= n && n - at >= 4 && std::memcmp(p + at, t.data(), 4) == 0;
  }
  // Does no check of its own: the caller must have shown that at + len lies within n.
  Bytes sub(std::size_t at, std::size_t len) const { return Bytes{p + at, len}; }
};

struct Format {
  int width = 0;
  int height = 0;  // positive
  bool bottom_up = true;
  int bpp = 0;
  std::uint32_t compression = 0;
  std::uint32_t palette[256] = {};
};

// Parser state carried through the nested lists. Within a stream list, the header sets `in_video`,
// the format chunk then fills `format`, and the end of the list sets `have_video`, after which
// later streams are ignored. Frames need `format`, so the stream list must come before the frame
// data.
struct Reader {
  AviClip& clip;
  std::optional<Format> format;
  bool in_video = false;  // the stream list being read is the first video one
  bool have_video = false;
  std::uint32_t scale = 0, rate = 0;
  std::size_t pixels = 0;
  bool failed = false;

  bool fail() {
    failed = true;
    return false;
  }

  bool read_format(Bytes b) {
    const auto size = b.u32(0);
    const auto w = b.u32(4), h = b.u32(8);
    const auto planes = b.u16(12), bpp = b.u16(14);
    const auto compression = b.u32(16), used = b.u32(32);
    if (!size || !w || !h || !planes || !bpp || !compression || !used || *size < 40 || *size > b.n) return fail();
    Format f;
    const auto sw = static_cast<std::int32_t>(*w), sh = static_cast<std::int32_t>(*h);
    // The limits also keep the negation of `sh` and the later size products from overflowing.
    if (sw <= 0 || sw > 4096 || sh == 0 || sh < -4096 || sh > 4096) return fail();
    f.width = sw;
    f.height = sh < 0 ? -sh : sh;
    f.bottom_up = sh > 0;
    f.bpp = *bpp;
    f.compression = *compression;
    const bool rgb = f.compression == 0 && (f.bpp == 8 || f.bpp == 24 || f.bpp == 32);
    // RLE is taken only bottom-up, because read_rle places its rows from the bottom.
    const bool rle = f.compression == kRle8 && f.bpp == 8 && f.bottom_up;
    if (!rgb && !rle) return fail();
    if (f.bpp == 8) {
      // A count of 0 stands for the full 256. Entries beyond a shorter palette stay 0, so pixels
      // using them come out black.
      const std::uint32_t colours = *used ? *used : 256;
      if (colours > 256 || b.n - *size < colours * 4) return fail();
      for (std::uint32_t i = 0; i < colours; ++i) {
        const std::uint8_t* q = b.p + *size + i * 4;
        f.palette[i] = std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
      }
    }
    if (static_cast<std::size_t>(f.width) * f.height > kMaxPixels) return fail();
    format = f;
    clip.width = f.width;
    clip.height = f.height;
    return true;
  }

  // A frame starts as a copy of the one before, so pixels that RLE data skips keep their colour;
  // the first starts black.
  std::vector<std::uint32_t> blank() const {
    return clip.frames.empty() ? std::vector<std::uint32_t>(std::size_t(format->width) * format->height)
                               : clip.frames.back();
  }

  bool read_rgb(Bytes b, std::vector<std::uint32_t>& px) const {
    const Format& f = *format;
    // Rows are padded to whole 4-byte units: 5 pixels at 24 bits take 15 bytes and a stride of 16.
    const std::size_t stride = (std::size_t(f.width) * f.bpp + 31) / 32 * 4;
    if (b.n < stride * f.height) return false;
    for (int y = 0; y < f.height; ++y) {
      const std::uint8_t* row = b.p + stride * (f.bottom_up ? f.height - 1 - y : y);
      std::uint32_t* out = px.data() + std::size_t(y) * f.width;
      for (int x = 0; x < f.width; ++x) {
        if (f.bpp == 8) {
          out[x] = f.palette[row[x]];
        } else {
          const std::uint8_t* q = row + x * (f.bpp / 8);
          out[x] = std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
        }
      }
    }
    return true;
  }

  // RLE8 draws over the frame before; rows count from the bottom.
  bool read_rle(Bytes b, std::vector<std::uint32_t>& px) const {
    const Format& f = *format;
    int x = 0, y = 0;  // y from the bottom
    auto put = [&](std::uint8_t index) {
      // Pixels outside the frame are dropped but still advance x, so an overlong run is clipped
      // and doesn't spill into the next row.
      if (x < f.width && y < f.height) px[std::size_t(f.height - 1 - y) * f.width + x] = f.palette[index];
      ++x;
    };
    std::size_t i = 0;
    while (i + 1 < b.n) {
      const std::uint8_t count = b.p[i], value = b.p[i + 1];
      i += 2;
      if (count) {
        for (int k = 0; k < count; ++k) put(value);
      } else if (value == 0) {
        x = 0;
        ++y;
      } else if (value == 1) {
        return true;
      } else if (value == 2) {
        if (i + 1 >= b.n) return false;
        x += b.p[i];
        y += b.p[i + 1];
        i += 2;
      } else {
        if (b.n - i < value) return false;
        for (int k = 0; k < value; ++k) put(b.p[i + k]);
        // Literal runs are padded to an even length: 3 indices take up 4 bytes, and 4 take up 4.
        i += (value + 1u) & ~1u;
      }
      // y may equal the height, as an end-of-line code after the top row leaves it there.
      if (y > f.height) return false;
    }
    // Data that ends without the end-of-bitmap code is accepted.
    return true;
  }

  bool read_frame(Bytes b) {
    if (!format) return fail();
    const std::size_t frame = std::size_t(format->width) * format->height;
    // Tested before the copy is made, so a refused frame costs no memory. An empty chunk passes
    // too and repeats the previous frame.
    if (pixels + frame > kMaxPixels) return fail();
    std::vector<std::uint32_t> px = blank();
    if (b.n > 0) {
      const bool ok = format->compression == kRle8 ? read_rle(b, px) : read_rgb(b, px);
      if (!ok) return fail();
    }
    pixels += frame;
    clip.frames.push_back(std::move(px));
    return true;
  }

  bool read_stream_header(Bytes b) {
    if (have_video) return true;
    in_video = b.tag(0, "vids");
    if (in_video) {
      scale = b.u32(20).value_or(0);
      rate = b.u32(24).value_or(0);
    }
    return true;
  }

  // Walks the chunks of a list body.
  bool walk(Bytes b, std::string_view list, int depth) {
    if (depth > kMaxDepth) return fail();
    std::size_t at = 0;
    while (at + 8 <= b.n) {
      const auto size = b.u32(at + 4);
      // The loop condition guarantees the 8 header bytes, so the subtraction can't wrap, and the
      // chunk must fit in its parent.
      if (!size || *size > b.n - at - 8) return fail();
      const Bytes body = b.sub(at + 8, *size);
      if (b.tag(at, "LIST")) {
        if (body.n < 4) return fail();
        const std::string_view kind(reinterpret_cast<const char*>(body.p), 4);
        if (kind == "strl") in_video = false;
        // The list's kind goes down with the call, so a chunk counts only in its proper list; the
        // 4 bytes naming the kind are skipped.
        if (!walk(body.sub(4, body.n - 4), kind, depth + 1)) return false;
        if (kind == "strl" && in_video && format) have_video = true;
      } else if (b.tag(at, "avih") && list == "hdrl") {
        clip.usec_per_frame = body.u32(0).value_or(0);
      } else if (b.tag(at, "strh") && list == "strl") {
        read_stream_header(body);
      } else if (b.tag(at, "strf") && list == "strl" && in_video && !have_video) {
        if (!read_format(body)) return false;
      } else if ((list == "movi" || list == "rec ") && (b.tag(at, "00db") || b.tag(at, "00dc"))) {
        if (!read_frame(body)) return false;
      }
      // An odd-sized chunk is followed by a pad byte: size 5 advances by 8 + 5 + 1 = 14.
      at += 8 + *size + (*size & 1);
    }
    return true;
  }
};

}  // namespace

// The RIFF size counts from byte 8 and so includes the "AVI " tag, which is why the body starts at
// 12 with 4 bytes fewer. On failure `out` is left empty, never half filled.
bool read_avi(const std::uint8_t* data, std::size_t size, AviClip& out) {
  out = AviClip{};
  const Bytes file{data, data ? size : 0};
  const auto riff = file.u32(4);
  if (!file.tag(0, "RIFF") || !file.tag(8, "AVI ") || !riff || *riff < 4 || *riff > file.n - 8) return false;
  Reader r{out};
  const bool ok = r.walk(file.sub(12, *riff - 4), "AVI ", 0) && !r.failed && r.format && !out.frames.empty();
  if (!ok) {
    out = AviClip{};
    return false;
  }
  // Falls back on the stream's own timing: scale 1 and rate 15 give 66666 microseconds. The
  // product is taken in 64 bits to avoid overflow.
  if (out.usec_per_frame == 0 && r.scale && r.rate)
    out.usec_per_frame = static_cast<std::uint32_t>(std::uint64_t(r.scale) * 1000000 / r.rate);
  return true;
}

}  // namespace tw::user
