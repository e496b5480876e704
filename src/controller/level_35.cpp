/*
 * Builds the fixed data of one level, from which scene changes, entry flags, drops and a swap
 * board are driven. The parts are tied together by numbers: an item's place in the item list is
 * the number that inner views and sockets use, and a frame number links the back targets, the
 * entry flags and the board. A change in one part therefore has to be followed up in the others.
 */
#include "controller/level_table.h"

namespace quillmoor {

// The table must outlive the play, since TileBoard keeps the board's rules by reference. As a
// function-local static it is built on the first call and lasts until the program ends.
const LevelTable& tableOf35() {
  using enum DropRule::WhenFull;
  // Items are numbered in list order: arrows are 5 to 8, balls 16 to 21 and "buttone" 25, so a run
  // put in the middle shifts the numbers behind it. Rooms take frames 22 to 28, and close-ups
  // frames 30 to 67, each under one room in backTargets. The board starts in reverse, so eight
  // swaps, 1 with 16, 2 with 15 and so on, reach the goal.
  static const LevelTable table{
      .flags = flagSetOf35(),
      .items = itemTable({{"button", 4},
                          {"arrow", 4},
                          {"bottle", 1},
                          {"key", 1},
                          {"clue paper", 4},
                          {"book", 1},
                          {"ball", 6},
                          {"Axe", 1},
                          {"hammer", 1},
                          {"statue", 1},
                          {"buttone", 1}}),
      .rooms = 7,
      .closeUps = 38,
      .unusedCloseUps = {35, 36, 37},
      .firstCloseUpFrame = 30,
      .firstInnerFrame = 69,
      .congFrame = 75,
      .backTargets = {{"main1", {30, 32, 44, 46, 47, 48, 50, 53, 56, 57, 66}},
                      {"main2", {31, 33, 36, 41, 58, 59}},
                      {"main3", {35, 37, 38, 49, 51, 61, 62}},
                      {"main4", {34, 39, 40, 42, 43, 52, 54, 64}},
                      {"main5", {45, 55, 60, 63, 65}},
                      {"main6", {67}}},
      .flagsOnEntry = {{30, "Clue1_Saw"},
                       {37, "Clue3_Saw"},
                       {40, "Clue4_Saw"},
                       {46, "Clue5_Saw"},
                       {47, "Clue6_Saw"},
                       {48, "Clue7_Saw"},
                       {57, "Clue8_Saw"}},
      .innerViews = {{.items = {5, 6, 7, 8}},
                     {.items = {1, 2, 3, 4, 25}},
                     {.items = {9}},
                     {.items = {11, 12, 13, 14}},
                     {.items = {15}}},
      .dropRules =
          {
              {.scene = "zoom15", .target = "puzz15", .sockets = takes(10)},
              {.scene = "zoom30", .target = "puzz30", .sockets = takes(22)},
              {.scene = "zoom34", .target = "puzz34", .sockets = takes(23)},
              // These pieces are never dragged, and their views stay clear of the inventory, so that none is used up.
              {.scene = "iner1",
               .target = "i1mc",
               .sockets = inOrder(numbers(5, 8), family("i", 5, 8, "_hit"), "a"),
               .whenFull = nothing},
              {.scene = "iner2",
               .target = "i2mc",
               .sockets = inOrder({1, 2, 3, 4, 25}, {"i1_hit", "i2_hit", "i3_hit", "i4_hit", "i25_hit"}, "a"),
               .whenFull = nothing},
              {.scene = "iner4",
               .target = "i4mc",
               .sockets = inOrder(numbers(11, 14), family("i", 11, 14, "_hit"), "a"),
               .whenFull = nothing},
              {.scene = "zoom33",
               .target = "puzz33",
               .sockets = inOrder(numbers(16, 21), family("i", 16, 21, "_hit"), "a")},
          },
      .board = ControllerBoard{
          .frame = 39,
          .clip = "puz2",
          .rules = {.start = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, .goal = numbers(1, 16)},
          .solved = "puzzlesolved20"}};
  return table;
}

}  // namespace quillmoor
