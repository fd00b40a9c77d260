// What the window says when the data cannot reach the disk: a save that
// failed, a file opened read-only, unsaved changes at closing, and a data
// file that cannot be read with no backup to fall back on. Plain words about
// the file and what the user can do, never a bug report.
#pragma once

#include <string>

#include "app/Global.h"

namespace tf {

// The message box after the first save of a run of failed ones.
std::string SaveFailedMessage(const TSaveFailure& failure);
// The notice line while changes stay unsaved.
std::string NotSavedNotice(const TSaveFailure& failure);
// The question when the window closes with changes not on disk.
std::string UnsavedQuestion(const TSaveFailure& failure);
// A data file that cannot be read and has no daily backup that reads.
std::string UnreadableFileMessage(const std::string& path, const std::string& reason);

}  // namespace tf
