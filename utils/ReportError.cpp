/*
 * Formats a message into a fixed buffer, cutting what exceeds 511 bytes, then logs it and hands
 * the same text to the handler, if set.
 */
#include "utils/ReportError.h"

#include <SDL.h>

static ReportErrorHandler sHandler = nullptr;

void SetReportErrorHandler(ReportErrorHandler handler)
{
	sHandler = handler;
}

void ReportError(const char *format, ...)
{
	char message[512];
	va_list ap;
	va_start(ap, format);
	SDL_vsnprintf(message, sizeof(message), format, ap);
	va_end(ap);

	size_t length = SDL_strlen(message);
	if (length > 0 && message[length - 1] == '\n') {
		message[length - 1] = '\0';
	}
	SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", message);
	if (sHandler) {
		// The text lives on this stack frame, so a handler must copy what it keeps.
		sHandler(message);
	}
}
