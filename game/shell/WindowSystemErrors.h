#pragma once

// On X11 a window destroyed from outside (a window manager's kill, `xdotool windowclose`) makes
// the next drawing request fail, and Xlib's default error handler then ends the process at once,
// before the preferences and the game are saved. The handler installed here asks for an orderly
// quit instead. Elsewhere, or without Xlib at build time, it does nothing.
void InstallWindowSystemErrorHandler();

// Whether the window system refused a request since the handler was installed (the window is
// gone): SDL's own clean-up of the window would then end the process in Xlib's default handler.
bool HasWindowSystemFailed();
