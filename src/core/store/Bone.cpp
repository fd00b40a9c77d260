/*
 * Implements TBone's table parts, kind and row editing, row sorting, and the record format that
 * saves and loads a whole tree. WriteTo emits a fixed order: texts, flags, kind name, five
 * procedure names, rows, child tables, then columns and table-level columns. ReadFrom reads that
 * order back recursively, reusing the atoms an object already holds when the stream repeats them.
 * It rebuilds rows and children through the virtual NewRow and NewChild, so subclasses choose
 * their types. The stream, compressed and file entry points all wrap ReadFrom and WriteTo, and add
 * flag updates, an end-of-stream check and error wrapping.
 */
#include "store/Bone.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "store/BackgroundSource.h"
#include "store/BlockDeflater.h"
#include "store/DataFile.h"
#include "store/StoreError.h"
#include "store/ValueStream.h"

namespace tf {

TBone::TBone(TBone* owner, TBoneKind kind) : TBoneBase(owner), Fields_(this), Kind_(kind) {}

TBone::TTableParts& TBone::Parts() {
  // Parts are made on first non-const access, so const queries never allocate.
  if (!Parts_) Parts_ = std::make_unique<TTableParts>(this);
  return *Parts_;
}

const TBone::TTableParts& TBone::PartsOrNone() const {
  // Shared, ownerless and only read: it stands in for every object without parts.
  static const TTableParts none(nullptr);
  return Parts_ ? *Parts_ : none;
}

void TBone::SetKindName(const std::string& name) {
  std::size_t from = 0, to = name.size();
  while (from < to && (name[from] == ' ' || (name[from] > 0 && name[from] < ' '))) ++from;
  while (to > from && (name[to - 1] == ' ' || (name[to - 1] > 0 && name[to - 1] < ' '))) --to;
  std::string lower = name.substr(from, to - from);
  // ASCII-only lowercasing: " List\t" becomes "list".
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  TBoneKind kind = Kind_;
  // Any other name keeps the current kind instead of failing.
  if (lower == "list")
    kind = TBoneKind::List;
  else if (lower == "single")
    kind = TBoneKind::Single;
  if (kind == Kind_) return;
  // The head is noted before the change so the old kind is what gets recorded.
  NoteHeadChange();
  Kind_ = kind;
  NoteContentChange();
}

TBone* TBone::AddRow(std::unique_ptr<TBone> row) {
  return Rows().Add(std::move(row));
}

TBone* TBone::NewRow(TBoneKind kind) {
  return AddRow(std::make_unique<TBone>(this, kind));
}

TBone* TBone::AddChild(std::unique_ptr<TBone> table) {
  return Children().Add(std::move(table));
}

TBone* TBone::NewChild(TBoneKind kind) {
  return AddChild(std::make_unique<TBone>(this, kind));
}

int TBone::LiveRowCount() const {
  int live = 0;
  // A row without parts sees the shared empty list and counts 0.
  for (const auto& row : PartsOrNone().Rows.Items()) live += row->Deleted ? 0 : 1;
  return live;
}

void TBone::AssignFields(const TBone* source, bool withListFields) {
  if (source == nullptr) return;
  // Without table-level columns of its own, no value of the source's has a partner here.
  if (withListFields && Parts_) Parts_->ListFields.AssignValues(source->ListFields());
  Fields_.AssignValues(source->Fields_);
}

void TBone::SortRows(const TRowCompare& compare) {
  // Rows already in order stay as they are, and count as no change.
  if (!Parts_) return;
  // The check goes through the const Items so an already sorted list notes no change; only the
  // mutable Items below notes one.
  const auto& rows = std::as_const(Parts_->Rows).Items();
  const auto before = [&](const std::unique_ptr<TBone>& a, const std::unique_ptr<TBone>& b) {
    return compare(a.get(), b.get()) < 0;
  };
  if (std::is_sorted(rows.begin(), rows.end(), before)) return;
  auto& items = Parts_->Rows.Items();
  // A stable sort keeps rows that compare equal in their current order.
  std::stable_sort(items.begin(), items.end(), before);
}

void TBone::AddDefinedFields(TBoneFieldList& list,
                             const std::vector<const TFieldDefNode*>& schema) {
  list.AddDefinedFields(schema);
}

void TBone::WriteTo(TStreamWriter& writer) const {
  writer.WriteText(Name_.str());
  writer.WriteText(Info_.str());
  writer.WriteBool(Flag1);
  writer.WriteBool(Flag2);
  writer.WriteBool(Flag3);
  writer.WriteBool(GetModified());
  writer.WriteBool(Deleted);
  writer.WriteText(DisplayTemplate_.str());
  writer.WriteText(GetKindName());
  const TTableParts& parts = PartsOrNone();
  // Always five texts, empty ones included, so the reader can take a fixed count.
  for (const TAtom& proc : parts.Procs) writer.WriteText(proc.str());
  writer.WriteInteger(parts.Rows.Count());
  for (const auto& row : parts.Rows.Items()) {
    writer.RowBoundary();
    row->WriteTo(writer);
  }
  writer.WriteInteger(parts.Children.Count());
  for (const auto& child : parts.Children.Items()) child->WriteTo(writer);
  Fields_.WriteTo(writer);
  parts.ListFields.WriteTo(writer);
}

namespace {

// Consumes `text` when the stream goes on with it as this program writes a
// short ASCII text; every row repeats its table's few texts.
bool TryConsumeText(TStreamReader& reader, std::string_view text) {
  // The text must fit the single length byte and be ASCII. For example, "list" becomes the string
  // tag, 4, and then its four letters: 6 bytes in all.
  if (text.size() > 255 || !IsAscii(text)) return false;
  char bytes[257];
  bytes[0] = static_cast<char>(vt::String);
  bytes[1] = static_cast<char>(text.size());
  std::memcpy(bytes + 2, text.data(), text.size());
  // When the stream does not match, the caller falls back to ReadText.
  return reader.TryConsume(std::string_view(bytes, text.size() + 2));
}

// Reads a text and keeps the atom it is expected to be without interning again.
TAtom ReadAtom(TStreamReader& reader, std::string& scratch, TAtom expected) {
  if (TryConsumeText(reader, expected.str())) return expected;
  reader.ReadText(scratch);
  // An equal text read the slow way still keeps the existing atom.
  return scratch == expected.str() ? expected : TAtom(scratch);
}

}  // namespace

void TBone::ReadFrom(TStreamReader& reader, int depth) {
  // The root is depth 0 and each row or child adds 1, so a hostile nesting stops after 64 levels.
  if (depth > kMaxDepth) throw EReadError("Tables are nested too deeply");
  // Reading is never recorded: a journal over this tree must drop its steps.
  if (depth == 0 && WatchingJournal != nullptr) [[unlikely]]
    JournalNoteRead(*this);
  NoteContentChange();
  // One buffer for the whole read: every row's texts are compared with the
  // atoms it already has, and the rows below are read after the last use.
  thread_local std::string scratch;
  Name_ = ReadAtom(reader, scratch, Name_);
  Info_ = ReadAtom(reader, scratch, Info_);
  Flag1 = reader.ReadBool();
  Flag2 = reader.ReadBool();
  Flag3 = reader.ReadBool();
  SetModified(reader.ReadBool());
  Deleted = reader.ReadBool();
  DisplayTemplate_ = ReadAtom(reader, scratch, DisplayTemplate_);
  if (!TryConsumeText(reader, GetKindName())) {
    reader.ReadText(scratch);
    SetKindName(scratch);
  }
  ReadProcs(reader, scratch);
  // Old rows and children go first; Clear reports their removal to a watching journal.
  if (Parts_) {
    Parts_->Rows.Clear();
    Parts_->Children.Clear();
  }
  const std::int32_t rows = reader.ReadInteger();
  // Each row starts as Single, and its own record then sets its real kind.
  for (std::int32_t i = 0; i < rows; ++i) NewRow(TBoneKind::Single)->ReadFrom(reader, depth + 1);
  const std::int32_t children = reader.ReadInteger();
  for (std::int32_t i = 0; i < children; ++i)
    NewChild(TBoneKind::Single)->ReadFrom(reader, depth + 1);
  // Runs after rows and children are rebuilt but before this object's own columns are read.
  AfterRead();
  Fields_.ReadFrom(reader);
  ReadListFields(reader);
}

void TBone::ReadProcs(TStreamReader& reader, std::string& scratch) {
  const TTableParts& had = PartsOrNone();
  TAtom procs[5];
  // A row without parts gets them only when some procedure name is non-empty, so most rows stay
  // without them.
  bool any = Parts_ != nullptr;
  for (int i = 0; i < 5; ++i) {
    procs[i] = ReadAtom(reader, scratch, had.Procs[i]);
    any = any || !procs[i].empty();
  }
  if (any) std::copy(std::begin(procs), std::end(procs), Parts().Procs);
}

void TBone::ReadListFields(TStreamReader& reader) {
  const std::int32_t count = reader.ReadInteger();
  // A zero count on an object without parts allocates nothing.
  if (count != 0 || Parts_) Parts().ListFields.ReadColumns(reader, count);
}

void TBone::SaveToStream(std::string& out) const {
  TStreamWriter writer(out);
  WriteTo(writer);
}

void TBone::LoadFromStream(TByteSource& source) {
  TStreamReader reader(source);
  ReadFrom(reader);
  // Set even when trailing bytes then cause the throw.
  Flag3 = true;
  if (!reader.AtEnd()) throw EReadError("Invalid stream operation");
}

void TBone::SaveToCompressedStream(std::string& out) const {
  std::string content;
  SaveToStream(content);
  out = DeflateContent(content);
}

void TBone::LoadFromCompressedStream(std::string_view compressed) {
  TInflateSource source(compressed);
  // A large file inflates on a second core while this one parses.
  if (compressed.size() < 256 * 1024) {
    LoadFromStream(source);
    return;
  }
  TBackgroundSource ahead(source);
  LoadFromStream(ahead);
}

void TBone::SaveToFile(const std::string& path, bool compressed) const {
  if (!compressed) {
    std::string content;
    SaveToStream(content);
    WriteFileAtomically(path, content);
    return;
  }
  TBlockDeflater deflater;
  // The writer fills the deflater's buffer and passes full blocks through the sink; the last
  // partial buffer is added by hand before Finish.
  std::string buffer = deflater.TakeBuffer();
  TStreamWriter writer(buffer);
  writer.SetBlockSink(&deflater);
  WriteTo(writer);
  deflater.AddBlock(std::move(buffer));
  WriteFileAtomically(path, deflater.Finish());
}

void TBone::LoadFromFile(const std::string& path, bool compressed) {
  const std::string bytes = ReadWholeFile(path);
  // ReadFrom overwrites Flag2 with the stored value, so true remains only if reading stops before
  // the flags.
  Flag2 = true;
  try {
    if (compressed) {
      LoadFromCompressedStream(bytes);
    } else {
      TMemorySource source(bytes);
      LoadFromStream(source);
    }
  } catch (const EStoreError& error) {
    throw EStoreError("Cannot read file \"" + path + "\". " + error.what());
  } catch (const std::bad_alloc&) {
    throw EStoreError("Cannot read file \"" + path +
                      "\". Its content does not fit into the memory available.");
  }
  // This line is reached only on success, so a failed load leaves Flag3 as it was.
  Flag3 = false;
}

std::vector<const TFieldDefNode*> BuildSchema(const std::vector<TColumnSpec>& columns) {
  std::vector<const TFieldDefNode*> schema;
  for (const TColumnSpec& column : columns) {
    TFieldDef def;
    def.FieldName = TAtom(column.FieldName);
    // The display name equals the field name and the size is 0 for every column.
    def.DisplayName = def.FieldName;
    def.Size = 0;
    def.AllowNull = column.AllowNull;
    def.DefaultValue = column.Default;
    def.Kind = column.Kind;
    def.IsKey = column.IsKey;
    // The schema keeps the pointers InternFieldDef returns, one per column in the given order.
    schema.push_back(InternFieldDef(def));
  }
  return schema;
}

}  // namespace tf
