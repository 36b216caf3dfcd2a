#pragma once

#include <SDL.h>

// The last error text of an object of the UI framework. Operations that fail set the text and
// return a failure value; the caller decides whether to log it.
class ErrorBase
{
public:
	enum { ERROR_BUFFER_SIZE = 1024 };

	ErrorBase() = default;
	virtual ~ErrorBase();
	ErrorBase(const ErrorBase &) = delete;
	ErrorBase &operator=(const ErrorBase &) = delete;

	// Formats printf-style into the error buffer (allocated on first use), truncating at 1023
	// characters.
	void SetError(SDL_PRINTF_FORMAT_STRING const char *format, ...) SDL_PRINTF_VARARG_FUNC(2);
	// The last error text, or null if no error was ever set. Owned by this object.
	const char *GetError() const { return m_error; }

private:
	char *m_error = nullptr;
};
