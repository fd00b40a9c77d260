// Whether a new password can protect a data file, asked in one place by
// every place that sets one: "Setup Password" in the window and encrypt on
// the command line.
#pragma once

#include <string>
#include <string_view>

namespace tf {

// Something is left once blanks and control characters (Unicode spaces,
// C0 and C1 controls, the byte-order mark) are taken away. A password of
// nothing else would be trimmed to nothing and protect nothing.
bool IsUsablePassword(std::string_view password);

// The sentence that refuses a password that is not usable.
std::string UnusablePasswordMessage();

// What is wrong with a new password typed twice: empty when `password` is
// usable and `confirmation` is the same; otherwise the sentence to show.
std::string NewPasswordProblem(std::string_view password, std::string_view confirmation);

}  // namespace tf
