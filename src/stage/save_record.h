#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "stage/platform.h"

namespace quillmoor {

// A module's persistent key-value store. What one turn changes reaches the device together when the turn ends.
class SaveRecord {
 public:
  explicit SaveRecord(SaveEntries entries) : entries_(std::move(entries)) {}

  bool has(std::string_view key) const { return entries_.contains(key); }

  // Null if the key is absent or holds another type.
  template <class T>
  const T* find(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
  }

  void set(const std::string& key, SaveValue value) {
    const auto [entry, isNew] = entries_.try_emplace(key, value);
    if (!isNew && entry->second == value) return;
    entry->second = std::move(value);
    changed_ = true;
  }

  void clear() {
    changed_ = changed_ || !entries_.empty();
    entries_.clear();
  }

  const SaveEntries& entries() const { return entries_; }
  bool takeChanged() { return std::exchange(changed_, false); }

 private:
  SaveEntries entries_;
  bool changed_ = false;
};

}  // namespace quillmoor
