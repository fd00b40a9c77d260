// Reads arbitrary bytes as an encrypted data file: its header checked and
// opened with the password "fuzz", and, after the header of a key this
// process holds, its encrypted parts read. Every input must end in a tree,
// in no key, or in one store error; never in a crash, a hang or a huge
// allocation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/Account.h"
#include "store/EncryptedFile.h"
#include "store/Envelope.h"
#include "store/StoreError.h"

namespace {

// The same key every run, at the least cost, as the seeds were made
// (fuzz_make_seeds): what follows its header is read part by part.
const tf::TEnvelopeKey& FixedKey() {
  static const std::unique_ptr<tf::TEnvelopeKey> key = [] {
    tf::SetKeyCostForNewFiles({1, 8});
    return tf::TEnvelopeKey::Create("fuzz", true);
  }();
  return *key;
}

void ReadTree(const tf::TEnvelopeKey& key, std::string_view file) {
  const std::string compressed = key.Open(file, "fuzz");
  tf::TAccount root;
  tf::LoadRootFromCompressed(root, compressed, "fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const tf::TEnvelopeKey& fixed = FixedKey();
  try {
    // A sound header asks for at most the cost the seeds have: the fuzzer
    // cannot forge the header's checksum.
    if (std::unique_ptr<tf::TEnvelopeKey> key = tf::UnlockEnvelope(input, "fuzz", "fuzz"))
      ReadTree(*key, input);
  } catch (const tf::EStoreError&) {
  }
  try {
    ReadTree(fixed, fixed.Header() + std::string(input));
  } catch (const tf::EStoreError&) {
  }
  return 0;
}
