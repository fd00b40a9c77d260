// The record store's one structural class: a table (kind List) or a row
// (kind Single), each with its own columns, table-level columns, rows and
// child tables. The whole tree below a root is read and written in one pass.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "store/Atom.h"
#include "store/BoneBase.h"
#include "store/BoneFieldList.h"
#include "store/StoreChanges.h"

namespace tf {

class TByteSource;

enum class TBoneKind : std::uint8_t { List = 0, Single = 1 };

class TBone : public TBoneBase {
 public:
  using TRowCompare = std::function<int(const TBone* a, const TBone* b)>;

  TBone(TBone* owner, TBoneKind kind);
  virtual ~TBone() = default;
  TBone(const TBone&) = delete;
  TBone& operator=(const TBone&) = delete;

  TBone* OwnerBone() const { return static_cast<TBone*>(Owner()); }

  const std::string& Name() const { return Name_; }
  void SetName(const std::string& name) {
    NoteHeadChange();
    Name_ = TAtom(name);
    NoteContentChange();
  }
  const std::string& Info() const { return Info_; }
  void SetInfo(const std::string& info) {
    NoteHeadChange();
    Info_ = TAtom(info);
    NoteContentChange();
  }
  // Stored flags: setting one to another value counts as a change of the content.
  TStoredFlag<TFlagSlot::Flag1> Flag1;
  TStoredFlag<TFlagSlot::Flag2> Flag2;
  TStoredFlag<TFlagSlot::Flag3> Flag3;
  TStoredFlag<TFlagSlot::Deleted> Deleted;

  TBoneKind Kind() const { return Kind_; }
  // Which class of the model this object is, without a dynamic_cast: each
  // model class sets its own tag (T::kClassTag) in its constructor; 0 is
  // none. See BoneAs.
  std::uint8_t ClassTag() const { return ClassTag_; }
  const std::string& DisplayTemplate() const { return DisplayTemplate_; }
  void SetDisplayTemplate(const std::string& text) {
    NoteHeadChange();
    DisplayTemplate_ = TAtom(text);
    NoteContentChange();
  }

  virtual void SetModified(bool modified) { Modified_ = modified; }
  virtual bool GetModified() const { return Modified_; }

  TBoneFieldList& Fields() { return Fields_; }
  const TBoneFieldList& Fields() const { return Fields_; }
  TBoneFieldList& ListFields() { return Parts().ListFields; }
  const TBoneFieldList& ListFields() const { return PartsOrNone().ListFields; }
  TBoneBaseList<TBone>& Rows() { return Parts().Rows; }
  const TBoneBaseList<TBone>& Rows() const { return PartsOrNone().Rows; }
  TBoneBaseList<TBone>& Children() { return Parts().Children; }
  const TBoneBaseList<TBone>& Children() const { return PartsOrNone().Children; }

  TBoneField* FieldAt(int index) { return Fields_.FieldByIndex(index); }
  const TBoneField* FieldAt(int index) const { return Fields_.FieldByIndex(index); }
  void MoveField(int from, int to) { Fields_.MoveField(from, to); }
  TBoneField* ListFieldAt(int index) {
    return Parts_ ? Parts_->ListFields.FieldByIndex(index) : nullptr;
  }
  const TBoneField* ListFieldAt(int index) const {
    return PartsOrNone().ListFields.FieldByIndex(index);
  }
  void MoveListField(int from, int to) { ListFields().MoveField(from, to); }
  TBone* RowAt(int index) const { return PartsOrNone().Rows.GetItem(index); }
  void MoveRow(int from, int to) { Rows().Move(from, to); }
  TBone* ChildAt(int index) const { return PartsOrNone().Children.GetItem(index); }
  void MoveChild(int from, int to) { Children().Move(from, to); }

  std::string GetKindName() const { return Kind_ == TBoneKind::List ? "list" : "single"; }
  void SetKindName(const std::string& name);

  virtual void AfterRead() {}
  virtual std::string DisplayText() const { return Fields_.FormatText(DisplayTemplate_); }
  TBone* AddRow(std::unique_ptr<TBone> row);
  virtual TBone* NewRow(TBoneKind kind);
  TBone* AddChild(std::unique_ptr<TBone> table);
  virtual TBone* NewChild(TBoneKind kind);
  // Row editors are windows; the desktop program supplies them.
  virtual bool EditList() { return false; }
  virtual bool Edit(void* ownerWindow) { return false; }
  virtual bool LoadsChildTables() const { return true; }
  virtual bool SavesChildTables() const { return LoadsChildTables(); }

  int RowCount() const { return PartsOrNone().Rows.Count(); }
  int LiveRowCount() const;
  int ChildCount() const { return PartsOrNone().Children.Count(); }
  void AssignFields(const TBone* source, bool withListFields);
  // Sorts the rows with a three-way comparison (negative: a before b).
  void SortRows(const TRowCompare& compare);

  void WriteTo(TStreamWriter& writer) const;
  void ReadFrom(TStreamReader& reader, int depth = 0);
  // The uncompressed content: exactly this object's record.
  void SaveToStream(std::string& out) const;
  void LoadFromStream(TByteSource& source);
  void SaveToCompressedStream(std::string& out) const;
  void LoadFromCompressedStream(std::string_view compressed);
  void SaveToFile(const std::string& path, bool compressed) const;
  void LoadFromFile(const std::string& path, bool compressed);

  // The deepest nesting of tables a file may have; this program's files have four.
  static constexpr int kMaxDepth = 64;

 protected:
  // Subclasses give every object the same columns, built once per class.
  void AddDefinedFields(TBoneFieldList& list, const std::vector<const TFieldDefNode*>& schema);
  void SetClassTag(std::uint8_t tag) { ClassTag_ = tag; }
  void SetName(TAtom name) {
    NoteHeadChange();
    Name_ = name;
  }
  void SetDisplayTemplate(TAtom text) {
    NoteHeadChange();
    DisplayTemplate_ = text;
  }

 private:
  friend class TChangeJournal;
  // The object whose stored flag `flag` is (ChangeJournal.cpp).
  static TBone* OfFlag(const void* flag, TFlagSlot slot);
  void SetFlag(TFlagSlot slot, bool value);
  // Name, info, kind and display template about to change.
  void NoteHeadChange() {
    if (RecordingStep != 0) [[unlikely]]
      JournalNoteHead(*this);
  }
  static void JournalNoteHead(TBone& bone);
  static void JournalNoteRead(TBone& bone);

  // What only a table has: rows, child tables, table-level columns and the
  // names of its stored procedures. A row has none of them, so a row made by
  // the million carries a null pointer instead; they come with first use.
  struct TTableParts {
    explicit TTableParts(TBone* owner) : Rows(owner), Children(owner), ListFields(owner) {}
    TBoneBaseList<TBone> Rows;
    TBoneBaseList<TBone> Children;
    TBoneFieldList ListFields;
    TAtom Procs[5];  // select, search, delete, update, insert
  };
  TTableParts& Parts();
  const TTableParts& PartsOrNone() const;
  void ReadProcs(TStreamReader& reader, std::string& scratch);
  void ReadListFields(TStreamReader& reader);

  TAtom Name_, Info_;
  TBoneFieldList Fields_;
  TBoneKind Kind_;
  std::uint8_t ClassTag_ = 0;
  TStoredFlag<TFlagSlot::Modified> Modified_;
  // The recorded step this object was made in (0: none). Its own changes
  // need no recording: undoing the step takes the whole object away.
  std::uint32_t BornInStep_ = RecordingStep;
  TAtom DisplayTemplate_;
  std::unique_ptr<TTableParts> Parts_;
};

// `bone` as a T when its class tag says it is one, else null: a subclass of T
// keeps T's tag, so this agrees with dynamic_cast for the model's classes.
template <class T>
T* BoneAs(TBone* bone) {
  return bone != nullptr && bone->ClassTag() == T::kClassTag ? static_cast<T*>(bone) : nullptr;
}
template <class T>
const T* BoneAs(const TBone* bone) {
  return bone != nullptr && bone->ClassTag() == T::kClassTag ? static_cast<const T*>(bone)
                                                             : nullptr;
}

// Builds a class's column definitions once: each entry as `Define` would make it.
struct TColumnSpec {
  const char* FieldName;
  TBoneFieldKind Kind;
  TVariant Default;
  bool AllowNull = true;
  bool IsKey = false;
};
std::vector<const TFieldDefNode*> BuildSchema(const std::vector<TColumnSpec>& columns);

}  // namespace tf
