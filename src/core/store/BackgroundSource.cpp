/*
 * Runs Produce on a worker thread that reads the inner source into 1 MiB chunks, queuing at most
 * kAhead of them. Read hands those bytes to the caller and recycles finished chunks as spares.
 * Both sides share Lock_ and wake each other through Changed_.
 */
#include "store/BackgroundSource.h"

#include <cstring>

namespace tf {

TBackgroundSource::TBackgroundSource(TByteSource& inner)
    : Inner_(inner), Worker_([this] { Produce(); }) {}

TBackgroundSource::~TBackgroundSource() {
  {
    std::lock_guard<std::mutex> guard(Lock_);
    // Stopping_ is set under the lock so the worker's wait sees it, and the worker is woken before
    // the join.
    Stopping_ = true;
  }
  Changed_.notify_all();
  Worker_.join();
}

void TBackgroundSource::Produce() {
  try {
    for (;;) {
      std::string chunk = TakeSpare();
      chunk.resize(kChunk);
      std::size_t filled = 0;
      while (filled < kChunk) {
        const std::size_t n =
            Inner_.Read(reinterpret_cast<std::uint8_t*>(chunk.data()) + filled, kChunk - filled);
        // A zero read ends the fill, so the last chunk may be short, and an empty chunk means the
        // input is finished.
        if (n == 0) break;
        filled += n;
      }
      chunk.resize(filled);
      std::unique_lock<std::mutex> guard(Lock_);
      Changed_.wait(guard, [this] { return Stopping_ || Chunks_.size() < kAhead; });
      if (Stopping_) return;
      if (filled == 0) {
        Finished_ = true;
        Changed_.notify_all();
        return;
      }
      Chunks_.push_back(std::move(chunk));
      Changed_.notify_all();
    }
  } catch (...) {
    std::lock_guard<std::mutex> guard(Lock_);
    Error_ = std::current_exception();
    Finished_ = true;
    Changed_.notify_all();
  }
}

std::string TBackgroundSource::TakeSpare() {
  std::lock_guard<std::mutex> guard(Lock_);
  if (Spares_.empty()) return std::string();
  std::string spare = std::move(Spares_.back());
  Spares_.pop_back();
  return spare;
}

std::size_t TBackgroundSource::Read(std::uint8_t* buffer, std::size_t max) {
  if (Pos_ == Current_.size()) {
    std::unique_lock<std::mutex> guard(Lock_);
    Changed_.wait(guard, [this] { return !Chunks_.empty() || Finished_; });
    if (Chunks_.empty()) {
      // A stored error is rethrown only after every chunk queued before it has been read.
      if (Error_) std::rethrow_exception(Error_);
      return 0;
    }
    if (Spares_.size() < kAhead) Spares_.push_back(std::move(Current_));
    Current_ = std::move(Chunks_.front());
    Chunks_.pop_front();
    Pos_ = 0;
    // Wakes the worker if it is waiting for room in the queue.
    Changed_.notify_all();
  }
  const std::size_t n = std::min(max, Current_.size() - Pos_);
  std::memcpy(buffer, Current_.data() + Pos_, n);
  Pos_ += n;
  return n;
}

}  // namespace tf
