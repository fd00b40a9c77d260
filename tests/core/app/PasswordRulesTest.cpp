// Whether a new password is usable: anything but blanks and control
// characters, in ASCII and beyond; and two entries that must agree.
#include <gtest/gtest.h>

#include "app/PasswordRules.h"

namespace tf {
namespace {

TEST(PasswordRulesTest, OnlyBlanksAndControlCharactersAreNoPassword) {
  const struct {
    const char* Name;
    std::string Password;
    bool Usable;
  } cases[] = {
      {"empty", "", false},
      {"blanks", "   ", false},
      {"tab and line ends", "\t\r\n", false},
      {"control characters", std::string("\x01\x1f\x7f", 3), false},
      {"NUL", std::string(1, '\0'), false},
      {"no-break space", "\xC2\xA0", false},
      {"C1 control", "\xC2\x85", false},
      {"ideographic space", "\xE3\x80\x80", false},
      {"zero-width space and byte-order mark", "\xE2\x80\x8B\xEF\xBB\xBF", false},
      {"a word", "sesame", true},
      {"a word with blanks around", "  sesame\t", true},
      {"one sign", " . ", true},
      {"accented letter", "\xC3\xA9", true},
      {"a byte that is no UTF-8", "\xFF", true},
      {"a cut sequence", "\xE3\x80", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUsablePassword(c.Password), c.Usable) << c.Name;
}

TEST(PasswordRulesTest, ANewPasswordIsTypedTwiceTheSame) {
  EXPECT_EQ(NewPasswordProblem("sesame", "sesame"), "");
  EXPECT_EQ(NewPasswordProblem("sesame", "Sesame"),
            "The two passwords differ: type the same password in both boxes.");
  EXPECT_EQ(NewPasswordProblem("sesame", ""),
            "The two passwords differ: type the same password in both boxes.");
  // A blank one is refused as such, whatever the second box holds.
  EXPECT_EQ(NewPasswordProblem(" \t", " \t"), UnusablePasswordMessage());
}

}  // namespace
}  // namespace tf
