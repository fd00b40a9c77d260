// Reading and writing a data file that may be encrypted: the plain file is
// the zlib stream of the root's record; an encrypted one seals that same
// stream (Envelope.h).
#pragma once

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

}  // namespace tf
