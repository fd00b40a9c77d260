// The encrypted data file: a header of its own (magic bytes that no zlib
// stream begins with, a format version, the Argon2id cost and salt, the file
// key wrapped by the password and, if the user wants one, by a recovery key,
// and a checksum of all that) followed by the plain file's zlib stream,
// encrypted and authenticated in chunks with libsodium's secretstream. Any
// change, cut or reordering of the bytes fails the authentication. The
// zlib stream inside is the plain data file, byte for byte.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/StoreError.h"

namespace tf {

inline constexpr std::uint16_t kEnvelopeVersion = 1;

// A file the reader cannot take: damaged or changed anywhere (the message
// begins "The data file is damaged or was changed outside Tallyfold: "), or
// written in a later format version.
class EEnvelopeError : public EStoreError {
 public:
  using EStoreError::EStoreError;
};

// What Argon2id spends on the password: passes over `MemoryKiB` of memory.
struct TKeyCost {
  std::uint32_t Passes = 0;
  std::uint32_t MemoryKiB = 0;
};

// About half a second on the machine the program was measured on; the header
// records the cost, so a later version can ask more (up to four times as
// much) and this one still reads it.
TKeyCost DefaultKeyCost();
// The cost of keys made from now on, held within what a reader accepts.
// Tests make it cheap; a file made so still opens, its header saying what
// it cost.
void SetKeyCostForNewFiles(TKeyCost cost);
TKeyCost KeyCostForNewFiles();

// The file key and the header that wraps it, in memory locked against
// swapping and wiped when it goes. Saves seal with it without deriving again.
class TEnvelopeKey {
 public:
  ~TEnvelopeKey();
  TEnvelopeKey(const TEnvelopeKey&) = delete;
  TEnvelopeKey& operator=(const TEnvelopeKey&) = delete;

  // A new random file key wrapped by `password` (Argon2id at the cost for new
  // files) and, when `withRecoveryKey`, by a new recovery key too.
  static std::unique_ptr<TEnvelopeKey> Create(std::string_view password, bool withRecoveryKey);
  // The same file key wrapped by a new password (a new salt); the recovery
  // key, if there is one, keeps opening it.
  std::unique_ptr<TEnvelopeKey> Rewrapped(std::string_view password) const;

  // The recovery key as the user writes it down ("ABCDEF-GHJKMN-..."): only
  // right after Create, empty otherwise.
  const std::string& NewRecoveryKey() const { return NewRecoveryKey_; }
  bool HasRecoveryKey() const;
  // The header's bytes up to the content.
  const std::string& Header() const { return Header_; }
  TKeyCost Cost() const;

  // The zlib stream sealed into a whole encrypted file.
  std::string Seal(std::string_view compressed) const;
  // The zlib stream of an encrypted file of this key; EEnvelopeError when
  // the content is damaged, cut short or changed. `name` is the file's path.
  std::string Open(std::string_view file, const std::string& name) const;

 private:
  struct TSecret;
  TEnvelopeKey();
  friend std::unique_ptr<TEnvelopeKey> UnlockEnvelope(std::string_view, std::string_view,
                                                      const std::string&);
  friend std::unique_ptr<TEnvelopeKey> UnlockEnvelopeWithKey(std::string_view, const std::uint8_t*);

  std::unique_ptr<TSecret> Secret_;
  std::string Header_;
  std::string NewRecoveryKey_;
};

// The password as keys are made from it: in Unicode's composed form (NFC),
// so that a word typed on another keyboard (an accent as its own character
// or joined to its letter) is the same password. Text that is no UTF-8
// stays as it is. Opening also tries the bytes as typed, as files encrypted
// before passwords were normalised were made from them.
std::string NormalisedPassword(std::string_view password);
// The two passwords are the same one, as typed or once normalised.
bool SamePassword(std::string_view a, std::string_view b);

// Whether the bytes begin as an encrypted data file does.
bool IsEnvelope(std::string_view file);

// Checks the header of an encrypted file (magic, version, checksum, cost
// within bounds); EEnvelopeError otherwise. `name` is the file's path. A
// cost above what any Tallyfold writes, or a format number far beyond this
// one, is a damaged file: it is refused before any key is derived.
void CheckEnvelopeHeader(std::string_view file, const std::string& name);

// The key of an encrypted file from `entry`, which is the password or the
// recovery key (groups of letters and digits, blanks and dashes ignored,
// case ignored). No key when the entry opens neither; EEnvelopeError when
// the header is not sound.
std::unique_ptr<TEnvelopeKey> UnlockEnvelope(std::string_view file, std::string_view entry,
                                             const std::string& name);

// For the fuzz target: the key from the file as if the password's Argon2id
// had yielded `wrappingKey` (32 bytes), skipping the costly derivation.
std::unique_ptr<TEnvelopeKey> UnlockEnvelopeWithKey(std::string_view file,
                                                    const std::uint8_t* wrappingKey);

// The recovery key in its canonical form (8 groups of 6 characters joined by
// dashes) when `entry` reads as one; no value otherwise.
std::optional<std::string> NormalisedRecoveryKey(std::string_view entry);

}  // namespace tf
