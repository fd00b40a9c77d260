// What keeps a recovery key outside the program: the text file the user
// saves and the page the user prints, each with the key and what it is for.
#pragma once

#include <string>

namespace tf {

// The name proposed for the file.
inline constexpr const char* kRecoveryKeyFileName = "Tallyfold recovery key.txt";

// The key on a line of its own, after a line saying what it opens.
std::string RecoveryKeyFileText(const std::string& key, const std::string& dataFilePath);

// The same as a small HTML page for printing.
std::string RecoveryKeyPage(const std::string& key, const std::string& dataFilePath);

}  // namespace tf
