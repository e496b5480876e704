#include "shell/menu.h"

#include <fmt/core.h>

#include "shell/globals.h"
#include "shell/level_menu.h"
#include "stage/loader.h"
#include "stage/stage.h"

namespace quillmoor {
namespace {

// The frames of the menu's root.
enum Page { openingPage = 1, startPage = 2, menuPage = 7, loadingPage = 12, gamePage = 17 };

constexpr auto kProductFile = "Product.xml";
constexpr int kAnimationFrames = 120;

int percentage(std::size_t loaded, std::size_t total) {
  return total == 0 ? 0 : static_cast<int>((loaded * 100 + total - 1) / total);
}

// The home button stays off a level's start and instruction screens.
bool wantsHomeButton(const Clip& level) {
  const auto* controller = dynamic_cast<const Clip*>(level.findChild("gameMc"));
  const std::string screen = (controller ? *controller : level).currentLabel();
  return screen != "start" && screen != "inst" && screen != "end" && level.currentLabel() != "help";
}

class Menu : public Clip {
 public:
  using Clip::Clip;

  // The opening page's animation has played.
  void LoaderPageEnd() {
    trace("loader completed");
    gotoAndStop("start");
  }

  // Ends the level, or the attempt to load it, and returns to the page on which it was chosen.
  void Quit_fun() {
    stage().stopAllSounds();
    unlisten(Event::turnEnd, "mainEvents");
    if (level_) std::exchange(level_, nullptr)->unload();
    gotoAndStop(globals_.LastPage);
  }

 private:
  void onFrame(int frame) override {
    stop();
    switch (frame) {
      case openingPage:
        after(1ms, [this] { Loader_fun(); });
        break;
      case startPage:
        globals_.PanelPos = 0;
        globals_.LastPage = "start";
        after(1ms, [this] { StartBg_fun(); });
        break;
      case menuPage:
        globals_.LastPage = "menu";
        after(1ms, [this] { levelMenu_.Menu_fun(); });
        break;
      case loadingPage:
        after(1ms, [this] { Game_fun(); });
        break;
    }
  }

  // Reads the product list. Without one the menu stays on its opening page.
  void Loader_fun() {
    loadText(*this, kProductFile,
             {.complete = [this](const std::string& text) { GetXML_fun(text); },
              .failed = [this](const std::string& message) { reportProductList(message); }});
  }

  // Takes in the product list and plays the opening page's animation.
  void GetXML_fun(const std::string& text) {
    try {
      globals_.ProductXML = parseProductList(text);
    } catch (const ContentError& error) {
      return reportProductList(fmt::format("\"{}\": {}", kProductFile, error.what()));
    }
    child("LoaderMc").gotoAndPlay(2);
  }

  void reportProductList(const std::string& message) const { trace("Cannot load the product list " + message); }

  // Arms the Continue button.
  void StartBg_fun() {
    child("continue_btn").listen(Event::click, "continue_fun", [this] { gotoAndStop("menu"); });
  }

  // Loads the level that was chosen.
  void Game_fun() {
    trace("Loading " + globals_.levelPath);
    const auto progress = [this](std::size_t loaded, std::size_t total) {
      child("loader_mc").gotoAndStop(percentage(loaded, total));
    };
    const auto failed = [this](const std::string& message) {
      trace("Cannot load the level " + message);
      Quit_fun();
    };
    loadModule(*this, globals_.levelPath,
               {.progress = progress, .complete = [this](Module& level) { startLevel(level); }, .failed = failed});
  }

  void startLevel(Module& level) {
    level_ = &level;
    child("ContainerMc").addChild(level.root());
    ButtonVis = true;
    listen(Event::turnEnd, "mainEvents", [this] { mainEvents(); });
    gotoAndStop("game");
  }

  // Shows or hides the home button, as the level's screen asks. A screen changes only in a turn, so this is checked at
  // the end of each, not in every frame, which would keep the game awake in a room where nothing moves.
  void mainEvents() {
    const bool wanted = wantsHomeButton(*level_->root());
    if (std::exchange(ButtonVis, wanted) != wanted) child("homeBtn").visible = wanted;
  }

  Globals globals_;
  LevelMenu levelMenu_{*this, globals_};
  Module* level_ = nullptr;
  bool ButtonVis = false;  // whether the home button was last shown
};

// A clip that stands on one of the menu's pages and calls on the menu.
class MenuChild : public Clip {
 public:
  using Clip::Clip;

 protected:
  Menu& menu() const {
    if (auto* found = dynamic_cast<Menu*>(parent())) return *found;
    throw ContentError(symbol().name + " must be a child of the menu's root");
  }
};

class LoadingAnimation : public MenuChild {
 public:
  using MenuChild::MenuChild;

 private:
  void onFrame(int frame) override {
    if (frame == 1 || frame == kAnimationFrames) stop();
    if (frame == kAnimationFrames) menu().LoaderPageEnd();
  }
};

// It shows the percentage loaded as its frame.
class ProgressClip : public Clip {
 public:
  explicit ProgressClip(const Origin& origin) : Clip(origin) { stop(); }
};

class HomeButton : public MenuChild {
 public:
  using MenuChild::MenuChild;

 private:
  void onFrame(int) override {
    handCursor = true;
    listen(Event::click, "menuBtn", [this] { menuBtn(); });
  }

  // Quits the level, once the tap has been handled.
  void menuBtn() {
    unlisten(Event::click, "menuBtn");
    after(1ms, [this] { menu().Quit_fun(); });
  }
};

}  // namespace

std::unique_ptr<Program> makeMenuProgram(Module& module) {
  module.requireRoot().isSymbol("Menu");
  const Contract root = module.bind<Menu>("Menu");
  root.label("start", startPage).label("menu", menuPage).label("init", loadingPage).label("game", gamePage);

  module.bind<LoadingAnimation>("LoadingAnimation").frames(kAnimationFrames);
  root.child("LoaderMc", openingPage).isSymbol("LoadingAnimation");
  root.child("continue_btn", startPage);

  LevelMenu::check(module, menuPage);

  module.bind<ProgressClip>("ProgressClip").frames(100);
  root.child("loader_mc", loadingPage).isSymbol("ProgressClip");
  root.keeps("ContainerMc", loadingPage, gamePage).child("ContainerMc", loadingPage);
  module.bind<HomeButton>("HomeButton").frames(1);
  root.child("homeBtn", gamePage).isSymbol("HomeButton");
  return std::make_unique<Program>();
}

}  // namespace quillmoor
