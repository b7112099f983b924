/*
 * Turns a ClipSpec into the bytes of an AVI file. The small helpers encode numbers in
 * little-endian order and wrap data in sized chunks and lists, and BuildClip nests the headers and
 * frames with them. Nothing checks the spec, so a test can describe a clip that a reader must
 * refuse.
 */
#pragma once
// Builds AVI clips as bytes for the animation tests: one video stream, the
// frames as stored (bottom row first), an optional palette of 0x00RRGGBB.
#include <cstdint>
#include <string>
#include <vector>

namespace tw::testing {

struct ClipSpec {
  int width = 4;
  int height = 2;
  int bpp = 8;
  std::uint32_t compression = 0;
  std::uint32_t usec = 100000;
  std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  std::vector<std::string> frames;
};

inline std::string Le32(std::uint32_t v) {
  return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
inline std::string Le16(std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
// The size field gives the length without padding, and odd data gets one zero byte more: 3 bytes
// of data give a size of 3 and 12 bytes in all.
inline std::string Chunk(const std::string& tag, const std::string& data) {
  return tag + Le32(static_cast<std::uint32_t>(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}
inline std::string List(const std::string& kind, const std::string& body) { return Chunk("LIST", kind + body); }

inline std::string BuildClip(const ClipSpec& c) {
  std::string avih = Le32(c.usec);
  for (int i = 0; i < 3; ++i) avih += Le32(0);
  // The frame count is followed by zero initial frames and one stream.
  avih += Le32(static_cast<std::uint32_t>(c.frames.size())) + Le32(0) + Le32(1) + Le32(0);
  avih += Le32(static_cast<std::uint32_t>(c.width)) + Le32(static_cast<std::uint32_t>(c.height));
  avih += std::string(16, '\0');
  // The stream's rate is fixed at 10 over 1, the same speed as the default usec of 100000. A
  // different usec shows in avih alone.
  std::string strh = "vidsDIB " + Le32(0) + Le16(0) + Le16(0) + Le32(0) + Le32(1) + Le32(10) + Le32(0) +
                     Le32(static_cast<std::uint32_t>(c.frames.size())) + Le32(0) + Le32(0xFFFFFFFF) + Le32(0) +
                     std::string(8, '\0');
  std::string strf = Le32(40) + Le32(static_cast<std::uint32_t>(c.width)) + Le32(static_cast<std::uint32_t>(c.height)) +
                     Le16(1) + Le16(static_cast<std::uint16_t>(c.bpp)) + Le32(c.compression) + Le32(0) + Le32(0) +
                     Le32(0) + Le32(c.bpp == 8 ? static_cast<std::uint32_t>(c.palette.size()) : 0) + Le32(0);
  // The colour table follows the 40-byte header and is written for 8-bit clips alone, matching the
  // colour count above, which is 0 for other depths.
  if (c.bpp == 8)
    for (std::uint32_t rgb : c.palette) strf += Le32(rgb);  // 0x00RRGGBB is B, G, R, 0 in memory
  std::string movi;
  for (const std::string& f : c.frames) movi += Chunk("00db", f);
  const std::string body = "AVI " + List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf))) +
                           List("movi", movi);
  // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
  return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

// An 8-bit 4 x 2 clip of n frames; frame k is filled with palette index k % 4.
inline std::string Frames(int n, std::uint32_t usec = 100000) {
  ClipSpec c;
  c.usec = usec;
  // Eight bytes fill the default picture exactly, since rows of 4 need no padding. Frame 5 gets
  // index 1.
  for (int k = 0; k < n; ++k) c.frames.push_back(std::string(8, char(k % 4)));
  return BuildClip(c);
}

}  // namespace tw::testing
