/*
 * Encodes a canvas as a PNG built entirely in memory: rows are flattened to bytes, compressed with
 * zlib, wrapped in chunks and written in one go.
 */
#include "tools/artgen/Png.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

static void PutBig32(std::string &out, uint32_t value)
{
	// Highest byte first, as PNG requires: 300 becomes 00 00 01 2C.
	for (int shift = 24; shift >= 0; shift -= 8) {
		out += char((value >> shift) & 0xFF);
	}
}

// A chunk: length, type, data, and the CRC of type and data.
static void PutChunk(std::string &out, const char *type, const std::string &data)
{
	PutBig32(out, uint32_t(data.size()));
	std::string body = std::string(type, 4) + data;
	out += body;
	PutBig32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size()))));
}

bool SavePNG(const Canvas &canvas, const char *path)
{
	const int w = canvas.Width(), h = canvas.Height();
	// Every row starts with filter type 0 (none); zlib does the compressing.
	std::vector<unsigned char> raw;
	raw.reserve(size_t(h) * (size_t(w) * 4 + 1));
	for (int y = 0; y < h; ++y) {
		raw.push_back(0);
		for (int x = 0; x < w; ++x) {
			Color c = canvas.Pixel(x, y);
			raw.insert(raw.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
		}
	}
	// compressBound gives the worst-case size; compress2 replaces it with the real one, and the
	// buffer is cut to that before it becomes a chunk.
	uLongf packedSize = compressBound(uLong(raw.size()));
	std::string packed(packedSize, '\0');
	if (compress2(reinterpret_cast<Bytef *>(&packed[0]), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK) {
		std::fprintf(stderr, "artgen: couldn't compress %s\n", path);
		return false;
	}
	packed.resize(packedSize);

	std::string header;
	PutBig32(header, uint32_t(w));
	PutBig32(header, uint32_t(h));
	// The explicit length keeps the zero bytes, which would otherwise end the string early.
	header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, adaptive filters, no interlace
	std::string png = "\x89PNG\r\n\x1a\n";
	PutChunk(png, "IHDR", header);
	PutChunk(png, "IDAT", packed);
	PutChunk(png, "IEND", "");

	FILE *file = std::fopen(path, "wb");
	bool ok = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
	// Closing flushes buffered data, so a full disk may only show up here.
	if (file && std::fclose(file) != 0) {
		ok = false;
	}
	if (!ok) {
		std::fprintf(stderr, "artgen: couldn't write %s\n", path);
	}
	return ok;
}
