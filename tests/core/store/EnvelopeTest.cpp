// The encrypted data file: a round trip through the sealed bytes, every byte
// flipped and every cut refused, the password and the recovery key (the
// password in either Unicode spelling), a header of a later format, and
// headers changed to ask a cost or name a format no Tallyfold writes.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>

#include "model/Account.h"
#include "store/DataFile.h"
#include "store/Envelope.h"
#include "store/StoreError.h"
#include "support/CraftedEnvelope.h"

namespace tf::testing {
namespace {

// Argon2id at its least: the header records the cost, so nothing else changes.
struct EnvelopeTest : ::testing::Test {
  void SetUp() override { SetKeyCostForNewFiles({1, 8}); }
  void TearDown() override { SetKeyCostForNewFiles(DefaultKeyCost()); }
};

std::string SampleContent(std::size_t size) {
  std::string content;
  for (std::size_t i = 0; content.size() < size; ++i) content += "row " + std::to_string(i) + ";";
  content.resize(size);
  return DeflateContent(content);
}

std::string Expect(const std::function<void()>& action) {
  try {
    action();
  } catch (const EEnvelopeError& error) {
    return error.what();
  }
  ADD_FAILURE() << "nothing was refused";
  return {};
}

TEST_F(EnvelopeTest, TheSealedFileOpensToTheSameStreamWithThePasswordOnly) {
  // Sizes around the chunk size: one part, exactly one part, several parts.
  for (const std::size_t size : {0u, 10u, 256u * 1024u, 600u * 1024u}) {
    const std::string compressed = size == 0 ? std::string() : SampleContent(size);
    const auto key = TEnvelopeKey::Create("horse battery", false);
    const std::string file = key->Seal(compressed);
    EXPECT_TRUE(IsEnvelope(file));
    EXPECT_EQ(file.find(compressed.substr(0, 64)), compressed.empty() ? 0u : std::string::npos);
    const auto opened = UnlockEnvelope(file, "horse battery", "f.tfold");
    ASSERT_NE(opened, nullptr) << size;
    EXPECT_EQ(opened->Open(file, "f.tfold"), compressed) << size;
    EXPECT_EQ(UnlockEnvelope(file, "Horse battery", "f.tfold"), nullptr);
    EXPECT_EQ(UnlockEnvelope(file, "", "f.tfold"), nullptr);
  }
}

TEST_F(EnvelopeTest, TheFileDoesNotBeginAsAZlibStream) {
  const std::string file = TEnvelopeKey::Create("pw", false)->Seal(SampleContent(100));
  const unsigned cmf = static_cast<std::uint8_t>(file[0]), flg = static_cast<std::uint8_t>(file[1]);
  EXPECT_FALSE((cmf & 0x0F) == 8 && (cmf * 256 + flg) % 31 == 0);
  // The plain reader, as an earlier version has it, refuses it as no zlib data.
  TAccount root(nullptr, TBoneKind::List);
  EXPECT_THROW(root.LoadFromCompressedStream(file), EStoreError);
}

TEST_F(EnvelopeTest, EveryByteFlippedAndEveryCutIsRefusedAsDamaged) {
  const std::string compressed = SampleContent(300);
  const auto key = TEnvelopeKey::Create("pw", true);
  const std::string file = key->Seal(compressed);
  for (std::size_t i = 0; i < file.size(); ++i) {
    std::string changed = file;
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    bool refused = false;
    try {
      const auto opened = UnlockEnvelope(changed, "pw", "f.tfold");
      // A flipped wrapped key opens with nothing; the content fails with the key.
      refused = opened == nullptr || (opened->Open(changed, "f.tfold"), false);
    } catch (const EEnvelopeError&) {
      refused = true;
    }
    EXPECT_TRUE(refused) << "byte " << i;
    // The key already held refuses the changed file too, as a save's reader would.
    EXPECT_THROW(key->Open(changed, "f.tfold"), EEnvelopeError) << "byte " << i;
  }
  for (std::size_t length = 0; length < file.size(); ++length) {
    const std::string cut = file.substr(0, length);
    if (length >= 8) {
      const std::string message = Expect([&] { key->Open(cut, "f.tfold"); });
      EXPECT_NE(message.find("The data file is damaged or was changed outside Tallyfold: "),
                std::string::npos)
          << length << ": " << message;
    }
    EXPECT_THROW(key->Open(cut, "f.tfold"), EStoreError) << length;
  }
}

TEST_F(EnvelopeTest, PartsInAnotherOrderOrFromAnotherSaveAreRefused) {
  // Bytes that do not compress, so the sealed file has three parts.
  std::mt19937 random(7);
  std::string compressed(700 * 1024, '\0');
  for (char& c : compressed) c = static_cast<char>(random());
  const auto key = TEnvelopeKey::Create("pw", false);
  const std::string first = key->Seal(compressed), second = key->Seal(compressed);
  ASSERT_EQ(first.size(), second.size());
  const std::size_t headerEnd = key->Header().size() + 24 + 16;
  const std::size_t part = 256 * 1024 + 17;
  std::string swapped = first;
  swapped.replace(headerEnd, part, first.substr(headerEnd + part, part));
  swapped.replace(headerEnd + part, part, first.substr(headerEnd, part));
  EXPECT_THROW(key->Open(swapped, "f"), EEnvelopeError);
  std::string mixed = first;
  mixed.replace(headerEnd + part, part, second.substr(headerEnd + part, part));
  EXPECT_THROW(key->Open(mixed, "f"), EEnvelopeError);
  // The last part dropped: what is left ends on a whole part, yet not the final one.
  EXPECT_THROW(key->Open(first.substr(0, headerEnd + 2 * part), "f"), EEnvelopeError);
  EXPECT_THROW(key->Open(first + "x", "f"), EEnvelopeError);
}

TEST_F(EnvelopeTest, TheRecoveryKeyOpensTheFileAndSurvivesANewPassword) {
  const auto key = TEnvelopeKey::Create("old password", true);
  const std::string recovery = key->NewRecoveryKey();
  ASSERT_EQ(recovery.size(), 8u * 6u + 7u);
  EXPECT_EQ(recovery[6], '-');
  EXPECT_TRUE(key->HasRecoveryKey());
  const std::string compressed = SampleContent(1000);
  const auto renewed = key->Rewrapped("new password");
  const std::string file = renewed->Seal(compressed);
  EXPECT_EQ(UnlockEnvelope(file, "old password", "f"), nullptr);
  ASSERT_NE(UnlockEnvelope(file, "new password", "f"), nullptr);
  // Typed in lower case, with blanks instead of dashes, O for 0 and l for 1.
  std::string typed;
  for (char c : recovery)
    typed += c == '-' ? ' ' : c == '0' ? 'o' : c == '1' ? 'l' : std::tolower(c);
  const auto byRecovery = UnlockEnvelope(file, typed, "f");
  ASSERT_NE(byRecovery, nullptr);
  EXPECT_EQ(byRecovery->Open(file, "f"), compressed);
  std::string wrong = recovery;
  wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
  EXPECT_EQ(UnlockEnvelope(file, wrong, "f"), nullptr);
  // Without a recovery slot no recovery key opens it.
  const std::string plainSlots = TEnvelopeKey::Create("pw", false)->Seal(compressed);
  EXPECT_EQ(UnlockEnvelope(plainSlots, recovery, "f"), nullptr);
}

TEST_F(EnvelopeTest, ALaterFormatIsNamedAndAFormatNoTallyfoldWroteIsDamaged) {
  const auto key = TEnvelopeKey::Create("pw", false);
  EXPECT_EQ(key->Cost().Passes, 1u);
  const std::string file = key->Seal(SampleContent(100));
  const struct {
    std::uint16_t Version;
    const char* Said;
  } cases[] = {
      {2, "was encrypted by a later version of Tallyfold (format 2); this version reads format 1"},
      {8, "later version of Tallyfold (format 8)"},
      // A damaged byte, not a format that could come.
      {9, "damaged or was changed outside Tallyfold: \"f.tfold\". Its format number (9) is none"},
      {254, "damaged or was changed outside Tallyfold: \"f.tfold\". Its format number (254)"},
      {257, "damaged or was changed outside Tallyfold: \"f.tfold\". Its format number (257)"},
      {0, "damaged or was changed outside Tallyfold: \"f.tfold\". Its format number (0)"},
  };
  for (const auto& c : cases) {
    // As a damaged byte leaves it (checksum broken) and as a writer would (checksum sound).
    std::string damaged = file;
    damaged[8] = static_cast<char>(c.Version & 0xFF);
    damaged[9] = static_cast<char>(c.Version >> 8);
    for (const std::string& changed : {damaged, test::WithFormatVersion(file, c.Version)}) {
      const std::string message = Expect([&] { UnlockEnvelope(changed, "pw", "f.tfold"); });
      EXPECT_NE(message.find(c.Said), std::string::npos) << c.Version << ": " << message;
    }
  }
}

// The header's checksum is no secret: a cost raised in it must be refused
// before the key is derived, not minutes and gigabytes later.
TEST_F(EnvelopeTest, ACostNoTallyfoldWritesIsRefusedBeforeAnyKeyIsDerived) {
  const std::string file = TEnvelopeKey::Create("pw", false)->Seal(SampleContent(100));
  constexpr std::uint32_t kGiB = 1024 * 1024;  // in KiB
  const struct {
    std::uint32_t Passes, MemoryKiB;
    const char* Said;
  } refused[] = {
      {64, 4 * kGiB, "64 passes over 4096 MiB"},  // minutes and 4 GiB
      {9, 8, "9 passes over 8 KiB"},              // more passes than any version asks
      {1, kGiB + 1, "1 passes over 1048577 KiB"},
      {8, kGiB, "8 passes over 1024 MiB"},  // each within bounds, together not
      {0xFFFFFFFF, 0xFFFFFFFF, "4294967295 passes"},
      {0, 8, "0 passes over 8 KiB"},
  };
  for (const auto& c : refused) {
    const std::string changed = test::WithKeyCost(file, c.Passes, c.MemoryKiB);
    const std::string message = Expect([&] { UnlockEnvelope(changed, "pw", "f.tfold"); });
    EXPECT_NE(message.find("The data file is damaged or was changed outside Tallyfold: "
                           "\"f.tfold\". Its header asks for a key derivation of " +
                           std::string(c.Said)),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("A changed header is a changed file"), std::string::npos) << message;
  }
  // What this version writes, and up to four times as much for a later one.
  for (const TKeyCost cost : {DefaultKeyCost(), TKeyCost{8, 8}, TKeyCost{8, 256 * 1024},
                              TKeyCost{2, kGiB}, TKeyCost{1, 8}})
    EXPECT_NO_THROW(CheckEnvelopeHeader(test::WithKeyCost(file, cost.Passes, cost.MemoryKiB), "f"))
        << cost.Passes << " " << cost.MemoryKiB;
  // Nor does this version write a cost it would refuse, whatever it is told.
  SetKeyCostForNewFiles({64, 4 * kGiB});
  const TKeyCost written = KeyCostForNewFiles();
  EXPECT_NO_THROW(
      CheckEnvelopeHeader(test::WithKeyCost(file, written.Passes, written.MemoryKiB), "f"));
  EXPECT_EQ(written.Passes, 8u);
}

// A composed é (one character) and a decomposed one (e and a combining
// accent) are the same password, set one way and typed the other.
TEST_F(EnvelopeTest, ThePasswordOpensInEitherUnicodeSpelling) {
  const std::string composed = "Caf\xC3\xA9 cr\xC3\xA8me",
                    decomposed = "Cafe\xCC\x81 cre\xCC\x80me";
  EXPECT_EQ(NormalisedPassword(decomposed), composed);
  EXPECT_TRUE(SamePassword(composed, decomposed));
  EXPECT_FALSE(SamePassword(composed, "Cafe creme"));
  // Bytes that are no UTF-8 stay as they are: two such passwords stay two.
  EXPECT_EQ(NormalisedPassword("a\xFF\xFE"), "a\xFF\xFE");
  EXPECT_FALSE(SamePassword("a\xFF\xFE", "a\xFE\xFF"));
  const std::string compressed = SampleContent(100);
  for (const auto& [set, typed] : {std::pair{composed, decomposed}, std::pair{decomposed, composed},
                                   std::pair{std::string("a\xFF\xFE"), std::string("a\xFF\xFE")}}) {
    const std::string file = TEnvelopeKey::Create(set, false)->Seal(compressed);
    const auto opened = UnlockEnvelope(file, typed, "f");
    ASSERT_NE(opened, nullptr) << set;
    EXPECT_EQ(opened->Open(file, "f"), compressed);
    // A new password is set the same way.
    const std::string renewed = opened->Rewrapped(set)->Seal(compressed);
    EXPECT_NE(UnlockEnvelope(renewed, typed, "f"), nullptr) << set;
    EXPECT_EQ(UnlockEnvelope(file, "Cafe creme", "f"), nullptr);
  }
}

// Made before passwords were normalised, with the password typed as "Cafe"
// and a combining accent: the bytes as typed still open it.
TEST_F(EnvelopeTest, AFileEncryptedWithTheBytesAsTypedStillOpens) {
  const std::string file =
      ReadWholeFile(std::string(TALLYFOLD_TEST_DATA) + "/store/decomposed-password.tfold");
  const auto key = UnlockEnvelope(file, "Cafe\xCC\x81", "f");
  ASSERT_NE(key, nullptr);
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromCompressedStream(key->Open(file, "f"));
  ASSERT_EQ(root.RowCount(), 1);
  EXPECT_EQ(root.AccountAt(0)->FieldAt(TAccount::fAccountName)->AsString(), "Cheque");
  EXPECT_EQ(UnlockEnvelope(file, "Cafe", "f"), nullptr);
}

}  // namespace
}  // namespace tf::testing
