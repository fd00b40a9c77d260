/*
 * Turns a failed save or an unreadable data file into the words the window shows. Each message
 * quotes the path and makes the system's reason a sentence of its own. A read-only failure is told
 * as lasting for the whole run, while any other failure promises a retry with the next change.
 */
#include "app/SaveTrouble.h"

namespace tf {
namespace {

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// The system's words as a sentence of their own.
std::string Sentence(std::string text) {
  // "No space left on device" gains a final period; a reason that is empty or already ends in one
  // is kept as it is.
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

}  // namespace

std::string SaveFailedMessage(const TSaveFailure& failure) {
  const std::string reason = Sentence(failure.Reason);
  // When read-only, the reason follows the first sentence on the same line, and no retry is
  // offered, since every save is refused.
  if (failure.ReadOnly)
    return "Your changes cannot be saved to " + Quoted(failure.Path) + ". " + reason +
           "\n\nThey are kept in memory while Tallyfold runs; when you close it, you can save a "
           "copy of all your data elsewhere.";
  return "Your changes could not be saved to " + Quoted(failure.Path) + ".\n\n" + reason +
         "\n\nThey are kept in memory, and the next change saves them again. Make room on the "
         "disk, or check that the folder exists and the file can be written. If they are still "
         "not saved when you close Tallyfold, it asks what to do with them.";
}

std::string NotSavedNotice(const TSaveFailure& failure) {
  if (failure.ReadOnly)
    return "Opened read-only: your changes are kept in memory only. Closing Tallyfold offers to "
           "save a copy elsewhere.";
  return "Not saved: " + Sentence(failure.Reason) +
         " Your changes are kept in memory and saved again with the next change.";
}

// Only the writable case offers to try again; a read-only file can only be copied elsewhere or its
// changes left behind.
std::string UnsavedQuestion(const TSaveFailure& failure) {
  if (failure.ReadOnly)
    return "Your changes cannot be saved to " + Quoted(failure.Path) + ". " +
           Sentence(failure.Reason) +
           "\n\nSave a copy of all your data elsewhere, or quit without saving the changes?";
  return "Your latest changes are not saved in " + Quoted(failure.Path) + ".\n\n" +
         Sentence(failure.Reason) +
         "\n\nTry again, save a copy of all your data elsewhere, or quit without saving them?";
}

std::string UnreadableFileMessage(const std::string& path, const std::string& reason) {
  return "Tallyfold cannot read the data file " + Quoted(path) + ".\n\n" + Sentence(reason) +
         "\n\nThe file was left as it is, and nothing will be written to it. No daily backup "
         "of it could be read either. If you have a copy made with \"Create Backup\", open "
         "that copy (double-click it, or name it when starting Tallyfold). To start afresh, "
         "move the damaged file to another folder and start Tallyfold again.";
}

}  // namespace tf
