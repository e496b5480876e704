/*
 * Builds the list of flag names for each controller level, from numbered families and single names
 * joined in order. Data raises only names found in its list, so a name misspelled here could never
 * be set under its right spelling.
 */
#include "levelstate/flag_sets.h"

#include <fmt/core.h>

namespace quillmoor {
namespace {

Flags takenFlags(int count) { return family("i", 1, count, "_taken"); }

// Every set ends on its puzzle flags, hit flags and clue flags.
Flags commonFlags(int puzzles, int hits) {
  // With 25 puzzles and 30 hits this gives 25 + 30 + 15 = 70 names.
  return joined({family("puzzlesolved", 1, puzzles), family("i", 1, hits, "_hit"), family("Clue", 1, 15, "_Saw")});
}

}  // namespace

// Both ends are included: "i", 1, 3, "_hit" gives i1_hit, i2_hit and i3_hit. A last below first
// gives an empty list.
Flags family(std::string_view prefix, int first, int last, std::string_view suffix) {
  Flags names;
  for (int number = first; number <= last; ++number) names.push_back(fmt::format("{}{}{}", prefix, number, suffix));
  return names;
}

// Names are copied in the order given, and duplicates are kept.
Flags joined(std::initializer_list<Flags> lists) {
  Flags names;
  for (const Flags& list : lists) names.insert(names.end(), list.begin(), list.end());
  return names;
}

// 30 taken flags and 70 common ones make 100 names.
FlagSet flagSetOf35() { return {joined({takenFlags(30), commonFlags(25, 30)})}; }

FlagSet flagSetOf36() {
  // The place of the number differs between families: clue_taken1 carries it at the end,
  // button1_taken in the middle.
  return {joined({family("clue_taken", 1, 4), Flags{"piggybank_taken", "book_taken"}, family("button", 1, 6, "_taken"),
                  family("coin", 1, 4, "_taken"), Flags{"numplate_taken"}, family("diamond_taken", 1, 7),
                  family("puzzlepiece_taken", 1, 3), Flags{"finalpiece_taken"}, commonFlags(25, 30)})};
}

FlagSet flagSetOf37() {
  return {joined({family("bird_hit", 1, 4), family("arrow_hit", 1, 6), family("star_hit", 1, 6),
                  family("dsymbol_hit", 1, 8), takenFlags(45), commonFlags(32, 45)}),
          true};
}

// The first ball has no number, so it is named by itself and the family starts at ball2_taken1.
FlagSet flagSetOf38() {
  return {
      joined({Flags{"ball_taken1", "gball_taken1"}, family("ball", 2, 9, "_taken1"), family("diamond", 1, 6, "_taken1"),
              Flags{"hammer_taken1"}, family("symbol", 1, 4, "_taken1"), family("sq", 1, 4, "_taken1"),
              Flags{"bottle_taken1", "sketch_taken1", "book_taken1", "clue_taken1", "clue1_taken1"},
              family("dimhit", 1, 6), family("symhit", 1, 4), family("sqhit", 1, 4),
              Flags{"dimhitok", "symhitok", "sqhitok"}, takenFlags(30), commonFlags(26, 30)}),
      true};
}

// The items here go by bare names without a taken suffix, so takenFlags is not used.
FlagSet flagSetOf39() {
  return {joined({family("star", 1, 6),
                  Flags{"greenbtn", "lbluebtn", "knife", "redbtn", "brownpiece", "yellowpiece", "bluepiece",
                        "greenpiece", "purplepiece", "doorhandle", "pinkbtn", "brownmask", "chrushpaper", "omask",
                        "hornmask", "bluebtn", "girlmask"},
                  family("piece_hit", 1, 5), family("mask_hit", 1, 4), family("star_hit", 1, 6),
                  family("btn_hit", 1, 6), commonFlags(25, 30)}),
          true};
}

FlagSet flagSetOf41() {
  return {joined({family("dim_hit", 1, 5), family("dima_hit", 1, 2), family("sym_hit", 1, 4), family("sq_hit", 1, 2),
                  takenFlags(45), commonFlags(32, 45)}),
          true};
}

}  // namespace quillmoor
