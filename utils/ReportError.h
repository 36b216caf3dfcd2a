#pragma once

// Reports a message the user must see: formats it printf-style (512 bytes at most), strips one
// trailing newline, logs it with SDL_LogError in the application category and, once the game's UI
// has installed a handler, shows it to the player.
void ReportError(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The handler receives the finished text; null removes it. Installed by the game's UI manager.
typedef void (*ReportErrorHandler)(const char *message);
void SetReportErrorHandler(ReportErrorHandler handler);
