// Reading and writing a data file that may be encrypted: the plain file is
// the zlib stream of the root's record; an encrypted one seals that same
// stream (Envelope.h). The key is asked for only when the file needs one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "store/Envelope.h"

namespace tf {

class TBone;

// Reads the zlib stream `compressed` into `root` as LoadFromFile does: the
// flags as a file read leaves them, errors named after `path`.
void LoadRootFromCompressed(TBone& root, std::string_view compressed, const std::string& path);

// The root's zlib stream as a save writes it, reusing the compressed blocks
// that did not change since the last read or save.
std::string CompressRoot(const TBone& root);

// Writes the root to `path` atomically: sealed with `key`, or plain without one.
void SaveRootToFile(const TBone& root, const std::string& path, const TEnvelopeKey* key);

// The zlib stream inside the file's bytes: the bytes themselves for a plain
// file; for an encrypted one the content opened with the key `unlock` gives
// (it is called after the header was checked). No value when `unlock` gives
// no key. EEnvelopeError when the file is damaged or of a later format.
using TUnlock = std::function<std::unique_ptr<TEnvelopeKey>(std::string_view file)>;
struct TOpenedBytes {
  bool Unlocked = true;               // false: no key opened the file
  std::string Compressed;             // the zlib stream
  std::unique_ptr<TEnvelopeKey> Key;  // the key of an encrypted file
};
TOpenedBytes OpenFileBytes(std::string file, const std::string& path, const TUnlock& unlock);

}  // namespace tf
