// The change journal of one tree: while a step is open, the store's own
// change points record every change (values, flags, columns, rows added,
// removed, moved or sorted), so that the step can later be applied backwards
// (undo) and forwards again (redo) without any command writing its inverse.
// A step keeps the rows it took out of the tree alive, so that they can go
// back where they were. Nothing of the journal is ever written to a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/Bone.h"

namespace tf {

class TChangeJournal;

// One recorded step. Each entry swaps what it holds with what the tree holds,
// so applying a step backwards and then forwards again are the same operation
// in opposite orders.
class TJournalStep {
 public:
  TJournalStep();
  ~TJournalStep();
  TJournalStep(TJournalStep&&) noexcept;
  TJournalStep& operator=(TJournalStep&&) noexcept;

  bool Empty() const;
  // What the step holds in memory, estimated (the rows it may hold included).
  std::size_t Bytes() const { return Bytes_; }
  // Whether the step has been applied backwards (undone) last.
  bool Undone() const { return Undone_; }
  // The objects whose values, flags, columns or rows the step changes.
  std::vector<TBone*> Touched() const;
  // Makes `later`, recorded on the tree as this step left it, part of this
  // step: applied after it forwards and before it backwards.
  void Append(TJournalStep&& later);

 private:
  friend class TChangeJournal;
  struct TEntry;
  std::vector<TEntry> Entries_;
  std::uint64_t Generation_ = 0;
  std::size_t Bytes_ = 0;
  bool Undone_ = false;
};

class TChangeJournal {
 public:
  // Watches the tree below `root`, which must outlive the journal. Several
  // journals may watch trees of their own; one records at a time.
  explicit TChangeJournal(TBone& root);
  ~TChangeJournal();
  TChangeJournal(const TChangeJournal&) = delete;
  TChangeJournal& operator=(const TChangeJournal&) = delete;

  TBone& Root() const { return *Root_; }
  // A column whose values the follow-ups of every change compute from the
  // others (running balances): not recorded, for an import would otherwise
  // record every balance after its first row.
  void SetDerivedColumn(const std::string& fieldName) { Derived_ = TAtom(fieldName); }
  // Starts recording; std::logic_error when a step is already open.
  void Open();
  // Ends recording; the step holds everything changed since Open.
  TJournalStep Close();
  bool Recording() const { return RecordingJournal == this; }
  // The journal that started watching before this one.
  TChangeJournal* NextWatching() const { return Next_; }

  // False once the tree was read anew, or lost rows outside a step, after
  // the step was recorded: its entries may point at rows that are gone.
  bool Applicable(const TJournalStep& step) const;
  // Applies a step backwards (Undo) or forwards (Redo). False, with nothing
  // changed, when the step is not applicable, is in the other state, a step
  // is open, or the tree's rows are no longer as the step left them (a
  // change made outside any step).
  bool Undo(TJournalStep& step);
  bool Redo(TJournalStep& step);

  // The store's change points (through the hooks of StoreChanges.h).
  void NoteField(TBoneField& field);
  void NoteFlagAt(const void* flag, TFlagSlot slot, bool old);
  void NoteHead(TBone& bone);
  void NoteRows(TBoneBaseList<TBone>& list);
  void RemovingRows(TBoneBaseList<TBone>& list, std::vector<std::unique_ptr<TBone>>& items,
                    std::size_t from, std::size_t to);
  void NoteColumns(TBoneFieldList& list);
  void NoteRead(TBone& bone);

 private:
  friend class TJournalStep;
  struct TRowsEntry;
  static void SwapRows(TRowsEntry& entry);
  bool Apply(TJournalStep& step, bool backwards);
  // Whether changes below `bone` are recorded: it is in this tree and was
  // not made during the open step.
  bool Records(const TBone* bone) const;
  bool InTree(const TBone* bone) const;
  TRowsEntry* RowsEntryOf(TBoneBaseList<TBone>& list);
  void CloseRows(TRowsEntry& entry);

  TBone* Root_;
  TChangeJournal* Next_;
  TAtom Derived_;
  TJournalStep Open_;
  std::uint64_t Generation_ = 1;
  bool Poisoned_ = false;
  // The open step's entry of each list touched (or none, for a list not recorded).
  std::unordered_map<const void*, std::ptrdiff_t> Lists_;
  std::unordered_map<const void*, bool> Columns_;
};

// While it lives, values set are no part of the step being recorded: what
// the data file keeps of the user's way of looking (the dates a page shows)
// is no change Undo should take back. Only for values and flags, never for
// rows added or removed.
class TUnrecorded {
 public:
  TUnrecorded()
      : Journal_(std::exchange(RecordingJournal, nullptr)),
        Step_(std::exchange(RecordingStep, 0)) {}
  ~TUnrecorded() {
    RecordingJournal = Journal_;
    RecordingStep = Step_;
  }
  TUnrecorded(const TUnrecorded&) = delete;
  TUnrecorded& operator=(const TUnrecorded&) = delete;

 private:
  TChangeJournal* Journal_;
  std::uint32_t Step_;
};

}  // namespace tf
