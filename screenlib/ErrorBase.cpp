#include "screenlib/ErrorBase.h"

ErrorBase::~ErrorBase()
{
	SDL_free(m_error);
}

void ErrorBase::SetError(const char *format, ...)
{
	// Formatted on the stack first so that the old text may be one of the arguments.
	char message[ERROR_BUFFER_SIZE];
	va_list ap;
	va_start(ap, format);
	SDL_vsnprintf(message, sizeof(message), format, ap);
	va_end(ap);

	if (!m_error) {
		m_error = (char *)SDL_malloc(ERROR_BUFFER_SIZE);
		if (!m_error) {
			return;
		}
	}
	SDL_strlcpy(m_error, message, ERROR_BUFFER_SIZE);
}
