/*
 * Builds the two forms of a recovery key kept outside the program: plain text for a file and an
 * HTML page for printing. Both open with the same sentence naming the data file.
 */
#include "app/RecoveryKeyText.h"

namespace tf {
namespace {

std::string Purpose(const std::string& dataFilePath) {
  return "This Tallyfold recovery key opens the encrypted data file \"" + dataFilePath +
         "\" as its password does: type it where Tallyfold asks for the password.";
}

constexpr const char* kKeepApart = "Keep it apart from the computer, where nobody else finds it.";

// Only the four characters that could end a tag or an attribute are replaced; a path A&B becomes
// A&amp;B. The page escapes the path sentence and the key, and kKeepApart holds none of the four.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string RecoveryKeyFileText(const std::string& key, const std::string& dataFilePath) {
  return Purpose(dataFilePath) + "\n\n" + key + "\n\n" + kKeepApart + "\n";
}

std::string RecoveryKeyPage(const std::string& key, const std::string& dataFilePath) {
  return "<html><body><h2>Tallyfold recovery key</h2><p>" + Escaped(Purpose(dataFilePath)) +
         "</p><p style=\"font-family: monospace; font-size: 16pt\">" + Escaped(key) + "</p><p>" +
         kKeepApart + "</p></body></html>";
}

}  // namespace tf
