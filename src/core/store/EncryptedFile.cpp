/*
 * Connects a root TBone to the data file's bytes. Loading reads a zlib stream into the root;
 * compressing writes the root's record through a TBlockDeflater that reuses unchanged blocks;
 * saving writes that stream sealed with a key, or hands a plain save to the root.
 */
#include "store/EncryptedFile.h"

#include <new>

#include "store/BlockDeflater.h"
#include "store/Bone.h"
#include "store/DataFile.h"
#include "store/ValueStream.h"

namespace tf {

void LoadRootFromCompressed(TBone& root, std::string_view compressed, const std::string& path) {
  // Flag2 is set before the load, and Flag3 is cleared only when the load succeeded; a failed load
  // leaves Flag3 as it was.
  root.Flag2 = true;
  try {
    root.LoadFromCompressedStream(compressed);
  } catch (const EStoreError& error) {
    throw EStoreError("Cannot read file \"" + path + "\". " + error.what());
  } catch (const std::bad_alloc&) {
    throw EStoreError("Cannot read file \"" + path +
                      "\". Its content does not fit into the memory available.");
  }
  root.Flag3 = false;
}

std::string CompressRoot(const TBone& root) {
  TBlockDeflater deflater;
  std::string buffer = deflater.TakeBuffer();
  TStreamWriter writer(buffer);
  writer.SetBlockSink(&deflater);
  root.WriteTo(writer);
  // The writer's last, partly filled buffer goes to the deflater as a final block before Finish
  // joins all blocks into one stream.
  deflater.AddBlock(std::move(buffer));
  return deflater.Finish();
}

void SaveRootToFile(const TBone& root, const std::string& path, const TEnvelopeKey* key) {
  if (key == nullptr) {
    root.SaveToFile(path, true);
    return;
  }
  WriteFileAtomically(path, key->Seal(CompressRoot(root)));
}

}  // namespace tf
