/*
 * Gives the rebar tests a parent window that writes down what its rebar tells it. SetUp registers
 * the window class, empties the recordings and creates the frame; MakeRebar then puts a rebar in
 * that frame, and messages sent to the rebar come back to FrameProc as WM_NOTIFY or WM_COMMAND.
 * The recordings are static because a window procedure has no test object to write to, so they
 * outlive a single test. A test that cares about one step clears notes just before it and compares
 * Codes() afterwards.
 */
#pragma once
// Shared set-up of the rebar tests: a 400 x 300 frame that records the
// notifications and commands it gets, and a rebar in it.
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/testing/rebar.h"
#include "user_fixture.h"

namespace tw::testing {

// Values copied out of a notification, since its structure belongs to the sender and need not
// outlive the SendMessage call.
struct RebarNote {
  UINT code;
  UINT band;    // uBand of the band notifications, else 0
  UINT id;      // wID of the band notifications, else 0
  RECT rect{};  // NMREBARCHEVRON rc
  LPARAM extra = 0;  // NMREBARCHEVRON lParamNM
};

class RebarTest : public UserTest {
 protected:
  static constexpr int kRebarId = 0xE804;
  static inline std::vector<RebarNote> notes;
  struct Command {
    HWND to;
    WPARAM wp;
    LPARAM lp;
  };
  static inline std::vector<Command> commands;
  static inline std::vector<const NMHDR*> foreign;  // notifications not from a rebar

  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) commands.push_back({hwnd, wp, lp});
    if (msg == WM_NOTIFY) {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
      // The identifier given as the child's menu handle in MakeRebar comes back here as idFrom, so
      // the two must stay equal.
      if (hdr->idFrom != kRebarId) {
        foreign.push_back(hdr);
        return 0;
      }
      RebarNote n{hdr->code, 0, 0};
      if (hdr->code == RBN_BEGINDRAG || hdr->code == RBN_ENDDRAG || hdr->code == RBN_DELETINGBAND ||
          hdr->code == RBN_DELETEDBAND) {
        const auto* nm = reinterpret_cast<const NMREBAR*>(lp);
        n.band = nm->uBand;
        n.id = nm->wID;
      } else if (hdr->code == RBN_CHEVRONPUSHED) {
        const auto* nm = reinterpret_cast<const NMREBARCHEVRON*>(lp);
        n.band = nm->uBand;
        n.id = nm->wID;
        n.rect = nm->rc;
        n.extra = nm->lParamNM;
      }
      notes.push_back(n);
      // Zero lets the rebar go on; for RBN_BEGINDRAG a nonzero answer would refuse the drag.
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
  }

  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("RebarFrame", FrameProc));
    notes.clear();
    commands.clear();
    foreign.clear();
    frame = Top("Frame", RECT{0, 0, 400, 300}, WS_POPUP | WS_VISIBLE, "RebarFrame");
    ASSERT_NE(nullptr, frame);
  }

  // The default empty rectangle is enough for most layouts, because the rebar fits itself to the
  // frame's width of 400. The caller destroys the window.
  HWND MakeRebar(DWORD style = RBS_BANDBORDERS | CCS_NODIVIDER, RECT r = {0, 0, 0, 0}) {
    return CreateWindowExA(0, REBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRebarId)), nullptr,
                           nullptr);
  }

  static RECT InParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // GetWindowRect answers in screen coordinates; a null source window means the screen, and the
    // 2 maps both corners of the rectangle.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  static RECT BandRect(HWND rebar, int index) {
    RECT r{};
    SendMessageA(rebar, RB_GETRECT, index, reinterpret_cast<LPARAM>(&r));
    return r;
  }

  static std::vector<UINT> Codes() {
    std::vector<UINT> out;
    for (const RebarNote& n : notes) out.push_back(n.code);
    return out;
  }

  HWND frame = nullptr;
};

// "(l,t,r,b)", so that rectangles compare and print as one value.
inline std::string Str(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

}  // namespace tw::testing
