#pragma once
// The presenter: shows each visible top-level window of the UI thread as an
// X window of its own and takes the display's input, move, size, focus and
// close events into the layer. The layer's surfaces stay the only pixels;
// the X windows show them. Start it on the UI thread before the first window
// is made. Nothing of it runs while it is not started: the layer is headless.
namespace tw::screen {

// Opens $DISPLAY when it is set and reachable and TWPLATFORM_HEADLESS is not
// "1". True when the windows are shown on a display from now on.
bool start_from_environment();
// Opens the named display (tests start their own X server). False when it
// cannot be opened or its visual cannot show the surfaces' pixels. The
// pixels go through MIT-SHM when the server offers it and shared_memory
// allows it, else over the connection.
bool start(const char* display_name, bool shared_memory = true);
// Closes the display; the layer is headless again.
void stop();
bool running();

// Sends the windows' state and their drawn pixels, then takes every event
// the server had queued for the process by the time of a round trip.
void sync();
// The server reads the pixels from memory shared with it.
bool shared_memory();
// Bytes of pixels the presenter copied or converted on their way to the
// server since it started: none while the server reads the surfaces' own
// memory (or takes them from it over the connection).
unsigned long long bytes_copied();
// Bytes of pixels the server read from the surfaces' own shared memory.
unsigned long long bytes_read_in_place();
// The X window that shows hwnd, 0 when none does.
unsigned long window_of(void* hwnd);

}  // namespace tw::screen
