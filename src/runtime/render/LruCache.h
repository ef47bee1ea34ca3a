#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace rt::render {

// Values by key within a byte budget: once the budget is exceeded, the values used longest ago
// go first. The value just stored always stays, even when it alone exceeds the budget.
template <class Key, class Value>
class LruCache {
 public:
  explicit LruCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

  Value* find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUse = ++clock_;
    return &it->second.value;
  }

  Value& store(const Key& key, Value value, std::size_t bytes) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      bytes_ -= it->second.bytes;
      it->second = Entry{std::move(value), bytes, ++clock_};
    } else {
      it = entries_.emplace(key, Entry{std::move(value), bytes, ++clock_}).first;
    }
    bytes_ += bytes;
    evictBeyondBudget(it);
    return it->second.value;
  }

  // Lets go of the values used longest ago until `incoming` more bytes fit the budget, so that a
  // value about to be made never has to exist beside the ones it replaces.
  void makeRoom(std::size_t incoming) {
    while (!entries_.empty() && bytes_ + incoming > budget_) evict(entries_.end());
  }

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  void setBudget(std::size_t budgetBytes) { budget_ = budgetBytes; }

 private:
  struct Entry {
    Value value;
    std::size_t bytes;
    std::uint64_t lastUse;
  };

  using Iterator = typename std::map<Key, Entry>::iterator;

  void evictBeyondBudget(Iterator keep) {
    while (bytes_ > budget_ && entries_.size() > 1) evict(keep);
  }

  // Removes the value used longest ago, other than `keep`.
  void evict(Iterator keep) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it == keep) continue;
      if (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (oldest == entries_.end()) return;
    bytes_ -= oldest->second.bytes;
    entries_.erase(oldest);
  }

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t clock_ = 0;
  std::map<Key, Entry> entries_;
};

}  // namespace rt::render
