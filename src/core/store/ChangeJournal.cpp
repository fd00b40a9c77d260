/*
 * Records and replays undo steps for one tree of store objects. The store's change hooks send each
 * value, flag, head, column-list or row-list change to the recording journal, which saves the
 * state just before the change as an entry of the open step. Close trims each row entry to the
 * part that differs and estimates the step's memory. Undo and Redo swap each entry's saved state
 * with the tree's: last entry first going backwards, first entry first going forwards, and only
 * after checking that every row list still has the order the step left. A generation counter makes
 * older steps inapplicable; it is raised when the tree is read anew or loses rows outside a step.
 * Open and Close must alternate, and only one journal records at a time.
 */
#include "store/ChangeJournal.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <variant>

namespace tf {
namespace {

// Step numbers are never reused, so an object made in an old step is never
// taken for one made in the open step.
std::uint32_t LastStepNumber = 0;

// The order of a list's rows in one number: a cheap check that nothing
// moved the rows between the step's end and its undo.
std::uint64_t OrderHash(const std::vector<std::unique_ptr<TBone>>& items) {
  // Seeds with the row count, then folds in each row's address in turn, so the same rows in
  // another order, or one row replaced by another, almost always give a different number.
  std::uint64_t hash = 1469598103934665603ULL ^ items.size();
  for (const auto& item : items)
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(item.get())) * 1099511628211ULL;
  return hash;
}

// The same formula over bare pointers; it must match the one above exactly, because Apply compares
// a live list's hash with one computed here from a saved order.
std::uint64_t OrderHash(const std::vector<TBone*>& items) {
  std::uint64_t hash = 1469598103934665603ULL ^ items.size();
  for (const TBone* item : items)
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(item)) * 1099511628211ULL;
  return hash;
}

// Only a text value counts its heap buffer; any other value is taken to weigh nothing beyond its
// field.
std::size_t ValueBytes(const TVariant& value) {
  return value.IsText() ? value.Text().capacity() : 0;
}

std::size_t ColumnsBytes(const TBoneFieldList& list) {
  std::size_t bytes = 0;
  for (int i = 0; i < list.Count(); ++i)
    bytes += sizeof(TBoneField) + ValueBytes(list.FieldByIndex(i)->HeldValue());
  return bytes;
}

// A row and everything below it, as it weighs in memory, roughly.
std::size_t RowBytes(const TBone& row) {
  // The 64 is a fixed per-row allowance; a row with no rows, no children and no list columns stops
  // here.
  std::size_t bytes = sizeof(TBone) + 64 + ColumnsBytes(row.Fields());
  if (row.RowCount() == 0 && row.ChildCount() == 0 && row.ListFields().Count() == 0) return bytes;
  bytes += ColumnsBytes(row.ListFields());
  for (const auto& child : row.Rows().Items()) bytes += RowBytes(*child);
  for (const auto& child : row.Children().Items()) bytes += RowBytes(*child);
  return bytes;
}

}  // namespace

// One list's change of row order within a step. Prefix and Suffix count the rows both orders share
// at the front and back. LiveCount and LiveHash describe the order the tree holds after the step's
// latest application; OtherCount and OtherHash describe the order that Other restores.
struct TChangeJournal::TRowsEntry {
  TBoneBaseList<TBone>* List = nullptr;
  // While recording: the whole order before the step. Once closed: only the
  // part between the rows both orders share at the front and at the back,
  // in the order the tree does not hold now.
  std::vector<TBone*> Other;
  // The rows of `Other` that are out of the tree, kept alive.
  std::vector<std::unique_ptr<TBone>> Held;
  std::size_t Prefix = 0, Suffix = 0;
  std::size_t LiveCount = 0, OtherCount = 0;
  std::uint64_t LiveHash = 0, OtherHash = 0;
};

namespace {

// The field is kept by index rather than by pointer because the list's column vector may be
// reallocated. Value, Edit, Def and Merged hold the field's other state, which is swapped with the
// field's on each apply.
struct TFieldEntry {
  TBoneFieldList* List;
  int Index;
  TVariant Value;
  const TVariant* Edit;
  const TFieldDefNode* Def;
  bool Merged;
};

// Value holds the flag's other state, which Apply swaps with the bone's current one.
struct TFlagEntry {
  TBone* Bone;
  TFlagSlot Slot;
  bool Value;
};

struct THeadEntry {
  TBone* Bone;
  TAtom Name, Info, DisplayTemplate;
  TBoneKind Kind;
};

// A full copy of the column vector, values included, as it was at the list's first column change
// in the step.
struct TColumnsEntry {
  TBoneFieldList* List;
  std::vector<TBoneField> Fields;
};

}  // namespace

// A rows entry sits behind a unique_ptr so that the raw pointer RowsEntryOf hands out stays valid
// while Entries_ grows.
struct TJournalStep::TEntry {
  std::variant<TFieldEntry, TFlagEntry, THeadEntry, TColumnsEntry,
               std::unique_ptr<TChangeJournal::TRowsEntry>>
      Change;
};

TJournalStep::TJournalStep() = default;
TJournalStep::~TJournalStep() = default;
TJournalStep::TJournalStep(TJournalStep&&) noexcept = default;
TJournalStep& TJournalStep::operator=(TJournalStep&&) noexcept = default;

bool TJournalStep::Empty() const {
  return Entries_.empty();
}

// The later entries go after this step's, so forwards they run after it and backwards before it;
// this step keeps its own generation and adds the later weight.
void TJournalStep::Append(TJournalStep&& later) {
  if (Undone_ || later.Undone_) throw std::logic_error("Only steps applied forwards join");
  Entries_.reserve(Entries_.size() + later.Entries_.size());
  std::move(later.Entries_.begin(), later.Entries_.end(), std::back_inserter(Entries_));
  later.Entries_.clear();
  Bytes_ += later.Bytes_;
}

// Collects owners in order of first appearance, using the set to skip repeats; every owner is cast
// to TBone, and a null owner is left out.
std::vector<TBone*> TJournalStep::Touched() const {
  std::vector<TBone*> touched;
  std::unordered_set<TBone*> seen;
  const auto add = [&](TBoneBase* owner) {
    auto* bone = static_cast<TBone*>(owner);
    if (bone != nullptr && seen.insert(bone).second) touched.push_back(bone);
  };
  for (const TEntry& entry : Entries_) {
    if (const auto* field = std::get_if<TFieldEntry>(&entry.Change))
      add(field->List->Owner());
    else if (const auto* flag = std::get_if<TFlagEntry>(&entry.Change))
      add(flag->Bone);
    else if (const auto* head = std::get_if<THeadEntry>(&entry.Change))
      add(head->Bone);
    else if (const auto* columns = std::get_if<TColumnsEntry>(&entry.Change))
      add(columns->List->Owner());
    else
      add(std::get<std::unique_ptr<TChangeJournal::TRowsEntry>>(entry.Change)->List->Owner());
  }
  return touched;
}

// --- the hooks the store calls -------------------------------------------

void JournalNoteFlag(const void* flag, TFlagSlot slot, bool old) {
  // Passes the flag's old value to the journal recording the open step.
  RecordingJournal->NoteFlagAt(flag, slot, old);
}

void JournalNoteRows(TBoneBaseList<TBone>& list) {
  RecordingJournal->NoteRows(list);
}

void JournalRemovingRows(TBoneBaseList<TBone>& list, std::vector<std::unique_ptr<TBone>>& items,
                         std::size_t from, std::size_t to) {
  // A removal goes to every watching journal, not only the recording one, because any tree's older
  // steps may point at the rows being destroyed.
  for (TChangeJournal* journal = WatchingJournal; journal; journal = journal->NextWatching())
    journal->RemovingRows(list, items, from, to);
}

void TBone::JournalNoteHead(TBone& bone) {
  RecordingJournal->NoteHead(bone);
}

void TBone::JournalNoteRead(TBone& bone) {
  // Reads also go to every watching journal, since a read makes that tree's older steps
  // inapplicable.
  for (TChangeJournal* journal = WatchingJournal; journal; journal = journal->NextWatching())
    journal->NoteRead(bone);
}

void TBoneField::JournalNoteField(TBoneField& field) {
  RecordingJournal->NoteField(field);
}

void TBoneFieldList::JournalNoteColumns(TBoneFieldList& list) {
  RecordingJournal->NoteColumns(list);
}

TBone* TBone::OfFlag(const void* flag, TFlagSlot slot) {
  // The flags are members of TBone, which is the first and only base of
  // every model class, so the object starts a fixed distance before each.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  std::size_t offset = 0;
  switch (slot) {
    case TFlagSlot::Flag1:
      offset = offsetof(TBone, Flag1);
      break;
    case TFlagSlot::Flag2:
      offset = offsetof(TBone, Flag2);
      break;
    case TFlagSlot::Flag3:
      offset = offsetof(TBone, Flag3);
      break;
    case TFlagSlot::Deleted:
      offset = offsetof(TBone, Deleted);
      break;
    case TFlagSlot::Modified:
      offset = offsetof(TBone, Modified_);
      break;
  }
#pragma GCC diagnostic pop
  // Example: for Flag2, `flag` points at bone->Flag2, so subtracting offsetof(TBone, Flag2) gives
  // the bone itself.
  return reinterpret_cast<TBone*>(const_cast<char*>(static_cast<const char*>(flag)) - offset);
}

void TBone::SetFlag(TFlagSlot slot, bool value) {
  switch (slot) {
    case TFlagSlot::Flag1:
      Flag1 = value;
      break;
    case TFlagSlot::Flag2:
      Flag2 = value;
      break;
    case TFlagSlot::Flag3:
      Flag3 = value;
      break;
    case TFlagSlot::Deleted:
      Deleted = value;
      break;
    case TFlagSlot::Modified:
      Modified_ = value;
      break;
  }
}

namespace {

// The reading counterpart of SetFlag; Apply uses it to save the current value before writing the
// stored one.
bool FlagOf(const TBone& bone, TFlagSlot slot) {
  switch (slot) {
    case TFlagSlot::Flag1:
      return bone.Flag1;
    case TFlagSlot::Flag2:
      return bone.Flag2;
    case TFlagSlot::Flag3:
      return bone.Flag3;
    case TFlagSlot::Deleted:
      return bone.Deleted;
    case TFlagSlot::Modified:
      return bone.GetModified();
  }
  // Reached only for a slot value outside the listed enumerators.
  return false;
}

}  // namespace

// --- recording ------------------------------------------------------------

TChangeJournal::TChangeJournal(TBone& root) : Root_(&root), Next_(WatchingJournal) {
  // Pushes this journal onto the front of the watching list, so walking NextWatching goes from the
  // newest journal to the oldest.
  WatchingJournal = this;
}

TChangeJournal::~TChangeJournal() {
  // A journal destroyed in the middle of a step clears the recording globals, so the hooks no
  // longer reach it.
  if (Recording()) {
    RecordingJournal = nullptr;
    RecordingStep = 0;
  }
  // Walks the list by link, so unlinking the head and unlinking a later journal are the same
  // assignment.
  for (TChangeJournal** link = &WatchingJournal; *link; link = &(*link)->Next_) {
    if (*link == this) {
      *link = Next_;
      break;
    }
  }
}

void TChangeJournal::Open() {
  // Only one journal records at a time, across all trees.
  if (RecordingJournal != nullptr) throw std::logic_error("A step is already being recorded");
  Open_ = TJournalStep();
  Lists_.clear();
  Columns_.clear();
  Poisoned_ = false;
  // Pre-incrementing keeps the step number nonzero, because zero means no step is open. Records
  // compares each object's BornInStep_ with this number.
  RecordingStep = ++LastStepNumber;
  RecordingJournal = this;
}

TJournalStep TChangeJournal::Close() {
  if (!Recording()) throw std::logic_error("No step is being recorded");
  RecordingJournal = nullptr;
  RecordingStep = 0;
  TJournalStep step = std::move(Open_);
  Open_ = TJournalStep();
  Lists_.clear();
  Columns_.clear();
  // The weight is an estimate: fixed sizes per entry, plus saved text, saved column vectors, and,
  // for row entries, the saved order and the rows held.
  std::size_t bytes = sizeof(TJournalStep);
  for (TJournalStep::TEntry& entry : step.Entries_) {
    bytes += sizeof(TJournalStep::TEntry);
    if (auto* rows = std::get_if<std::unique_ptr<TRowsEntry>>(&entry.Change)) {
      CloseRows(**rows);
      const TRowsEntry& closed = **rows;
      bytes += sizeof(TRowsEntry) + closed.Other.capacity() * sizeof(TBone*);
      for (const auto& held : closed.Held) bytes += RowBytes(*held);
      // Undone, the step holds the rows it added; weigh them like the last row.
      const std::size_t added = closed.LiveCount + closed.Held.size() - closed.OtherCount;
      const auto& live = closed.List->Items();
      // Example: with 3 rows before the step, one removed and two added, 4 are live and 1 is held,
      // so 4 + 1 - 3 = 2 rows are weighed.
      if (added > 0 && !live.empty()) bytes += added * RowBytes(*live.back());
    } else if (const auto* field = std::get_if<TFieldEntry>(&entry.Change)) {
      bytes += ValueBytes(field->Value);
    } else if (const auto* columns = std::get_if<TColumnsEntry>(&entry.Change)) {
      bytes += columns->Fields.capacity() * sizeof(TBoneField);
    }
  }
  step.Bytes_ = bytes;
  // The step is stamped before the bump below, so a poisoned step is already inapplicable when it
  // is returned.
  step.Generation_ = Generation_;
  // A tree read in the middle of a step cannot be taken back by the step,
  // nor by any before it.
  if (Poisoned_) ++Generation_;
  return step;
}

bool TChangeJournal::InTree(const TBone* bone) const {
  const TBone* top = nullptr;
  // Climbs owners to the topmost one; the bone belongs to this tree only if that top is Root_.
  for (; bone != nullptr; bone = bone->OwnerBone()) top = bone;
  return top == Root_;
}

bool TChangeJournal::Records(const TBone* bone) const {
  const TBone* top = nullptr;
  for (; bone != nullptr; bone = bone->OwnerBone()) {
    // Nothing below a row made in the open step is recorded; undoing the row list's change takes
    // that row out whole.
    if (bone->BornInStep_ == RecordingStep) return false;
    top = bone;
  }
  return top == Root_;
}

void TChangeJournal::NoteField(TBoneField& field) {
  // Values of the derived column are skipped, and only when a derived column has been set.
  if (field.Def_->Def.FieldName == Derived_ && !Derived_.empty()) return;
  TBoneFieldList* list = field.FieldList();
  if (list == nullptr || !Records(static_cast<const TBone*>(list->Owner()))) return;
  const auto& fields = list->Fields_;
  if (fields.empty() || &field < fields.data() || &field >= fields.data() + fields.size())
    return;  // a column being read, not yet one of the list's
  // The saved index is the field's offset in Fields_, which Apply later looks up again through
  // FieldByIndex.
  Open_.Entries_.push_back(
      {TFieldEntry{list, static_cast<int>(&field - fields.data()), field.Value_, field.EditValue_,
                   field.Def_, field.Merged_}});
}

void TChangeJournal::NoteFlagAt(const void* flag, TFlagSlot slot, bool old) {
  TBone* bone = TBone::OfFlag(flag, slot);
  if (!Records(bone)) return;
  Open_.Entries_.push_back({TFlagEntry{bone, slot, old}});
}

void TChangeJournal::NoteHead(TBone& bone) {
  if (!Records(&bone)) return;
  Open_.Entries_.push_back(
      {THeadEntry{&bone, bone.Name_, bone.Info_, bone.DisplayTemplate_, bone.Kind_}});
}

void TChangeJournal::NoteColumns(TBoneFieldList& list) {
  // The first change of the step is the one to take back to.
  if (!Columns_.emplace(&list, true).second) return;
  // Columns_ was marked above even for a list that is not recorded, so later changes to that list
  // return before this walk.
  if (!Records(static_cast<const TBone*>(list.Owner()))) return;
  // The whole vector is copied so that Apply can swap it back in one move.
  Open_.Entries_.push_back({TColumnsEntry{&list, list.Fields_}});
}

TChangeJournal::TRowsEntry* TChangeJournal::RowsEntryOf(TBoneBaseList<TBone>& list) {
  // Lists_ holds -1 for a list found not recorded, otherwise the position of its entry in
  // Open_.Entries_. That position stays valid because entries are only appended while recording.
  const auto found = Lists_.find(&list);
  if (found != Lists_.end()) {
    if (found->second < 0) return nullptr;
    return std::get<std::unique_ptr<TRowsEntry>>(
               Open_.Entries_[static_cast<std::size_t>(found->second)].Change)
        .get();
  }
  if (!Records(static_cast<const TBone*>(list.Owner()))) {
    Lists_.emplace(&list, -1);
    return nullptr;
  }
  auto entry = std::make_unique<TRowsEntry>();
  entry->List = &list;
  entry->Other.reserve(list.Items_.size());
  // Saves the whole order before the list's first change; CloseRows later trims it to the part
  // that differs.
  for (const auto& item : list.Items_) entry->Other.push_back(item.get());
  TRowsEntry* raw = entry.get();
  Lists_.emplace(&list, static_cast<std::ptrdiff_t>(Open_.Entries_.size()));
  Open_.Entries_.push_back({std::move(entry)});
  return raw;
}

void TChangeJournal::NoteRows(TBoneBaseList<TBone>& list) {
  RowsEntryOf(list);
}

void TChangeJournal::RemovingRows(TBoneBaseList<TBone>& list,
                                  std::vector<std::unique_ptr<TBone>>& items, std::size_t from,
                                  std::size_t to) {
  if (!Recording()) {
    // Rows of this tree destroyed outside a step: older steps may point at them.
    if (from < to && InTree(static_cast<const TBone*>(list.Owner()))) ++Generation_;
    return;
  }
  TRowsEntry* entry = RowsEntryOf(list);
  if (entry == nullptr) return;
  // Takes ownership of the rows about to be destroyed so the step can put them back; slots that
  // are already null are passed over.
  for (std::size_t i = from; i < to; ++i)
    if (items[i]) entry->Held.push_back(std::move(items[i]));
}

void TChangeJournal::NoteRead(TBone& bone) {
  // Inside a step, a read poisons the step; outside one, it makes every earlier step inapplicable
  // at once.
  if (!InTree(&bone)) return;
  if (Recording())
    Poisoned_ = true;
  else
    ++Generation_;
}

void TChangeJournal::CloseRows(TRowsEntry& entry) {
  const auto& live = entry.List->Items_;
  std::vector<TBone*>& old = entry.Other;
  // Example: if [A,B,C,D] becomes [A,X,C,D], the prefix is 1 and the suffix is 2, and Other
  // shrinks to [B].
  std::size_t prefix = 0;
  const std::size_t shorter = std::min(old.size(), live.size());
  while (prefix < shorter && old[prefix] == live[prefix].get()) ++prefix;
  std::size_t suffix = 0;
  // The suffix may not reach into the prefix: when [A,B] becomes [A,C,B], the prefix of 1 leaves
  // room for a suffix of 1 only, and Other ends up empty.
  while (suffix < shorter - prefix &&
         old[old.size() - 1 - suffix] == live[live.size() - 1 - suffix].get())
    ++suffix;
  // Counts and hashes are taken over the full orders, before the trimming below.
  entry.OtherHash = OrderHash(old);
  entry.OtherCount = old.size();
  entry.LiveHash = OrderHash(live);
  entry.LiveCount = live.size();
  entry.Prefix = prefix;
  entry.Suffix = suffix;
  old.erase(old.end() - static_cast<std::ptrdiff_t>(suffix), old.end());
  old.erase(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(prefix));
  old.shrink_to_fit();
}

// --- applying -------------------------------------------------------------

bool TChangeJournal::Applicable(const TJournalStep& step) const {
  return step.Generation_ == Generation_;
}

bool TChangeJournal::Undo(TJournalStep& step) {
  if (step.Undone_) return false;
  return Apply(step, true);
}

bool TChangeJournal::Redo(TJournalStep& step) {
  if (!step.Undone_) return false;
  return Apply(step, false);
}

// Puts the rows of `Other` between the shared front and back of the list and
// keeps whatever leaves it; `Other` becomes the order that was there.
void TChangeJournal::SwapRows(TRowsEntry& entry) {
  // Example: with prefix 1, suffix 1 and an empty Other over [A,C,B], C leaves into Held and
  // nothing goes in, giving [A,B] with Other [C]; the next call reverses this. Rows are matched by
  // address in a sorted pool, one binary search per wanted row.
  auto& items = entry.List->Items();
  const auto begin = items.begin() + static_cast<std::ptrdiff_t>(entry.Prefix);
  const auto end = items.end() - static_cast<std::ptrdiff_t>(entry.Suffix);
  std::vector<std::unique_ptr<TBone>> pool;
  pool.reserve(static_cast<std::size_t>(end - begin) + entry.Held.size());
  std::vector<TBone*> leaving;
  leaving.reserve(static_cast<std::size_t>(end - begin));
  for (auto it = begin; it != end; ++it) {
    leaving.push_back(it->get());
    pool.push_back(std::move(*it));
  }
  for (auto& held : entry.Held) pool.push_back(std::move(held));
  entry.Held.clear();
  const auto byAddress = [](const std::unique_ptr<TBone>& a, const std::unique_ptr<TBone>& b) {
    return a.get() < b.get();
  };
  std::sort(pool.begin(), pool.end(), byAddress);
  std::vector<const TBone*> keys;
  keys.reserve(pool.size());
  for (const auto& row : pool) keys.push_back(row.get());
  std::vector<std::unique_ptr<TBone>> middle;
  middle.reserve(entry.Other.size());
  for (TBone* wanted : entry.Other) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), wanted);
    // Apply checked the list is as the step left it, so every row is here.
    if (at == keys.end() || *at != wanted) throw std::logic_error("Journal out of step");
    middle.push_back(std::move(pool[static_cast<std::size_t>(at - keys.begin())]));
  }
  for (auto& rest : pool)
    if (rest) entry.Held.push_back(std::move(rest));
  const auto at = items.erase(begin, end);
  items.insert(at, std::make_move_iterator(middle.begin()), std::make_move_iterator(middle.end()));
  entry.Other = std::move(leaving);
  // The counts and hashes swap so that Live once more describes the order the tree now holds.
  std::swap(entry.LiveHash, entry.OtherHash);
  std::swap(entry.LiveCount, entry.OtherCount);
}

bool TChangeJournal::Apply(TJournalStep& step, bool backwards) {
  // No step may be open on any journal while a step is applied.
  if (Recording() || RecordingJournal != nullptr || !Applicable(step)) return false;
  // Every list must hold exactly the rows, in the order, the step left: a
  // change made outside any step would otherwise mix rows up.
  // A step joined from two may change a list twice: only the entry applied
  // first meets the list as it is now.
  std::unordered_set<const void*> checked;
  // Only row entries are checked, each list once, against its LiveCount and LiveHash.
  const auto fits = [&](const TJournalStep::TEntry& entry) {
    const auto* rows = std::get_if<std::unique_ptr<TRowsEntry>>(&entry.Change);
    if (rows == nullptr || !checked.insert((*rows)->List).second) return true;
    const auto& items = std::as_const(*(*rows)->List).Items();
    return items.size() == (*rows)->LiveCount && OrderHash(items) == (*rows)->LiveHash;
  };
  // Every entry is checked before any is applied, so a mismatch leaves the tree untouched.
  if (backwards ? !std::all_of(step.Entries_.rbegin(), step.Entries_.rend(), fits)
                : !std::all_of(step.Entries_.begin(), step.Entries_.end(), fits))
    return false;
  const auto apply = [](TJournalStep::TEntry& entry) {
    std::visit(
        [](auto& change) {
          using T = std::decay_t<decltype(change)>;
          if constexpr (std::is_same_v<T, TFieldEntry>) {
            TBoneField* field = change.List->FieldByIndex(change.Index);
            if (field == nullptr) return;  // columns changed outside any step
            // Each swap leaves the entry holding the state it replaced, so the same entry serves
            // both undo and redo.
            std::swap(field->Value_, change.Value);
            std::swap(field->EditValue_, change.Edit);
            std::swap(field->Def_, change.Def);
            std::swap(field->Merged_, change.Merged);
            NoteContentChange();
          } else if constexpr (std::is_same_v<T, TFlagEntry>) {
            // The current flag is read first so the entry keeps it for the opposite direction.
            const bool now = FlagOf(*change.Bone, change.Slot);
            change.Bone->SetFlag(change.Slot, change.Value);
            change.Value = now;
          } else if constexpr (std::is_same_v<T, THeadEntry>) {
            TBone& bone = *change.Bone;
            std::swap(bone.Name_, change.Name);
            std::swap(bone.Info_, change.Info);
            std::swap(bone.DisplayTemplate_, change.DisplayTemplate);
            std::swap(bone.Kind_, change.Kind);
            NoteContentChange();
          } else if constexpr (std::is_same_v<T, TColumnsEntry>) {
            std::swap(change.List->Fields_, change.Fields);
            NoteContentChange();
          } else {
            SwapRows(*change);
          }
        },
        entry.Change);
  };
  // Going backwards applies the last change first, so repeated changes to the same object unwind
  // in reverse.
  if (backwards)
    for (auto it = step.Entries_.rbegin(); it != step.Entries_.rend(); ++it) apply(*it);
  else
    for (auto& entry : step.Entries_) apply(entry);
  step.Undone_ = backwards;
  return true;
}

}  // namespace tf
