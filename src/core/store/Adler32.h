// Adler-32, the checksum that ends every zlib stream, computed several bytes
// at a time. zlib's own loop takes about as long as inflating the data file;
// reading and saving each checksum the whole content once or twice.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tf {

// The checksum of `size` more bytes after `adler` (1 for no bytes), as
// zlib's adler32 gives it.
std::uint32_t Adler32(std::uint32_t adler, const void* data, std::size_t size);

}  // namespace tf
