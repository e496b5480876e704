/*
 * Answers lookups in a level's table and provides the builders that keep the tables short. The
 * builders turn runs of names and lists of flags into numbered items and sockets, and the lookups
 * later find these by item number, frame or scene.
 */
#include "controller/level_table.h"

#include <fmt/core.h>

#include <algorithm>

namespace quillmoor {

Flags DropRule::socketFlags() const {
  Flags flags;
  for (const Socket& socket : sockets) flags.push_back(socket.flag);
  return flags;
}

Flags LevelTable::takenFlags(const Items& of) const {
  Flags taken;
  // item() counts from 1 and throws for a number outside the list, 0 included.
  for (const int frame : of) taken.push_back(item(frame).taken);
  return taken;
}

const std::string* LevelTable::backTargetOf(int frame) const {
  for (const auto& [room, frames] : backTargets) {
    if (std::ranges::count(frames, frame)) return &room;
  }
  return nullptr;
}

const DropRule* LevelTable::ruleAt(std::string_view scene) const {
  // The first rule with this scene wins, so a second one for the same scene would never be found.
  const auto rule = std::ranges::find(dropRules, scene, &DropRule::scene);
  return rule == dropRules.end() ? nullptr : &*rule;
}

std::vector<int> numbers(int first, int last) {
  std::vector<int> all;
  for (int number = first; number <= last; ++number) all.push_back(number);
  return all;
}

std::vector<Item> itemTable(const std::vector<std::pair<std::string, int>>& names, const Flags& taken) {
  std::vector<Item> items;
  for (const auto& [name, count] : names) {
    for (int copy = 0; copy < count; ++copy) {
      // The size before the push is the index of the new item: after four buttons the first arrow
      // gets "i5_taken", or taken.at(4), which throws if the list is too short.
      items.push_back({name, taken.empty() ? fmt::format("i{}_taken", items.size() + 1) : taken.at(items.size())});
    }
  }
  return items;
}

std::vector<Socket> takes(int item) { return {{.items = {item}, .flag = fmt::format("i{}_hit", item)}}; }

std::vector<Socket> inOrder(const Items& items, const Flags& flags, std::string_view child) {
  // The parentheses matter: they ask for one copy of the whole item list per flag.
  return byItem(std::vector(flags.size(), items), flags, child);
}

std::vector<Socket> byItem(const std::vector<Items>& items, const Flags& flags, std::string_view child) {
  std::vector<Socket> sockets;
  for (std::size_t k = 0; k < flags.size(); ++k) {
    sockets.push_back({.items = items.at(k), .flag = flags[k], .child = fmt::format("{}{}", child, k + 1)});
  }
  return sockets;
}

}  // namespace quillmoor
