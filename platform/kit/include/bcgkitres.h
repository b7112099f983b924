#pragma once
// Ids of the kit's own resources, shared by its resource scripts
// (platform/kit/res: "bcgkit.rc" English, "bcgkit.jp.rc" Japanese) and its
// code. A program includes those scripts in its own, so that the kit's
// dialogs are among the program's resources in each of its languages.

// The keyboard map ("Help Keyboard"): the frame's commands and their keys.
#define BCGKEYMAP_IDD 16982
#define BCGKEYMAP_IDC_LIST 0x3FC  // owner-drawn list box with strings "command\tkeys"
