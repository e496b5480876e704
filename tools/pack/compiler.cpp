/*
 * Compiles a module's parsed elements into a library of symbols. run() registers all top-level
 * definitions before it compiles any, so a symbol may refer to one defined later; it then compiles
 * the root, the module's own symbols and the included ones marked 'keep'. symbolOf() walks a
 * definition's children with a Context that holds the span of frames, one pose for each of them,
 * and the styles, crop and scene in force. walk() takes the Context by value, so what an element
 * changes reaches its children but not its siblings. Content ends as placements on the symbol's
 * timeline or is collected in a scene's Shot. Symbols refer to each other by index, and add() must
 * see a symbol after those it places, because it reads their reach.
 */
#include "pack/compiler.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "host/rasteriser.h"

namespace quillmoor::pack {
namespace {

bool definesSymbol(const Element& element) {
  return element.name == "clip" || element.name == "faces" || element.name == "button";
}

// Nested symbols are skipped because they have timelines of their own, and a face is not searched
// for further faces. A <faces> that holds one face and a group of two gives 3, the same document
// order in which face() later hands out frames.
int countFaces(const Element& element) {
  int count = 0;
  for (const Element& child : element.children) {
    if (!definesSymbol(child)) count += child.name == "face" ? 1 : countFaces(child);
  }
  return count;
}

int lengthOf(const Element& definition) {
  constexpr int kButtonLooks = 3;
  if (definition.name == "button") return kButtonLooks;
  // A clip without a 'length' has one frame. A <faces> without faces counts 0 and fails below, so
  // a symbol that gets past here has at least one frame and its Context at least one pose.
  const int length =
      definition.name == "faces" ? countFaces(definition) : static_cast<int>(definition.number("length", 1));
  if (length < 1) definition.fail("has no frames");
  return length;
}

}  // namespace

Library compile(const std::filesystem::path& folder) { return Compiler(readSources(folder)).run(); }

Compiler::Context Compiler::Context::of(Symbol& timeline, Span span) {
  return {&timeline, span, std::vector<Pose>(static_cast<std::size_t>(span.last - span.first + 1))};
}

// Keeps one pose for each frame of the span. Narrowing 5 to 10 down to 7 to 8 copies the poses at
// offsets 2 and 3. The new frames must lie within the old span, and the span is replaced last
// because the offsets count from its old start.
void Compiler::Context::narrowTo(Span frames) {
  poses = {poses.begin() + (frames.first - span.first), poses.begin() + (frames.last - span.first + 1)};
  span = frames;
}

void Compiler::Context::transform(const Matrix& matrix) {
  for (Pose& pose : poses) pose.matrix = pose.matrix * matrix;
}

// Drawings keeps a callback bound to this object, and the maps keep pointers to elements inside
// sources_, so neither the compiler nor its element trees may move once work has begun.
Compiler::Compiler(Sources sources)
    : sources_(std::move(sources)), drawings_(std::bind_front(&Compiler::scenery, this)) {}

Library Compiler::run() {
  // Included elements go first, so when a module reuses an included id, the error is reported at
  // the module's own element and names the included one as the earlier definition.
  for (const auto* elements : {&sources_.included, &sources_.own}) {
    for (const Element& element : *elements) gather(element);
  }
  const Element& module = sources_.module;
  module.allowOnly({"program", "rate", "root"});
  library_.program = module.get("program", "");
  library_.frameRate = static_cast<int>(module.number("rate", library_.frameRate));
  library_.root = symbolNamed(module, module.get("root"));
  for (const Element& element : sources_.own) {
    if (definesSymbol(element)) symbolOf(element);
  }
  // Other included symbols enter the library only if something compiled refers to them.
  for (const Element& element : sources_.included) {
    if (definesSymbol(element) && element.isSet("keep")) symbolOf(element);
  }
  library_.validate();
  // The library is moved out, so run() can be called only once on a compiler.
  return std::move(library_);
}

void Compiler::gather(const Element& element) {
  if (element.name == "defs") {
    for (const Element& definition : element.children) drawings_.define(definition);
  } else if (element.name == "scene") {
    views_.addScene(element);
  } else if (definesSymbol(element)) {
    const auto [known, isNew] = definitions_.try_emplace(element.get("id"), &element);
    if (!isNew) element.fail(fmt::format("'{}' is already defined at {}", known->first, known->second->where));
  } else {
    element.fail("cannot stand at the top of a file");
  }
}

std::size_t Compiler::symbolNamed(const Element& user, const std::string& id) {
  if (!definitions_.contains(id)) user.fail(fmt::format("names the symbol '{}', which is not defined", id));
  return symbolOf(*definitions_.at(id));
}

std::size_t Compiler::symbolOf(const Element& definition) {
  // This lookup must come before the underWay_ test. Entries are not taken out of underWay_, so a
  // finished definition would otherwise be reported as containing itself on its second use.
  if (const auto known = compiled_.find(&definition); known != compiled_.end()) return known->second;
  if (!underWay_.insert(&definition).second) definition.fail("contains itself");
  definition.allowOnly({"id", "length", "still", "keep", "only", "name", "hidden", "inert", "miniature"});
  Symbol symbol{.name = definition.get("id", ""),
                .kind = definition.name == "button" ? Symbol::Kind::button : Symbol::Kind::clip,
                .frames = lengthOf(definition),
                .still = definition.name != "clip" || definition.isSet("still")};
  // definitions_ knows only symbols at the top of a file. Symbols defined inside others come
  // straight from instance(), so their ids are checked here, against the symbols already finished.
  if (!symbol.name.empty() && library_.find(symbol.name)) definition.fail("has an id that is already taken");
  // The count is keyed by the address of the local symbol. It has to be erased before the symbol
  // is moved away and the address can serve another one.
  facesSoFar_[&symbol] = 0;
  walkChildren(definition, Context::of(symbol, {1, symbol.frames}));
  facesSoFar_.erase(&symbol);
  // 'only' names the one placement that stays live: this overwrites the inert flag of each
  // placement, including one set by its own 'inert' attribute.
  if (definition.has("only")) {
    for (Placement& placement : symbol.placements) placement.inert = placement.name != definition.get("only");
  }
  return compiled_[&definition] = add(std::move(symbol));
}

std::size_t Compiler::pictureOf(const Element& source, const std::string& svg, std::optional<Rect> bounds) {
  const std::string key = bounds ? fmt::format("{} {} {}", bounds->x, bounds->y, svg) : svg;
  if (const auto known = pictureBySvg_.find(key); known != pictureBySvg_.end()) return known->second;
  std::string document = drawings_.document(svg);
  try {
    // Without given bounds, the picture is as large as its drawing measures. A measuring error
    // knows no file or line, so it is raised again from the source element.
    if (!bounds) bounds = measureSvg(document);
  } catch (const ContentError& error) {
    source.fail(error.what());
  }
  const std::size_t index = add(
      {.kind = Symbol::Kind::picture, .picture = Picture::make(Picture::Format::svg, std::move(document), *bounds)});
  svgOfPicture_[index] = svg;
  return pictureBySvg_[key] = index;
}

std::size_t Compiler::areaOf(const Rect& rect) { return add({.kind = Symbol::Kind::area, .area = rect}); }

// Keeps reach_ and library_.symbols in step, one entry each under the same index. The reach is the
// union over all poses of all placements, which place() later uses to tell whether a symbol can
// show in a scene's window.
std::size_t Compiler::add(Symbol symbol) {
  Rect reach = symbol.picture ? symbol.picture->bounds : symbol.area;
  for (const Placement& placement : symbol.placements) {
    for (const Pose& pose : placement.poses) reach = reach.united(pose.matrix * reach_[placement.symbol]);
  }
  reach_.push_back(reach);
  library_.symbols.push_back(std::move(symbol));
  return library_.symbols.size() - 1;
}

// Each run of plain drawing becomes one picture, or tiles.
void Compiler::walkChildren(const Element& element, const Context& context) {
  std::vector<const Element*> run;
  for (const Element& child : element.children) {
    // Text nodes have an empty name, which isDrawing() accepts as part of a drawing, so loose text
    // has to be refused before that test.
    if (child.name.empty()) element.fail(fmt::format("holds the stray text '{}'", child.text));
    if (Drawings::isDrawing(child)) {
      run.push_back(&child);
    } else {
      // Flushing the run before the child is walked keeps the stacking order. A path, a rect, a
      // <place> and a circle give one picture for the first two, then the instance, then a second
      // picture.
      draw(std::exchange(run, {}), context);
      walk(child, context);
    }
  }
  draw(run, context);
}

void Compiler::walk(const Element& element, Context context) {
  if (element.has("frames")) {
    if (context.shot) element.fail("cannot have 'frames' in a scene: put it in a <clip>");
    // Frames are counted on the whole timeline, not from the start of the enclosing span. Frames 5
    // to 20 inside an element limited to 1 to 10 leave 5 to 10; with no frame in common the
    // element is dropped without an error.
    const Span own = spanOf(element, "frames", context.timeline->frames);
    const Span common{std::max(own.first, context.span.first), std::min(own.last, context.span.last)};
    if (common.first > common.last) return;
    context.narrowTo(common);
  }
  const std::string& name = element.name;
  // These return before the element's own transform is put into the poses; move() multiplies in
  // what Motion gives for each frame instead.
  if (name == "move" || name == "arrive") return move(element, std::move(context));
  context.transform(element.transform());

  if (name == "g" || name == "crop" || name == "front") return group(element, std::move(context));
  if (name == "place" || definesSymbol(element)) return instance(element, context);
  if (name == "near" || name == "far") return atDistance(element, std::move(context));
  if (name == "face") return face(element, std::move(context));
  if (name == "label") return label(element, context);
  if (name == "field") return field(element, context);
  if (name == "area") return place(element, {.symbol = areaOf(element.rect("rect"))}, context);
  if (name == "scenes") return scenes(element, context);
  if (name == "closeup" || name == "spot" || name == "controls") {
    if (!context.shot) element.fail("can stand only in a scene");
    if (name == "closeup") return closeUp(element, std::move(context));
    // Seen from afar, spots and controls are dropped, while close-ups above are still passed on.
    if (context.isAfar()) return;
    if (name == "controls") return context.shot->controls.push_back(&element);
    element.allowOnly({"name", "rect", "symbol"});
    return context.shot->spots.push_back(spot(element, element.rect("rect"), element.get("name"), context));
  }

  // What is left is a drawing with frames of its own, which have been dealt with, as has its place.
  Element bare = element;
  // svgOf() refuses an element that has 'frames', and would write a transform that the poses
  // already contain.
  std::erase_if(bare.attributes, [](const auto& pair) { return isCommonAttribute(pair.first); });
  // Makes draw() turn the copy into a picture at once. A scene's backdrop would keep the pointer
  // to it after this call has ended.
  context.inFront = true;
  draw({&bare}, context);
}

void Compiler::draw(std::vector<const Element*> run, const Context& context) {
  if (run.empty()) return;
  // In a scene, plain drawing waits in the backdrop with its matrix and styles, unless it is
  // inside <front>.
  if (context.shot && !context.inFront) {
    return context.shot->backdrop.push_back({std::move(run), context.poses.front().matrix, context.styles});
  }
  const Element& source = *run.front();
  // group() sets the crop whenever it sets 'tiled', so it can be read here. The run gets an
  // identity matrix because group() refuses to tile under any pose but the default.
  if (context.tiled) {
    const auto all = tiles(source, {{std::move(run), {}, context.styles}}, *context.crop, context);
    context.timeline->placements.insert(context.timeline->placements.end(), all.begin(), all.end());
    return;
  }
  std::string svg;
  for (const Element* element : run) svg += drawings_.svgOf(*element);
  place(source, {.symbol = pictureOf(source, styled(context.styles, svg))}, context);
}

void Compiler::group(const Element& element, Context context) {
  if (element.name == "front") {
    context.inFront = true;
  } else if (element.name == "crop") {
    // The rectangle is placed by the first pose of the span and then stays put in the timeline's
    // coordinates. Nested crops leave only what they share.
    const Rect rect = context.poses.front().matrix * element.rect("rect");
    context.crop = context.crop ? context.crop->intersected(rect) : rect;
    context.tiled = element.isSet("tiled");
    const bool isPlain = std::ranges::all_of(element.children, Drawings::isDrawing);
    if (context.tiled && (!isPlain || context.poses != std::vector<Pose>(context.poses.size()))) {
      element.fail("can tile only plain drawing that is not moved");
    }
  } else if (element.has("within") || element.has("clip-path")) {
    element.fail("can cut only plain drawing: use <crop> around what moves or is placed");
  } else if (std::string style = drawings_.styleOf(element); !style.empty()) {
    context.styles.push_back(std::move(style));
  }
  walkChildren(element, context);
}

void Compiler::move(const Element& element, Context context) {
  if (context.shot) element.fail("cannot stand in a scene: put it in a <clip>");
  const Motion motion(element, context.timeline->frames);
  int frame = context.span.first;
  for (Pose& pose : context.poses) {
    const Pose step = motion.at(frame++);
    // The step stands on the right, so the motion runs in the coordinates of the enclosing
    // elements. Opacities multiply: .5 inside .5 gives .25.
    pose = {pose.matrix * step.matrix, pose.alpha * step.alpha};
  }
  walkChildren(element, context);
}

void Compiler::face(const Element& element, Context context) {
  element.allowOnly({});
  // Each face takes the next frame of its symbol. A face inside another gets the following number
  // while the span is narrowed to its parent's one frame, and so fails.
  const int frame = ++facesSoFar_[context.timeline];
  if (context.shot || frame < context.span.first || frame > context.span.last) element.fail("belongs in <faces>");
  context.narrowTo({frame, frame});
  walkChildren(element, context);
}

void Compiler::label(const Element& element, const Context& context) {
  element.allowOnly({"name", "frame"});
  const int frame =
      element.has("frame") ? spanOf(element, "frame", context.timeline->frames).first : context.span.first;
  if (!context.timeline->labels.emplace(frame, element.get("name")).second) element.fail("is its frame's second label");
}

void Compiler::field(const Element& element, const Context& context) {
  element.allowOnly({"name", "rect", "text", "font", "size", "colour", "align", "plate"});
  const std::string align = element.get("align", "centre");
  const std::string colour = element.get("colour", "#ffffff");
  if (colour.size() != 7) element.fail("needs a #rrggbb colour");
  // Skipping the '#' leaves six digits to be read as hexadecimal, so "#ff8000" gives 0xff8000.
  const TextStyle style{element.get("font", "Cabin Semi-Bold"), element.number("size", 18),
                        static_cast<std::uint32_t>(std::strtoul(colour.c_str() + 1, nullptr, 16)),
                        align == "left"    ? TextStyle::Align::left
                        : align == "right" ? TextStyle::Align::right
                                           : TextStyle::Align::centre,
                        element.isSet("plate")};
  const auto picture = Picture::make(Picture::Format::text, element.get("text", ""), element.rect("rect"), style);
  place(element, {.symbol = add({.kind = Symbol::Kind::text, .picture = picture}), .name = element.get("name", "")},
        context);
}

void Compiler::instance(const Element& element, const Context& context) {
  const bool isReference = element.name == "place";
  if (isReference) element.allowOnly({"symbol", "name", "hidden", "inert", "miniature"});
  // A miniature loses its name, and place() does not compare empty names, so it cannot clash with
  // a named placement.
  const bool miniature = element.isSet("miniature") || context.isAfar();
  place(element,
        {.symbol = isReference ? symbolNamed(element, element.get("symbol")) : symbolOf(element),
         .name = miniature ? "" : element.get("name", ""),
         .miniature = miniature,
         .hidden = element.isSet("hidden"),
         .inert = element.isSet("inert")},
        context);
}

void Compiler::atDistance(const Element& element, Context context) {
  element.allowOnly({});
  const bool near = element.name == "near";
  // Outside a scene, the distance is only recorded on the placements. Inside one the choice is
  // made now: <near> is skipped when afar, <far> when not. Past a <far>, the owner becomes its
  // parent view, against which a nested <near> or <far> is then judged.
  if (!context.shot) {
    context.distance = near ? Placement::Distance::near : Placement::Distance::far;
  } else if (near == context.isAfar()) {
    return;
  } else if (!near && context.owner) {
    context.owner = context.owner->parent;
  }
  walkChildren(element, context);
}

void Compiler::place(const Element& source, Placement placement, const Context& context) {
  placement = placed(std::move(placement), context);
  const bool outOfSight =
      context.shot && !context.shot->window.overlaps(placement.poses[0].matrix * reach_[placement.symbol]);
  // What lies outside a scene's window is dropped, except a symbol with a timeline that is not a
  // miniature.
  if (outOfSight && (placement.miniature || !library_.symbols[placement.symbol].hasTimeline())) return;
  // A name must be unique on each frame, not on the whole timeline. Two placements of one name on
  // frames 1 to 5 and 6 to 10 pass; 1 to 5 and 5 to 10 share frame 5 and fail.
  const bool nameTaken = std::ranges::any_of(context.timeline->placements, [&](const Placement& other) {
    return !placement.name.empty() && other.name == placement.name && other.first <= placement.last &&
           other.last >= placement.first;
  });
  if (nameTaken) source.fail(fmt::format("is a second '{}' on its frame", placement.name));
  context.timeline->placements.push_back(std::move(placement));
}

Placement Compiler::placed(Placement placement, const Context& context) {
  placement.first = context.span.first;
  placement.last = context.span.last;
  placement.crop = context.crop;
  placement.distance = context.distance;
  // Equal poses at the end are cut down to one, so the list may be shorter than the span: A A B B
  // B becomes A A B, and something that never moves keeps a single pose.
  auto& poses = placement.poses = context.poses;
  while (poses.size() > 1 && poses.back() == poses[poses.size() - 2]) poses.pop_back();
  return placement;
}

}  // namespace quillmoor::pack
