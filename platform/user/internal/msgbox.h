#pragma once
// Message boxes inside the layer: who answers them, and the beeps heard.
#include <functional>
#include <string>
#include <vector>

#include <wintypes.h>

namespace tw::detail {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;
  std::vector<int> buttons;  // in the box's order, without Help
  int default_button = 0;    // one of buttons
};

// Returns the button chosen. Handlers stack: set returns the previous one.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
MessageBoxHandler set_message_box_handler(MessageBoxHandler handler);

// The buttons and default of a box type; empty for an unknown type.
std::vector<int> buttons_of(UINT type);
int default_button_of(UINT type);
// The answer to a box that nobody expects: Cancel when it has one, else
// its default button.
int fallback_answer(const MessageBoxRequest& box);

// Test mode: with no handler installed, every box is reported through the
// reporter (see set_unexpected_box_reporter) instead of the standard error.
void set_strict_message_boxes(bool strict);
using UnexpectedBoxReporter = void (*)(const std::string& what);
void set_unexpected_box_reporter(UnexpectedBoxReporter reporter);
void report_unexpected_box(const std::string& what);

std::vector<UINT>& beeps();

// A box that no handler answers is a modal dialog of class "#32770" outside
// test mode; a test of the box itself turns this on to get the dialog in
// test mode too. Returns the previous setting.
bool set_message_box_dialogs(bool on);
bool message_box_dialogs();
// Runs the box as a modal dialog (msgbox_dialog.cpp) and returns the button
// pressed; 0 when the dialog could not be made.
int run_message_box_dialog(const MessageBoxRequest& box);

}  // namespace tw::detail
