/*
 * Builds and opens the encrypted data file. It consists of a header (magic, format, algorithm,
 * slot count, Argon2id cost, salt, one or two key slots), the secretstream header, a 16-byte
 * BLAKE2b checksum, and then the zlib stream in 256 KiB XChaCha20-Poly1305 secretstream chunks. A
 * random file key encrypts the content. Each slot wraps that key with one derived from the
 * password by Argon2id or from a recovery key by keyed BLAKE2b. TEnvelopeKey keeps the file key in
 * locked memory together with the header up to its slots: Create and Rewrapped make headers,
 * UnlockEnvelope recovers a key once CheckEnvelopeHeader passes, and Seal and Open use it.
 */
#include "store/Envelope.h"

#include <sodium.h>
#include <uninorm.h>
#include <unistr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tf {
namespace {

// 0x89 cannot start a zlib stream (its low nibble is not 8, deflate), so an
// earlier version refuses the file as not being zlib data.
constexpr std::uint8_t kMagic[8] = {0x89, 'T', 'F', 'E', 'N', 'V', 0x0D, 0x0A};
// Offsets into the header. The format is two bytes little-endian at 8, the algorithm one byte at
// 10, the slot count one byte at 11, and passes and memory in KiB four bytes little-endian each at
// 12 and 16.
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kAlgorithmAt = 10;
constexpr std::size_t kSlotCountAt = 11;
constexpr std::size_t kPassesAt = 12;
constexpr std::size_t kMemoryAt = 16;
constexpr std::size_t kSaltAt = 20;
// With libsodium's 16-byte salt the slots begin at byte 36.
constexpr std::size_t kSlotsAt = kSaltAt + crypto_pwhash_SALTBYTES;
// The part of the header each wrapped key is bound to: magic, version,
// algorithm; a new password (new salt) must not orphan the recovery key.
constexpr std::size_t kWrapBoundBytes = kSlotCountAt;

constexpr std::uint8_t kArgon2id13 = 1;
constexpr std::uint8_t kSlotPassword = 1, kSlotRecovery = 2;
constexpr std::size_t kKeyBytes = crypto_secretstream_xchacha20poly1305_KEYBYTES;
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kWrappedBytes = kKeyBytes + crypto_aead_xchacha20poly1305_ietf_ABYTES;
// A slot is a kind byte, a 24-byte nonce and the 32-byte file key with its 16-byte tag: 73 bytes.
// HeaderLength(2) is therefore 36 + 146 = 182.
constexpr std::size_t kSlotBytes = 1 + kNonceBytes + kWrappedBytes;
constexpr std::size_t kStreamHeaderBytes = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr std::size_t kChecksumBytes = 16;
// Each chunk grows by kChunkOverhead (17 bytes for secretstream) when encrypted.
constexpr std::size_t kChunk = 256 * 1024;  // content bytes per encrypted chunk
constexpr std::size_t kChunkOverhead = crypto_secretstream_xchacha20poly1305_ABYTES;

// Two passes over 256 MiB.
constexpr TKeyCost kDefaultKeyCost{2, 256 * 1024};

// The most a header may ask of the reader: what this version writes with
// room for a later one to ask four times as much, in passes, in memory or
// in both together. The header's checksum is no secret, so a cost raised in
// it must not make the reader take gigabytes or minutes before it can say
// the file was changed.
constexpr std::uint64_t kCostMargin = 4;
// Worked numbers: at most 8 passes, at most 1,048,576 KiB, and passes times KiB at most 2,097,152.
// So 8 passes over 256 MiB pass, while 8 passes over 1 GiB do not.
constexpr std::uint32_t kMaxPasses = kDefaultKeyCost.Passes * kCostMargin;
constexpr std::uint32_t kMaxMemoryKiB = kDefaultKeyCost.MemoryKiB * kCostMargin;
constexpr std::uint64_t kMaxWork =
    std::uint64_t{kDefaultKeyCost.Passes} * kDefaultKeyCost.MemoryKiB * kCostMargin;

// Format numbers a later version may plausibly have written; a number beyond
// them is a damaged byte, not news from the future.
constexpr unsigned kLatestPlausibleVersion = kEnvelopeVersion + 7;

// 32 symbols, 5 bits each; I, L, O and U are left out.
constexpr char kRecoveryAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kRecoveryGroups = 8, kRecoveryGroupLength = 6;
constexpr std::size_t kRecoveryChars = kRecoveryGroups * kRecoveryGroupLength;
// 48 characters of 5 bits carry 240 bits, which is exactly 30 bytes, so nothing is left over
// either way.
constexpr std::size_t kRecoveryBytes = kRecoveryChars * 5 / 8;

// Cost for headers made by Create and Rewrapped; only SetKeyCostForNewFiles stores into them.
std::atomic<std::uint32_t> NewPasses{kDefaultKeyCost.Passes};
std::atomic<std::uint32_t> NewMemoryKiB{kDefaultKeyCost.MemoryKiB};

// sodium_init runs once, as a thread-safe static initialisation. If it failed, every later call
// throws again.
void EnsureSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw EStoreError("The encryption library could not be started.");
}

[[noreturn]] void Damaged(const std::string& name, const std::string& detail) {
  throw EEnvelopeError("The data file is damaged or was changed outside Tallyfold: \"" + name +
                       "\". " + detail);
}

// Little-endian. `at + 3` must lie inside `bytes`.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Appends four bytes, little-endian, the order Read32 reads.
void Put32(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

const std::uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

std::uint8_t* Bytes(std::string& text) {
  return reinterpret_cast<std::uint8_t*>(text.data());
}

// The caller must have checked that the header reaches byte 11.
std::size_t SlotCount(std::string_view header) {
  return static_cast<std::uint8_t>(header[kSlotCountAt]);
}

std::size_t HeaderLength(std::size_t slots) {
  return kSlotsAt + slots * kSlotBytes;
}

// Key bytes that must not reach the swap file and are wiped when they go.
class TLockedKey {
 public:
  TLockedKey() { sodium_mlock(Key_.data(), Key_.size()); }
  ~TLockedKey() { sodium_munlock(Key_.data(), Key_.size()); }
  TLockedKey(const TLockedKey&) = delete;
  TLockedKey& operator=(const TLockedKey&) = delete;
  std::uint8_t* Data() { return Key_.data(); }
  const std::uint8_t* Data() const { return Key_.data(); }

 private:
  std::array<std::uint8_t, kKeyBytes> Key_{};
};

// Both per-axis limits and their product are checked. A header stays within bounds only if it asks
// for at most four times the default in passes, in memory, or in both together.
bool CostWithinBounds(TKeyCost cost) {
  return cost.Passes >= crypto_pwhash_argon2id_OPSLIMIT_MIN && cost.Passes <= kMaxPasses &&
         cost.MemoryKiB >= crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024 &&
         cost.MemoryKiB <= kMaxMemoryKiB && std::uint64_t{cost.Passes} * cost.MemoryKiB <= kMaxWork;
}

// Exact MiB when divisible: 262144 gives "256 MiB", while 1000 gives "1000 KiB".
std::string MemoryText(std::uint32_t kibibytes) {
  if (kibibytes % 1024 != 0) return std::to_string(kibibytes) + " KiB";
  return std::to_string(kibibytes / 1024) + " MiB";
}

// The key from the password's bytes exactly as they are.
bool DeriveFromBytes(TLockedKey& out, std::string_view bytes, std::string_view header) {
  // KiB are turned into bytes in 64 bits, because a 32-bit count times 1024 can exceed 32 bits.
  // The result is false when crypto_pwhash fails, which the callers report as lack of memory.
  const std::uint64_t memory = std::uint64_t{Read32(header, kMemoryAt)} * 1024;
  return crypto_pwhash(out.Data(), kKeyBytes, bytes.data(), bytes.size(), Bytes(header) + kSaltAt,
                       Read32(header, kPassesAt), static_cast<std::size_t>(memory),
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// Every password goes through here on its way to a key, set or opened.
bool DeriveFromPassword(TLockedKey& out, std::string_view password, std::string_view header) {
  // The normalised copy holds the password and is wiped as soon as the key is derived.
  std::string normalised = NormalisedPassword(password);
  const bool derived = DeriveFromBytes(out, normalised, header);
  sodium_memzero(normalised.data(), normalised.size());
  return derived;
}

void DeriveFromRecovery(TLockedKey& out, const std::uint8_t* recovery) {
  static constexpr char kContext[] = "Tallyfold recovery key";
  // The context string is BLAKE2b's key, so the wrapping key differs from a plain hash of the
  // recovery bytes. No cost is stored, because the recovery key's 240 random bits need no
  // stretching.
  crypto_generichash(out.Data(), kKeyBytes, recovery, kRecoveryBytes,
                     reinterpret_cast<const std::uint8_t*>(kContext), sizeof kContext - 1);
}

// Fills a slot with the kind byte, a fresh random nonce, and the file key encrypted under
// `wrapping`, followed by its tag.
std::string WrapSlot(std::uint8_t kind, const TLockedKey& wrapping, const std::uint8_t* fileKey,
                     std::string_view header) {
  std::string slot(kSlotBytes, '\0');
  slot[0] = static_cast<char>(kind);
  std::uint8_t* nonce = Bytes(slot) + 1;
  randombytes_buf(nonce, kNonceBytes);
  // The associated data is magic, version and algorithm plus the kind byte. A slot moved to
  // another kind fails to unwrap, while new cost, salt or slot count leave it valid.
  std::string bound(header.substr(0, kWrapBoundBytes));
  bound += static_cast<char>(kind);
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, nullptr, fileKey, kKeyBytes,
                                             Bytes(bound), bound.size(), nullptr, nonce,
                                             wrapping.Data());
  return slot;
}

// Rebuilds the same associated data from `header` and the slot's own kind byte; it is true only
// when the tag matches. `fileKey` receives the key only then.
bool UnwrapSlot(std::string_view header, std::size_t slot, const TLockedKey& wrapping,
                std::uint8_t* fileKey) {
  const std::size_t at = kSlotsAt + slot * kSlotBytes;
  std::string bound(header.substr(0, kWrapBoundBytes));
  bound += header[at];
  const std::uint8_t* nonce = Bytes(header) + at + 1;
  return crypto_aead_xchacha20poly1305_ietf_decrypt(fileKey, nullptr, nullptr, nonce + kNonceBytes,
                                                    kWrappedBytes, Bytes(bound), bound.size(),
                                                    nonce, wrapping.Data()) == 0;
}

// The fixed 36 bytes before the slots, with a fresh random salt, so each new password has its own
// salt.
std::string CostAndSalt(TKeyCost cost, std::size_t slots) {
  std::string header(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
  header += static_cast<char>(kEnvelopeVersion & 0xFF);
  header += static_cast<char>(kEnvelopeVersion >> 8);
  header += static_cast<char>(kArgon2id13);
  header += static_cast<char>(slots);
  Put32(header, cost.Passes);
  Put32(header, cost.MemoryKiB);
  std::string salt(crypto_pwhash_SALTBYTES, '\0');
  randombytes_buf(salt.data(), salt.size());
  return header + salt;
}

// Reads bytes into a bit buffer and emits 5 bits per character, most significant first. Before
// every seventh position a '-' is added, giving eight groups of six and 55 characters in all.
std::string EncodeRecoveryKey(const std::uint8_t* bytes) {
  std::string text;
  unsigned buffer = 0, bits = 0;
  for (std::size_t i = 0; i < kRecoveryBytes; ++i) {
    buffer = buffer << 8 | bytes[i];
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      // The size checked counts the dashes already in `text`: size 6, 13, 20 and so on ends a
      // group.
      if (!text.empty() && text.size() % (kRecoveryGroupLength + 1) == kRecoveryGroupLength)
        text += '-';
      text += kRecoveryAlphabet[(buffer >> bits) & 31];
    }
  }
  return text;
}

// The recovery key's bytes; false when the text is no recovery key.
bool DecodeRecoveryKey(std::string_view entry, std::uint8_t* bytes) {
  // Normalising first accepts lower case, spaces and look-alike letters, and guarantees every
  // character is in the alphabet, so strchr below cannot return null.
  const std::optional<std::string> text = NormalisedRecoveryKey(entry);
  if (!text) return false;
  unsigned buffer = 0, bits = 0;
  std::size_t out = 0;
  for (const char c : *text) {
    if (c == '-') continue;
    // Old bits move out of the top of `buffer`; only the low byte is kept by the cast, so the
    // overflow of the unsigned value does no harm.
    buffer =
        buffer << 5 | static_cast<unsigned>(std::strchr(kRecoveryAlphabet, c) - kRecoveryAlphabet);
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      bytes[out++] = static_cast<std::uint8_t>(buffer >> bits);
    }
  }
  return out == kRecoveryBytes;
}

// An unkeyed 16-byte BLAKE2b; it detects damage, not deliberate change.
std::string Checksum(std::string_view bytes) {
  std::string sum(kChecksumBytes, '\0');
  crypto_generichash(Bytes(sum), sum.size(), Bytes(bytes), bytes.size(), nullptr, 0);
  return sum;
}

}  // namespace

// Keeps the locked key behind a pointer, so the header need not show TLockedKey.
struct TEnvelopeKey::TSecret {
  TLockedKey FileKey;
};

TKeyCost DefaultKeyCost() {
  return kDefaultKeyCost;
}

// Each axis is clamped to what CostWithinBounds accepts, then memory is lowered until the product
// fits. For example, {8, 1048576} is stored as 8 passes over 262144 KiB.
void SetKeyCostForNewFiles(TKeyCost cost) {
  // Never a cost the reader would refuse as a changed header.
  const std::uint32_t passes =
      std::clamp<std::uint32_t>(cost.Passes, crypto_pwhash_argon2id_OPSLIMIT_MIN, kMaxPasses);
  const std::uint32_t memory = std::clamp<std::uint32_t>(
      cost.MemoryKiB, crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024, kMaxMemoryKiB);
  NewPasses = passes;
  NewMemoryKiB = static_cast<std::uint32_t>(std::min<std::uint64_t>(memory, kMaxWork / passes));
}

TKeyCost KeyCostForNewFiles() {
  return {NewPasses.load(), NewMemoryKiB.load()};
}

TEnvelopeKey::TEnvelopeKey() : Secret_(std::make_unique<TSecret>()) {}

TEnvelopeKey::~TEnvelopeKey() = default;

// The password slot comes first and the recovery slot, if any, second. Both are bound to the same
// fixed part.
std::unique_ptr<TEnvelopeKey> TEnvelopeKey::Create(std::string_view password,
                                                   bool withRecoveryKey) {
  EnsureSodium();
  std::unique_ptr<TEnvelopeKey> key(new TEnvelopeKey);
  randombytes_buf(key->Secret_->FileKey.Data(), kKeyBytes);
  std::string header = CostAndSalt(KeyCostForNewFiles(), withRecoveryKey ? 2 : 1);
  TLockedKey wrapping;
  if (!DeriveFromPassword(wrapping, password, header))
    throw EStoreError("There is not enough memory to derive the key from the password.");
  // The fixed part is copied before any slot is appended, so both slots are bound to the same
  // first 11 bytes.
  const std::string fixed = header;
  header += WrapSlot(kSlotPassword, wrapping, key->Secret_->FileKey.Data(), fixed);
  if (withRecoveryKey) {
    std::array<std::uint8_t, kRecoveryBytes> recovery{};
    sodium_mlock(recovery.data(), recovery.size());
    randombytes_buf(recovery.data(), recovery.size());
    // The password-derived key in `wrapping` is overwritten here; the password slot has already
    // been wrapped.
    DeriveFromRecovery(wrapping, recovery.data());
    header += WrapSlot(kSlotRecovery, wrapping, key->Secret_->FileKey.Data(), fixed);
    key->NewRecoveryKey_ = EncodeRecoveryKey(recovery.data());
    sodium_munlock(recovery.data(), recovery.size());
  }
  key->Header_ = std::move(header);
  return key;
}

// Keeps the file key, the slot count and order. It takes the current cost for new files and a new
// salt, and rewraps each password slot under the new password. A recovery slot's bytes are copied
// unchanged, which works because the wrap does not cover the salt.
std::unique_ptr<TEnvelopeKey> TEnvelopeKey::Rewrapped(std::string_view password) const {
  std::unique_ptr<TEnvelopeKey> key(new TEnvelopeKey);
  std::memcpy(key->Secret_->FileKey.Data(), Secret_->FileKey.Data(), kKeyBytes);
  const std::size_t slots = SlotCount(Header_);
  std::string header = CostAndSalt(KeyCostForNewFiles(), slots);
  TLockedKey wrapping;
  if (!DeriveFromPassword(wrapping, password, header))
    throw EStoreError("There is not enough memory to derive the key from the password.");
  const std::string fixed = header;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const std::size_t at = kSlotsAt + slot * kSlotBytes;
    if (static_cast<std::uint8_t>(Header_[at]) == kSlotPassword)
      header += WrapSlot(kSlotPassword, wrapping, key->Secret_->FileKey.Data(), fixed);
    else
      header += Header_.substr(at, kSlotBytes);  // the recovery key stays as it was
  }
  key->Header_ = std::move(header);
  return key;
}

// True when any slot's kind byte is the recovery kind.
bool TEnvelopeKey::HasRecoveryKey() const {
  for (std::size_t slot = 0; slot < SlotCount(Header_); ++slot)
    if (static_cast<std::uint8_t>(Header_[kSlotsAt + slot * kSlotBytes]) == kSlotRecovery)
      return true;
  return false;
}

// The cost this key's header records, not the cost for new files.
TKeyCost TEnvelopeKey::Cost() const {
  return {Read32(Header_, kPassesAt), Read32(Header_, kMemoryAt)};
}

// Output: Header_, then a fresh secretstream header, a checksum of both, and the chunks. A new key
// is used each time, so sealing the same content twice gives different files.
std::string TEnvelopeKey::Seal(std::string_view compressed) const {
  std::string file = Header_;
  // The stream header is written in place after Header_ by init_push.
  file.resize(Header_.size() + kStreamHeaderBytes);
  crypto_secretstream_xchacha20poly1305_state state;
  crypto_secretstream_xchacha20poly1305_init_push(&state, Bytes(file) + Header_.size(),
                                                  Secret_->FileKey.Data());
  file += Checksum(file);
  // The first chunk carries the whole header as its associated data: a header
  // changed on purpose (a lower cost, another slot) fails like the content.
  const std::string header = file;
  // Empty content still makes one final chunk of 17 bytes. 600 KiB makes three chunks of 256, 256
  // and 88 KiB.
  const std::size_t chunks = std::max<std::size_t>(1, (compressed.size() + kChunk - 1) / kChunk);
  std::size_t at = file.size();
  // The exact final size: content plus one overhead per chunk, since secretstream adds a fixed
  // amount each push.
  file.resize(at + compressed.size() + chunks * kChunkOverhead);
  for (std::size_t i = 0; i < chunks; ++i) {
    const std::string_view part = compressed.substr(i * kChunk, kChunk);
    const bool last = i + 1 == chunks;
    unsigned long long written = 0;
    crypto_secretstream_xchacha20poly1305_push(
        &state, Bytes(file) + at, &written, Bytes(part), part.size(),
        i == 0 ? Bytes(header) : nullptr, i == 0 ? header.size() : 0,
        last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
    at += static_cast<std::size_t>(written);
  }
  sodium_memzero(&state, sizeof state);
  return file;
}

// The file must begin with this key's exact header, salt and slots included. A key from another
// file, or a header changed since the unlock, is refused before any chunk is tried.
std::string TEnvelopeKey::Open(std::string_view file, const std::string& name) const {
  CheckEnvelopeHeader(file, name);
  if (file.substr(0, Header_.size()) != Header_)
    Damaged(name, "Its header does not belong to the key it was opened with.");
  // Where the first chunk begins: after the slots, the 24-byte stream header and the checksum.
  const std::size_t contentAt = Header_.size() + kStreamHeaderBytes + kChecksumBytes;
  crypto_secretstream_xchacha20poly1305_state state;
  if (crypto_secretstream_xchacha20poly1305_init_pull(&state, Bytes(file) + Header_.size(),
                                                      Secret_->FileKey.Data()) != 0)
    Damaged(name, "Its encryption header is not valid.");
  const std::string_view header = file.substr(0, contentAt);
  std::string compressed;
  compressed.reserve(file.size() - contentAt);
  std::size_t at = contentAt;
  bool ended = false;
  // Each chunk is a full 256 KiB plus overhead, except the last, which takes the rest. The first
  // chunk is checked against everything before it.
  for (bool first = true; at < file.size(); first = false) {
    if (ended) Damaged(name, "There are bytes after its last encrypted part.");
    const std::size_t length = std::min(kChunk + kChunkOverhead, file.size() - at);
    // A tail shorter than 17 bytes cannot hold a tag.
    if (length < kChunkOverhead) Damaged(name, "It ends inside an encrypted part.");
    const std::size_t from = compressed.size();
    compressed.resize(from + length - kChunkOverhead);
    unsigned long long read = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(
            &state, Bytes(compressed) + from, &read, &tag, Bytes(file) + at, length,
            first ? Bytes(header) : nullptr, first ? header.size() : 0) != 0)
      Damaged(name, "A part of its content does not match its authentication code.");
    // Shrinks to what pull actually produced.
    compressed.resize(from + static_cast<std::size_t>(read));
    ended = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    at += length;
  }
  sodium_memzero(&state, sizeof state);
  // Also reached when there are no bytes after the header at all.
  if (!ended) Damaged(name, "It ends before its last encrypted part.");
  return compressed;
}

// Checks only the magic; everything else is checked by CheckEnvelopeHeader.
bool IsEnvelope(std::string_view file) {
  return file.size() >= sizeof kMagic && std::memcmp(file.data(), kMagic, sizeof kMagic) == 0;
}

// The checks run in this order so each read stays in range. The checksum is tested before the
// cost, so random damage is reported as a checksum mismatch, and a deliberately raised cost is
// refused before any derivation runs.
void CheckEnvelopeHeader(std::string_view file, const std::string& name) {
  EnsureSodium();
  if (!IsEnvelope(file)) Damaged(name, "It does not begin as an encrypted data file.");
  if (file.size() < kSlotsAt) Damaged(name, "It ends inside its header.");
  const unsigned version = static_cast<std::uint8_t>(file[kVersionAt]) |
                           static_cast<unsigned>(static_cast<std::uint8_t>(file[kVersionAt + 1]))
                               << 8;
  // A format in (kEnvelopeVersion, kEnvelopeVersion + 7] is taken for a later writer; any other
  // unknown number is taken for damage.
  if (version > kEnvelopeVersion && version <= kLatestPlausibleVersion)
    throw EEnvelopeError("\"" + name + "\" was encrypted by a later version of Tallyfold (format " +
                         std::to_string(version) + "); this version reads format " +
                         std::to_string(kEnvelopeVersion) + ". Open it with that version.");
  if (version != kEnvelopeVersion)
    Damaged(name,
            "Its format number (" + std::to_string(version) + ") is none that Tallyfold writes.");
  const std::size_t slots = SlotCount(file);
  // One or two slots, the only counts Create and Rewrapped write.
  if (slots < 1 || slots > 2 || static_cast<std::uint8_t>(file[kAlgorithmAt]) != kArgon2id13)
    Damaged(name, "Its header is not valid.");
  const std::size_t headerLength = HeaderLength(slots) + kStreamHeaderBytes;
  if (file.size() < headerLength + kChecksumBytes) Damaged(name, "It ends inside its header.");
  if (Checksum(file.substr(0, headerLength)) != file.substr(headerLength, kChecksumBytes))
    Damaged(name, "Its header does not match its checksum.");
  const TKeyCost cost{Read32(file, kPassesAt), Read32(file, kMemoryAt)};
  if (!CostWithinBounds(cost))
    Damaged(name, "Its header asks for a key derivation of " + std::to_string(cost.Passes) +
                      " passes over " + MemoryText(cost.MemoryKiB) +
                      ", which no Tallyfold writes. A changed header is a changed file, so "
                      "the password is not tried on it.");
  bool password = false;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const std::uint8_t kind = static_cast<std::uint8_t>(file[kSlotsAt + slot * kSlotBytes]);
    if (kind != kSlotPassword && kind != kSlotRecovery) Damaged(name, "Its header is not valid.");
    password = password || kind == kSlotPassword;
  }
  // At least one password slot is required; a recovery-only header is refused.
  if (!password) Damaged(name, "Its header holds no password.");
}

// Does not check the header: it relies on the caller having passed the file through
// CheckEnvelopeHeader. It tries every slot with the one wrapping key and takes the first that
// unwraps. Header_ is the header up to the slots only, without the stream header and checksum.
std::unique_ptr<TEnvelopeKey> UnlockEnvelopeWithKey(std::string_view file,
                                                    const std::uint8_t* wrappingKey) {
  const std::size_t slots = SlotCount(file);
  const std::string_view header = file.substr(0, HeaderLength(slots));
  TLockedKey wrapping;
  std::memcpy(wrapping.Data(), wrappingKey, kKeyBytes);
  std::unique_ptr<TEnvelopeKey> key(new TEnvelopeKey);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    if (UnwrapSlot(header, slot, wrapping, key->Secret_->FileKey.Data())) {
      key->Header_ = std::string(header);
      return key;
    }
  }
  return nullptr;
}

std::unique_ptr<TEnvelopeKey> UnlockEnvelope(std::string_view file, std::string_view entry,
                                             const std::string& name) {
  CheckEnvelopeHeader(file, name);
  const std::size_t slots = SlotCount(file);
  const std::string_view header = file.substr(0, HeaderLength(slots));
  TLockedKey wrapping;
  std::array<std::uint8_t, kRecoveryBytes> recovery{};
  // A recovery key costs no derivation, so it is tried first.
  if (DecodeRecoveryKey(entry, recovery.data())) {
    // The recovery bytes are wiped once the wrapping key exists.
    DeriveFromRecovery(wrapping, recovery.data());
    sodium_memzero(recovery.data(), recovery.size());
    for (std::size_t slot = 0; slot < slots; ++slot)
      if (static_cast<std::uint8_t>(header[kSlotsAt + slot * kSlotBytes]) == kSlotRecovery)
        if (auto key = UnlockEnvelopeWithKey(file, wrapping.Data())) return key;
  }
  // Runs only when a recovery slot exists but a password slot also matched; either way
  // UnlockEnvelopeWithKey tries all slots with the current wrapping key.
  const auto tryPassword = [&]() -> std::unique_ptr<TEnvelopeKey> {
    for (std::size_t slot = 0; slot < slots; ++slot)
      if (static_cast<std::uint8_t>(header[kSlotsAt + slot * kSlotBytes]) == kSlotPassword)
        if (auto key = UnlockEnvelopeWithKey(file, wrapping.Data())) return key;
    return nullptr;
  };
  // The header's cost is within bounds here, so failure to derive means lack of memory.
  if (!DeriveFromPassword(wrapping, entry, header))
    throw EStoreError("There is not enough memory to derive the key from the password.");
  if (auto key = tryPassword()) return key;
  // A file encrypted before passwords were normalised took the bytes as typed.
  if (NormalisedPassword(entry) == entry) return nullptr;
  // Reached only when normalising changed the entry, so the second Argon2id run is spent only
  // where a different key is possible.
  if (!DeriveFromBytes(wrapping, entry, header))
    throw EStoreError("There is not enough memory to derive the key from the password.");
  return tryPassword();
}

// An empty password is returned as it is. For valid UTF-8, NFC gives precomposed and decomposed
// accents the same bytes.
std::string NormalisedPassword(std::string_view password) {
  // Bytes that are no UTF-8 have no other spelling: they stay as they are
  // (the normaliser would make each a U+FFFD, and so many passwords one).
  if (password.empty() || u8_check(Bytes(password), password.size()) != nullptr)
    return std::string(password);
  std::size_t length = 0;
  std::uint8_t* composed =
      u8_normalize(UNINORM_NFC, Bytes(password), password.size(), nullptr, &length);
  // u8_normalize returns newly allocated memory, which is wiped before it is freed.
  if (composed == nullptr) return std::string(password);  // out of memory: as typed
  std::string result(reinterpret_cast<const char*>(composed), length);
  sodium_memzero(composed, length);
  std::free(composed);
  return result;
}

// The byte comparison first avoids normalising when the two are already equal.
bool SamePassword(std::string_view a, std::string_view b) {
  return a == b || NormalisedPassword(a) == NormalisedPassword(b);
}

// Drops dashes and spaces, folds to upper case, and regroups as six characters with a dash before
// every seventh. The result must be exactly 55 characters.
std::optional<std::string> NormalisedRecoveryKey(std::string_view entry) {
  std::string text;
  for (const char c : entry) {
    if (c == '-' || c == ' ') continue;
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Letters easily taken for digits read as those digits.
    if (upper == 'O') upper = '0';
    if (upper == 'I' || upper == 'L') upper = '1';
    // strchr also finds the string's terminator, so a zero byte must be refused separately.
    if (upper == '\0' || std::strchr(kRecoveryAlphabet, upper) == nullptr) return std::nullopt;
    if (!text.empty() && text.size() % (kRecoveryGroupLength + 1) == kRecoveryGroupLength)
      text += '-';
    text += upper;
  }
  // 48 symbols plus 7 dashes; shorter or longer entries are no recovery key.
  if (text.size() != kRecoveryChars + kRecoveryGroups - 1) return std::nullopt;
  return text;
}

}  // namespace tf
