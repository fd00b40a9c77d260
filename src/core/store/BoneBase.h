// The base of every record-store object and the owning list the store is
// built from. A list owns its items: removing an item destroys it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "store/StoreChanges.h"

namespace tf {

class EListError : public std::out_of_range {
 public:
  explicit EListError(int index)
      : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}
};

class TBoneBase {
 public:
  explicit TBoneBase(TBoneBase* owner = nullptr) : Owner_(owner) {}
  TBoneBase* Owner() const { return Owner_; }
  void SetOwner(TBoneBase* owner) { Owner_ = owner; }

 protected:
  ~TBoneBase() = default;  // never deleted through the base

 private:
  TBoneBase* Owner_;
};

class TBone;
template <class T>
class TBoneBaseList;
// ChangeJournal.cpp. A list of rows about to change while a step is
// recorded; rows about to leave a list while a journal watches (a recording
// journal keeps them alive, nulling the pointers it took).
void JournalNoteRows(TBoneBaseList<TBone>& list);
void JournalRemovingRows(TBoneBaseList<TBone>& list, std::vector<std::unique_ptr<TBone>>& items,
                         std::size_t from, std::size_t to);

// Items are held by pointer so that references to them stay valid while the
// list grows, sorts or moves them.
template <class T>
class TBoneBaseList : public TBoneBase {
 public:
  explicit TBoneBaseList(TBoneBase* owner = nullptr) : TBoneBase(owner) {}

  int Count() const { return static_cast<int>(Items_.size()); }
  T* GetItem(int index) const {
    return index < 0 || index >= Count() ? nullptr : Items_[static_cast<std::size_t>(index)].get();
  }
  void Move(int from, int to) {
    CheckIndex(from);
    CheckIndex(to);
    NoteRowsChange();
    NoteStoreChange();
    auto item = std::move(Items_[static_cast<std::size_t>(from)]);
    Items_.erase(Items_.begin() + from);
    Items_.insert(Items_.begin() + to, std::move(item));
  }
  T* Add(std::unique_ptr<T> item) {
    NoteRowsChange();
    NoteStoreChange();
    Items_.push_back(std::move(item));
    return Items_.back().get();
  }
  void Clear() {
    NoteStoreChange();
    NoteRemoving(0, Items_.size());
    Items_.clear();
  }
  int Remove(const T* item) {
    NoteStoreChange();
    for (std::size_t i = 0; i < Items_.size(); ++i) {
      if (Items_[i].get() == item) {
        NoteRemoving(i, i + 1);
        Items_.erase(Items_.begin() + static_cast<std::ptrdiff_t>(i));
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  void Delete(int index) {
    CheckIndex(index);
    NoteStoreChange();
    NoteRemoving(static_cast<std::size_t>(index), static_cast<std::size_t>(index) + 1);
    Items_.erase(Items_.begin() + index);
  }
  void Reserve(std::size_t count) { Items_.reserve(count); }

  // Whoever takes the items to change them (a sort) changes the positions.
  std::vector<std::unique_ptr<T>>& Items() {
    NoteRowsChange();
    NoteStoreChange();
    return Items_;
  }
  const std::vector<std::unique_ptr<T>>& Items() const { return Items_; }

 private:
  friend class TChangeJournal;
  void NoteRowsChange() {
    if constexpr (std::is_same_v<T, TBone>)
      if (RecordingStep != 0) [[unlikely]]
        JournalNoteRows(*this);
  }
  void NoteRemoving(std::size_t from, std::size_t to) {
    if constexpr (std::is_same_v<T, TBone>)
      if (WatchingJournal != nullptr) [[unlikely]]
        JournalRemovingRows(*this, Items_, from, to);
  }
  void CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
  }
  std::vector<std::unique_ptr<T>> Items_;
};

}  // namespace tf
