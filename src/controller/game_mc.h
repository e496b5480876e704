#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "controller/inventory.h"
#include "controller/level_table.h"
#include "levelstate/data.h"
#include "stage/module.h"

namespace quillmoor {

// Binds the controller and its parts in a level's module, and checks the content against the level's table.
void bindController(Module& module, const LevelTable& table, Data& data);
// Each name must be a flag of the level, or empty.
void checkFlags(const Contract& user, const Data& data, const Flags& flags);

// Shows the child prefixK for the K-th item if it has been taken, and the child "whole", if there is one, only when all
// have: that is where a clue goes that no incomplete set may give away. True if all have been taken.
bool showPieces(Clip& holder, std::string_view prefix, const Flags& taken, const Data& data);

// The room controller. Its frames are the level's screens; it only ever stops at them.
class GameMc : public Clip {
 public:
  static constexpr int kStartFrame = 1;
  static constexpr int kInstructionsFrame = 11;
  static constexpr int kSetUpFrame = 21;

  GameMc(const Origin& origin, const LevelTable& table, Data& data) : Clip(origin), table_(table), data_(data) {}

  // Sets a flag in the level state and in the save record.
  void raise(const std::string& flag);
  // Flies an item from the pointer into the inventory; `flag` is raised when it lands.
  void clickFunction(int item, const std::string& flag);
  // Takes an item out of the inventory.
  void visiblefalse(int item);
  void playsound(std::string_view name);
  // Moves to a scene, and makes its objects anew even if it is the current one.
  void reenter(std::string_view scene);
  // Resumes after a pause.
  void soundreset();
  // Ends play: the sounds, the timer and the input. An exit calls it right before it moves the controller to "cong".
  void removel();

 protected:
  void onFrame(int frame) override;

 private:
  // game_mc.cpp: the screens around the play.
  void showStart();
  void showInstructions();
  void setUpGame();
  void showCongratulations();
  void forgetGame();
  void playfn();
  void continuefn();
  // Copies the save record back into the level state.
  void sharedobjfun();
  void startgame();
  void playagnfn();

  // navigation.cpp
  // Every click in the controller comes here, and acts by the name of what was clicked.
  void zoomFun(const std::string& name);
  void enterScene(int frame);
  void enterInnerView(const InnerView& view);
  void closeInnerView();
  // Takes out of the inventory what the re-hide list says is used up.
  void inerwindowfun(bool closing);
  void setUpBoard(const ControllerBoard& board);

  // items.cpp
  // The end of a flight. `chosen` is null if the level has ended meanwhile.
  void OncompleteFunction(containermc* chosen, int item, Clip& flyer, const std::string& flag);
  // A press on a slot, a release over the controller, and the pointer leaving the display.
  void downFun(containermc& slot);
  void upFun();
  void upFun1();
  containermc* letGo();
  bool fillSocket(const DropRule& rule, containermc& slot);
  // True when every socket of the rule is filled.
  bool checkvariables(const DropRule& rule) const { return data_.allHold(rule.socketFlags()); }
  void complete(const DropRule& rule);

  // clock_and_sound.cpp
  // Starts the timer, and arms the mute and pause buttons.
  void interaction();
  void timerfun();
  void showTime();
  void startMusic();
  // Switches the music off or on.
  void soundActions();
  void applyMusic();
  void pauseGame();

  const LevelTable& table_;
  Data& data_;
  SaveRecord* sharedobj_ = nullptr;  // the save record, open from the first frame on
  std::optional<Inventory> inventory_;
  bool inPlay_ = false;    // from the game start to removel: whatever is still pending after that must change nothing
  std::string backFrame_;  // where "downbtn" leads
  std::string lastFrame_;  // where "closeBtn" leads
  containermc* globalMc_ = nullptr;  // the slot that is held
  std::set<int> inFlight_;
  TimerId timer_ = 0;
  bool pausevar_ = false;
};

}  // namespace quillmoor
