// The animation control: clips opened from files, frames advancing on the
// clock, repeats and ranges, start and stop notices, damaged clips refused,
// and the frames the AVI reader decodes.
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "animate_clip.h"
#include "platform/testing/animate.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

constexpr int kAnimateId = 108;

class AnimateTest : public UserTest {
 protected:
  // Static because FrameProc is a plain callback with no fixture to reach. The list therefore
  // outlives each test, and SetUp has to clear it.
  static inline std::vector<WORD> notices;  // ACN_ codes the frame got

  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The control reports to its parent through WM_COMMAND, with its id in the low word and the
    // notice in the high word.
    if (msg == WM_COMMAND && LOWORD(wp) == kAnimateId) notices.push_back(HIWORD(wp));
    return DefWindowProcA(hwnd, msg, wp, lp);
  }

  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("AnimateFrame", FrameProc));
    notices.clear();
    frame = Top("Frame", RECT{0, 0, 300, 200}, WS_POPUP | WS_VISIBLE, "AnimateFrame");
  }

  // A child window carries its id in the menu parameter, and FrameProc filters on that id. With
  // ACS_CENTER the control keeps its 30 x 30 size whatever the clip measures.
  HWND Make(DWORD style = ACS_CENTER) {
    return CreateWindowExA(0, ANIMATE_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 30, 30, frame,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnimateId)), nullptr, nullptr);
  }

  // Writes the clip to a file and opens it.
  BOOL Open(HWND anim, const std::string& bytes) {
    // Every call writes over the same file, so one test can open several clips in turn.
    folder.write("clip.avi", bytes);
    return Animate_Open(anim, folder.win("clip.avi").c_str());
  }

  TempFolder folder;
  HWND frame = nullptr;
};

TEST_F(AnimateTest, FramesAdvanceOnTheClock) {
  HWND anim = Make();
  ASSERT_TRUE(Open(anim, Frames(8)));
  // Opening a clip shows frame 0 without playing it, and sends no notice.
  EXPECT_EQ(0, AnimateFrame(anim));
  EXPECT_EQ(std::vector<WORD>{}, notices);
  // A last frame of -1 stands for the end of the clip, here frame 7.
  ASSERT_TRUE(Animate_Play(anim, 0, static_cast<UINT>(-1), 1));
  struct Step {
    std::uint32_t advance;
    int frame;
    bool playing;
    std::vector<WORD> notices;
  };
  // At 100 ms a frame the steps land at 0, 100, 350, 400, 750, 850 and 1350 ms. The 50 ms left
  // over at 350 count towards frame 4 at 400. Frame 7 starts at 700 and keeps its full 100 ms, so
  // the stop comes at 800 and shows in the step that ends at 850.
  const Step kSteps[] = {
      {0, 0, true, {ACN_START}},
      {100, 1, true, {ACN_START}},
      {250, 3, true, {ACN_START}},
      {50, 4, true, {ACN_START}},
      {350, 7, true, {ACN_START}},
      {100, 7, false, {ACN_START, ACN_STOP}},
      {500, 7, false, {ACN_START, ACN_STOP}},
  };
  std::uint32_t at = 0;
  for (const Step& s : kSteps) {
    at += s.advance;
    SCOPED_TRACE(at);
    clock.advance(s.advance);
    EXPECT_EQ(s.frame, AnimateFrame(anim));
    EXPECT_EQ(s.playing, Animate_IsPlaying(anim) != FALSE);
    EXPECT_EQ(s.notices, notices);
  }
}

TEST_F(AnimateTest, RepeatsAndRanges) {
  struct Case {
    const char* name;
    int repeat;
    UINT from, to;
    std::uint32_t after;
    int frame;
    bool playing;
    std::vector<WORD> notices;
  };
  // Frames 2 to 4 are shown at 0, 100 and 200 ms, and 300 is back at 2. Playing 0 to 1 twice gives
  // 0, 1, 0, 1, so 300 ms is still within the last frame and 400 ends it. When first and last
  // frame are equal the control just shows that frame, with neither a start nor a stop notice.
  const Case kCases[] = {
      {"without end, 2 to 4, starts over", -1, 2, 4, 300, 2, true, {ACN_START}},
      {"twice, 0 to 1", 2, 0, 1, 300, 1, true, {ACN_START}},
      {"twice, 0 to 1, then done", 2, 0, 1, 400, 1, false, {ACN_START, ACN_STOP}},
      {"one frame only shows it", 1, 5, 5, 300, 5, false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The rows share one notice list, so each begins with an empty one.
    notices.clear();
    HWND anim = Make();
    ASSERT_TRUE(Open(anim, Frames(8)));
    ASSERT_TRUE(Animate_Play(anim, c.from, c.to, static_cast<UINT>(c.repeat)));
    clock.advance(c.after);
    EXPECT_EQ(c.frame, AnimateFrame(anim));
    EXPECT_EQ(c.playing, Animate_IsPlaying(anim) != FALSE);
    EXPECT_EQ(c.notices, notices);
    DestroyWindow(anim);
  }
}

TEST_F(AnimateTest, PlayRefusesWhatTheClipHasNot) {
  HWND anim = Make();
  EXPECT_FALSE(Animate_Play(anim, 0, static_cast<UINT>(-1), 1));  // no clip yet
  ASSERT_TRUE(Open(anim, Frames(8)));
  // A first frame behind the last one is refused, and so is frame 9 of a clip that ends at 7.
  EXPECT_FALSE(Animate_Play(anim, 3, 2, 1));
  EXPECT_FALSE(Animate_Play(anim, 9, static_cast<UINT>(-1), 1));
  EXPECT_TRUE(Animate_Play(anim, 6, 20, 1));  // a last frame past the end means the end
  clock.advance(100);
  EXPECT_EQ(7, AnimateFrame(anim));
}

TEST_F(AnimateTest, StoppingTellsTheParentOnce) {
  HWND anim = Make();
  ASSERT_TRUE(Open(anim, Frames(8)));
  ASSERT_TRUE(Animate_Play(anim, 0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
  clock.advance(300);
  EXPECT_TRUE(Animate_Stop(anim));
  // Stopping a clip that stands still succeeds again, but the notices below must hold a single
  // ACN_STOP. The frame stays at 3, where 300 ms had brought it.
  EXPECT_TRUE(Animate_Stop(anim));
  clock.advance(300);
  EXPECT_EQ(3, AnimateFrame(anim));
  EXPECT_EQ((std::vector<WORD>{ACN_START, ACN_STOP}), notices);
  // Closing while playing stops too.
  ASSERT_TRUE(Animate_Play(anim, 0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
  EXPECT_TRUE(Animate_Close(anim));
  // The value -1 means that no clip is open.
  EXPECT_EQ(-1, AnimateFrame(anim));
  EXPECT_EQ((std::vector<WORD>{ACN_START, ACN_STOP, ACN_START, ACN_STOP}), notices);
}

TEST_F(AnimateTest, SizeAndAutoplayFollowTheStyle) {
  // Without ACS_CENTER the control shrinks to the size of the clip, 4 x 2 here.
  HWND sized = Make(0);
  ASSERT_TRUE(Open(sized, Frames(2)));
  RECT r{};
  GetClientRect(sized, &r);
  EXPECT_EQ(4, r.right);
  EXPECT_EQ(2, r.bottom);

  HWND centred = Make(ACS_CENTER | ACS_AUTOPLAY);
  ASSERT_TRUE(Open(centred, Frames(2)));
  GetClientRect(centred, &r);
  EXPECT_EQ(30, r.right);
  EXPECT_TRUE(Animate_IsPlaying(centred));
  // Two frames of 100 ms make one full round, so 200 ms is frame 0 again.
  clock.advance(200);
  EXPECT_EQ(0, AnimateFrame(centred));  // it repeats
}

// --- damaged clips ---------------------------------------------------------------

TEST_F(AnimateTest, DamagedClipsAreRefused) {
  const std::string good = Frames(3);
  // Replaces as many bytes as it puts in, so the rest of the clip keeps its place and a single
  // field is damaged.
  auto with = [&](std::size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // The tag is 4 bytes long, so avih + 4 is the chunk's size field.
  const std::size_t avih = good.find("avih");
  ClipSpec wide;
  wide.bpp = 16;
  // Sixteen bytes are right for 4 x 2 pixels of 2 bytes, which leaves the depth as the reason to
  // refuse.
  wide.frames = {std::string(16, '\0')};
  ClipSpec codec;
  codec.compression = 0x47504A4D;  // 'MJPG'
  codec.frames = {std::string(8, '\0')};
  ClipSpec short_frame;
  // An 8-bit picture of 4 x 2 needs 8 bytes, and this frame has 3.
  short_frame.frames = {std::string(3, '\0')};
  ClipSpec none;
  ClipSpec colours;
  colours.palette.assign(300, 0);
  colours.frames = {std::string(8, '\0')};
  // The header claims 4096 x 4096, or 16777216 pixels, while the empty frame keeps the test data
  // small.
  ClipSpec huge;
  huge.width = 4096;
  huge.height = 4096;
  huge.palette = {0};
  huge.frames = {""};
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case kCases[] = {
      {"empty", ""},
      {"not a RIFF file", with(0, "RIFX")},
      {"a RIFF size past the end", with(4, Le32(0x7FFFFFF0))},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"a chunk past its list", with(avih + 4, Le32(0x10000))},
      {"16-bit frames", BuildClip(wide)},
      {"another codec", BuildClip(codec)},
      {"a frame shorter than its picture", BuildClip(short_frame)},
      {"no frames", BuildClip(none)},
      {"more than 256 colours", BuildClip(colours)},
      {"more pixels than a clip may have", BuildClip(huge)},
  };
  HWND anim = Make();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A good clip is opened first so that the failed Open has something to lose: afterwards the
    // control must hold no clip at all, not the earlier one.
    ASSERT_TRUE(Open(anim, good));
    EXPECT_FALSE(Open(anim, c.bytes));
    EXPECT_EQ(-1, AnimateFrame(anim));
    EXPECT_FALSE(Animate_Play(anim, 0, static_cast<UINT>(-1), 1));
    // The decoder is also asked directly, so the refusal is shown to come from reading the bytes
    // and not just from the control.
    EXPECT_FALSE(DecodeAviBytes(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(), nullptr));
  }
  EXPECT_FALSE(Animate_Open(anim, folder.win("missing.avi").c_str()));
}

// --- decoding ------------------------------------------------------------------------

std::string Pixels(const std::vector<std::uint32_t>& px) {
  std::string out;
  char buf[16];
  for (std::uint32_t p : px) {
    // Each pixel becomes six hex digits of RRGGBB, with a space before all but the first.
    std::snprintf(buf, sizeof buf, "%s%06X", out.empty() ? "" : " ", p);
    out += buf;
  }
  return out;
}

TEST_F(AnimateTest, DecodesEachFrameFormat) {
  struct Case {
    const char* name;
    ClipSpec clip;
    std::vector<std::string> expected;  // each frame, top row first
  };
  auto spec = [](int w, int h, int bpp, std::uint32_t compression, std::vector<std::string> frames) {
    ClipSpec c;
    c.width = w;
    c.height = h;
    c.bpp = bpp;
    c.compression = compression;
    c.frames = std::move(frames);
    return c;
  };
  using S = std::string;
  // The byte strings give their length because they contain zero bytes, which would otherwise end
  // them early. In the RLE8 row, 04 01 draws four pixels of index 1 at the bottom, 00 00 moves up
  // a line, and 00 03 02 03 02 00 copies indexes 2, 3, 2 and skips a pad byte. The fourth pixel
  // stays black. The second frame moves one pixel right with 00 02 01 00 and draws one pixel of
  // index 3, and the rest shows through from the first.
  const Case kCases[] = {
      {"8-bit: palette indexes, bottom row first, rows padded to 4 bytes",
       spec(2, 2, 8, 0, {S("\x01\x02\0\0\x03\x00\0\0", 8)}),
       {"0000FF 000000 FF0000 00FF00"}},
      {"24-bit: blue, green, red", spec(1, 2, 24, 0, {S("\x01\x02\x03\0\x10\x20\x30\0", 8)}), {"302010 030201"}},
      {"32-bit", spec(2, 1, 32, 0, {S("\x01\x02\x03\0\x04\x05\x06\0", 8)}), {"030201 060504"}},
      {"an empty frame repeats the one before", spec(1, 1, 32, 0, {S("\x01\x02\x03\0", 4), S()}),
       {"030201", "030201"}},
      {"RLE8: runs, end of line, absolute runs, drawn over the frame before",
       spec(4, 2, 8, 1, {S("\x04\x01\x00\x00\x00\x03\x02\x03\x02\x00\x00\x01", 12), S("\x00\x02\x01\x00\x01\x03\x00\x01", 8)}),
       {"00FF00 0000FF 00FF00 000000 FF0000 FF0000 FF0000 FF0000",
        "00FF00 0000FF 00FF00 000000 FF0000 0000FF FF0000 FF0000"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = BuildClip(c.clip);
    DecodedAvi out;
    ASSERT_TRUE(DecodeAviBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &out));
    EXPECT_EQ(c.clip.width, out.width);
    EXPECT_EQ(c.clip.height, out.height);
    // None of the rows sets a period, so this is the ClipSpec default read back from the header.
    EXPECT_EQ(100000u, out.usec_per_frame);
    ASSERT_EQ(c.expected.size(), out.frames.size());
    for (std::size_t k = 0; k < out.frames.size(); ++k) EXPECT_EQ(c.expected[k], Pixels(out.frames[k]));
  }
}

TEST_F(AnimateTest, TheBusyClipOfTheBrowser) {
  // Binary mode keeps the bytes unchanged. If the file cannot be read the buffer is empty, and the
  // ASSERT on decoding fails before the frames are indexed.
  std::ifstream in(TW_SOURCE_DIR "/res/Busy.avi", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedAvi out;
  ASSERT_TRUE(DecodeAviBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &out));
  EXPECT_EQ(20, out.width);
  EXPECT_EQ(20, out.height);
  EXPECT_EQ(8u, out.frames.size());
  EXPECT_EQ(100000u, out.usec_per_frame);
  EXPECT_NE(out.frames[0], out.frames[1]);
  // Decoded frames start with the top row, so pixel 0 is the top left corner.
  EXPECT_EQ(0xC0C0C0u, out.frames[0][0]);  // the button face round the dots
}

}  // namespace
}  // namespace tw::testing
