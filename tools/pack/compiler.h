#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pack/drawings.h"
#include "pack/motion.h"
#include "pack/sources.h"
#include "pack/views.h"
#include "stage/library.h"

namespace quillmoor::pack {

// Makes the library of a module's folder, without its sounds. Throws ContentError with the file and line at fault.
Library compile(const std::filesystem::path& folder);

class Compiler {
 public:
  explicit Compiler(Sources sources);
  Library run();

 private:
  // Plain drawing on its way into a scene's backdrop.
  struct Run {
    std::vector<const Element*> elements;
    Matrix matrix;
    Styles styles;
  };

  // A scene being laid out for one view.
  struct Shot {
    const View* view;  // null for <scenery>, which sees all from afar
    Rect window;
    std::vector<Run> backdrop{};
    std::vector<Placement> spots{};
    std::vector<Placement> spotsAbove{};
    std::vector<const Element*> controls{};
  };

  // What the enclosing elements say about the one at hand.
  struct Context {
    Symbol* timeline;
    Span span;
    std::vector<Pose> poses;  // one for each frame of the span
    Styles styles{};
    std::optional<Rect> crop{};
    Placement::Distance distance = Placement::Distance::any;
    Shot* shot = nullptr;
    const View* owner = nullptr;  // the view in which things are real
    bool inFront = false;
    bool tiled = false;

    static Context of(Symbol& timeline, Span span);
    bool isAfar() const { return shot && (!owner || owner != shot->view); }
    void narrowTo(Span frames);
    void transform(const Matrix& matrix);
  };

  // compiler.cpp: symbols and their timelines.
  void gather(const Element& element);
  std::size_t symbolNamed(const Element& user, const std::string& id);
  std::size_t symbolOf(const Element& definition);
  std::size_t pictureOf(const Element& source, const std::string& svg, std::optional<Rect> bounds = std::nullopt);
  std::size_t areaOf(const Rect& rect);
  std::size_t add(Symbol symbol);
  void walkChildren(const Element& element, const Context& context);
  void walk(const Element& element, Context context);
  void draw(std::vector<const Element*> run, const Context& context);
  void group(const Element& element, Context context);
  void move(const Element& element, Context context);
  void face(const Element& element, Context context);
  void label(const Element& element, const Context& context);
  void field(const Element& element, const Context& context);
  void instance(const Element& element, const Context& context);
  void atDistance(const Element& element, Context context);
  void place(const Element& source, Placement placement, const Context& context);
  static Placement placed(Placement placement, const Context& context);

  // scenes.cpp: rooms and their close-ups.
  void scenes(const Element& element, const Context& context);
  void shoot(const View& view, const Element& series, const Rect& window, Context context);
  void markSpots(const Shot& shot, const Element& series, const Context& context);
  void closeUp(const Element& element, Context context);
  Placement spot(const Element& element, const Rect& rect, const std::string& name, Context context);
  std::vector<Placement> tiles(const Element& source, const std::vector<Run>& runs, const Rect& window,
                               Context context);
  std::string backdropWithin(const std::vector<Run>& runs, const Rect& window);
  std::string scenery(const Element& element, const Rect& window);
  std::string flattened(const Placement& placement, const Rect& window);

  Sources sources_;
  Library library_;
  Drawings drawings_;
  Views views_;
  std::map<std::string, const Element*> definitions_;
  std::map<const Element*, std::size_t> compiled_;
  std::set<const Element*> underWay_;
  std::map<std::string, std::size_t> pictureBySvg_;
  std::map<std::size_t, std::string> svgOfPicture_;
  std::map<const Symbol*, int> facesSoFar_;
  std::vector<Rect> reach_;  // of each symbol, over all of its frames
};

}  // namespace quillmoor::pack
