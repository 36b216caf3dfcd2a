/*
 * Adapts PhysFS file handles to SDL's stream interface. WrapFile ties a handle to a new SDL_RWops,
 * whose callbacks get it back through FileOf and turn PhysFS failures into SDL error text.
 * LoadStream and LoadFile read whole files through that interface.
 */
#include "utils/PhysFSStream.h"

#include "utils/FileSystem.h"

#include <physfs.h>

// Valid only for streams made by WrapFile; other kinds keep something else in this union.
static PHYSFS_File *FileOf(SDL_RWops *stream)
{
	return (PHYSFS_File *)stream->hidden.unknown.data1;
}

static Sint64 StreamSize(SDL_RWops *stream)
{
	PHYSFS_sint64 length = PHYSFS_fileLength(FileOf(stream));
	if (length < 0) {
		SDL_SetError("Can't get file size: %s", GetPhysFSError());
	}
	return length;
}

static Sint64 StreamSeek(SDL_RWops *stream, Sint64 offset, int whence)
{
	PHYSFS_File *file = FileOf(stream);
	Sint64 target;
	switch (whence) {
	case RW_SEEK_SET:
		target = offset;
		break;
	case RW_SEEK_CUR: {
		PHYSFS_sint64 position = PHYSFS_tell(file);
		if (position < 0) {
			SDL_SetError("Can't find position in file: %s", GetPhysFSError());
			return -1;
		}
		// SDL_RWtell asks for the position with a zero offset, so it is answered without a seek.
		if (offset == 0) {
			return position;
		}
		target = position + offset;
		break;
	}
	case RW_SEEK_END: {
		PHYSFS_sint64 length = PHYSFS_fileLength(file);
		if (length < 0) {
			SDL_SetError("Can't find end of file: %s", GetPhysFSError());
			return -1;
		}
		// Offsets from the end are normally negative: length 100 and offset -10 give 90.
		target = length + offset;
		break;
	}
	default:
		SDL_SetError("Invalid 'whence' parameter.");
		return -1;
	}
	// Must come before the cast to unsigned below, which would turn -1 into a huge position.
	if (target < 0) {
		SDL_SetError("Attempt to seek past start of file.");
		return -1;
	}
	if (!PHYSFS_seek(file, (PHYSFS_uint64)target)) {
		SDL_SetError("PhysicsFS error: %s", GetPhysFSError());
		return -1;
	}
	return target;
}

static size_t StreamRead(SDL_RWops *stream, void *buffer, size_t size, size_t count)
{
	if (size == 0 || count == 0) {
		return 0;
	}
	// Keeps size * count within a signed 64-bit number, so the product can't wrap and the signed
	// comparison below holds. With size 4, counts above 2^61 - 1 are refused.
	if (count > SDL_MAX_SINT64 / size) {
		SDL_SetError("PhysicsFS error: read too large");
		return 0;
	}
	PHYSFS_File *file = FileOf(stream);
	PHYSFS_uint64 wanted = (PHYSFS_uint64)size * count;
	PHYSFS_sint64 got = PHYSFS_readBytes(file, buffer, wanted);
	// A short read at the end of the file is normal and sets no error.
	if (got < (PHYSFS_sint64)wanted && !PHYSFS_eof(file)) {
		SDL_SetError("PhysicsFS error: %s", GetPhysFSError());
	}
	// SDL counts whole items: 10 bytes read with size 4 return 2, though the file position has
	// moved by all 10.
	return got > 0 ? (size_t)got / size : 0;
}

static size_t StreamWrite(SDL_RWops *stream, const void *buffer, size_t size, size_t count)
{
	if (size == 0 || count == 0) {
		return 0;
	}
	if (count > SDL_MAX_SINT64 / size) {
		SDL_SetError("PhysicsFS error: write too large");
		return 0;
	}
	PHYSFS_uint64 wanted = (PHYSFS_uint64)size * count;
	PHYSFS_sint64 written = PHYSFS_writeBytes(FileOf(stream), buffer, wanted);
	if (written < (PHYSFS_sint64)wanted) {
		SDL_SetError("PhysicsFS error: %s", GetPhysFSError());
	}
	return written > 0 ? (size_t)written / size : 0;
}

static int StreamClose(SDL_RWops *stream)
{
	// If PhysFS refuses to close, the stream is not freed; FinishWrite relies on this and frees it
	// itself.
	if (!PHYSFS_close(FileOf(stream))) {
		SDL_SetError("PhysicsFS error: %s", GetPhysFSError());
		return -1;
	}
	SDL_FreeRW(stream);
	return 0;
}

static SDL_RWops *WrapFile(PHYSFS_File *file)
{
	if (!file) {
		SDL_SetError("PhysicsFS error: %s", GetPhysFSError());
		return nullptr;
	}
	SDL_RWops *stream = SDL_AllocRW();
	if (!stream) {
		// No stream owns the handle yet, so it would leak if not closed here.
		PHYSFS_close(file);
		return nullptr;
	}
	stream->type = SDL_RWOPS_UNKNOWN;
	stream->size = StreamSize;
	stream->seek = StreamSeek;
	stream->read = StreamRead;
	stream->write = StreamWrite;
	stream->close = StreamClose;
	stream->hidden.unknown.data1 = file;
	return stream;
}

SDL_RWops *OpenRead(const char *path)
{
	return WrapFile(PHYSFS_openRead(path));
}

SDL_RWops *OpenWrite(const char *path)
{
	return WrapFile(PHYSFS_openWrite(path));
}

char *LoadStream(SDL_RWops *stream, size_t *size)
{
	Sint64 length = SDL_RWsize(stream);
	char *data = nullptr;
	// The strict bound leaves room for the NUL, so length + 1 can't wrap to 0.
	if (length >= 0 && (Uint64)length < SIZE_MAX) {
		data = (char *)SDL_malloc((size_t)length + 1);
	}
	// An empty file skips the read and yields a buffer holding just the NUL, which keeps it
	// distinct from a failure.
	if (data && length > 0 && SDL_RWread(stream, data, 1, (size_t)length) != (size_t)length) {
		SDL_free(data);
		data = nullptr;
	}
	SDL_RWclose(stream);
	if (data) {
		data[length] = '\0';
		if (size) {
			*size = (size_t)length;
		}
	}
	return data;
}

char *LoadFile(const char *path, size_t *size)
{
	SDL_RWops *stream = OpenRead(path);
	return stream ? LoadStream(stream, size) : nullptr;
}
