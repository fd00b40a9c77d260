// The preferences read when they are needed rather than cached: the statement
// format last chosen for an import, the folder it came from and whether the getting-started panel
// may be shown.
#pragma once

#include <string>

#include "base/PreferenceStore.h"

namespace tf {

class TAppPreferences {
 public:
  static constexpr const char* kImportFileIndexSetting = "importfileindex";
  static constexpr const char* kShowHelpSetting = "showhelp";
  static constexpr const char* kImportFolderSetting = "importfolder";
  static constexpr int kImportFormatCount = 9;  // the formats, "Other bank (CSV)" (8) and QIF (9)
  static constexpr int kDefaultImportFileIndex = 5;

  explicit TAppPreferences(TPreferenceStore& store);

  // The statement format 1 to 7 or 9 (QIF), or 8 for "Other bank (CSV)"; 5 (OFX) when
  // none is stored or the stored text is not one of those numbers.
  int GetImportFileIndex() const;
  void SetImportFileIndex(int index);

  // The folder of the last statement imported; empty when none was.
  std::string GetImportFolder() const { return store_.ReadSetting(kImportFolderSetting); }
  void SetImportFolder(const std::string& folder) {
    store_.WriteSetting(kImportFolderSetting, folder);
  }

  // Any stored text hides the panel; hiding writes "no", allowing writes "".
  bool ShowHelp() const;
  void SetShowHelp(bool show);

 private:
  TPreferenceStore& store_;
};

}  // namespace tf
