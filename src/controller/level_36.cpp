/*
 * Holds one level's layout as data and shows the ways in which drops can be matched to sockets:
 * any item of a group for any socket, pairs that share two sockets, or one item for one socket.
 * Sockets refer to items by number and to their state by flag name, so the item list, the flag set
 * and the drop rules have to change together.
 */
#include "controller/level_table.h"

namespace quillmoor {

const LevelTable& tableOf36() {
  using enum DropRule::WhenFull;
  // The coins follow 4 paper pieces, 1 piggy bank, 1 book and 6 buttons, which makes 12 items, so
  // the first coin is 13. The range has to move with the item list below.
  static const Items coins = numbers(13, 16);
  // In "zoom13" and "zoom16" a hit flag stands for a socket, not for the item dropped: the first
  // coin raises i16_hit whichever it is, and item 10 dropped before item 9 raises i9_hit and shows
  // a3. The order of the sockets is thus the order of filling. The fourth inner view shows no
  // pieces, so its flag is raised as soon as it is entered.
  static const LevelTable table{
      .flags = flagSetOf36(),
      // The flag set begins with the items' taken flags, in their order.
      .items = itemTable({{"paper piece", 4},
                          {"piggy bank", 1},
                          {"book", 1},
                          {"button", 6},
                          {"coin", 4},
                          {"clue paper", 1},
                          {"diamond", 7},
                          {"puzzle piece", 3},
                          {"door piece", 1}},
                         flagSetOf36().names),
      .rooms = 7,
      .closeUps = 38,
      .firstCloseUpFrame = 30,
      .firstInnerFrame = 69,
      .congFrame = 75,
      .backTargets = {{"main1", {30, 38, 42, 48, 53, 56, 66}},
                      {"main2", {31, 39, 49, 50, 62}},
                      {"main3", {34, 35, 46, 55, 61}},
                      {"main4", {32, 36, 44, 47, 59, 64}},
                      {"main5", {33, 37, 40, 52, 65}},
                      {"main6", {41, 43, 45, 51, 54, 57, 63, 67}},
                      {"main7", {58, 60}}},
      .flagsOnEntry = {{43, "Clue2_Saw"},
                       {46, "Clue3_Saw"},
                       {48, "Clue4_Saw"},
                       {49, "Clue5_Saw"},
                       {51, "Clue6_Saw"},
                       {57, "Clue7_Saw"},
                       {59, "Clue8_Saw"},
                       {61, "Clue9_Saw"},
                       {62, "Clue10_Saw"},
                       {63, "Clue11_Saw"},
                       {64, "Clue12_Saw"},
                       {67, "Clue15_Saw"}},
      .innerViews = {{.items = {1, 2, 3, 4}}, {.items = {5}}, {.items = {6}}, {.items = {17}, .sets = "Clue13_Saw"}},
      .reHide = {{.flag = "button5_taken", .items = {5}, .onlyOnClosingItsOwnView = true}},
      .dropRules = {
          {.scene = "zoom13",
           .target = "puzz1",
           .sockets = {{.items = coins, .flag = "i16_hit", .waitsAt = "s1", .playsFrom = "p1"},
                       {.items = coins, .flag = "i13_hit", .waitsAt = "s2", .playsFrom = "p2"},
                       {.items = coins, .flag = "i14_hit", .waitsAt = "s3", .playsFrom = "p3"},
                       {.items = coins, .flag = "i15_hit", .waitsAt = "s4", .playsFrom = "p4"}},
           .whenFull = nothing},
          {.scene = "zoom27",
           .target = "puzz5",
           .sockets = byItem({{25}, {26}, {27}}, family("i", 25, 27, "_hit"), "a"),
           .whenFull = stopAtFrame2,
           .delay = 300ms,
           .afterEveryRelease = true},
          {.scene = "zoom16",
           .target = "puzz2",
           .sockets = byItem({{7, 8}, {7, 8}, {9, 10}, {9, 10}, {11, 12}, {11, 12}}, family("i", 7, 12, "_hit"), "a"),
           .whenFull = stopAtFrame2},
          {.scene = "zoom37", .target = "puzz3", .sockets = inOrder(numbers(18, 24), family("i", 18, 24, "_hit"), "a")},
          {.scene = "main7", .target = "puzz4", .sockets = takes(28)},
      }};
  return table;
}

}  // namespace quillmoor
