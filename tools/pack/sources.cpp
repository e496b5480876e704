/*
 * Reads the XML files of a module folder and returns their elements with templates, repeats,
 * conditions and expressions worked out. load first parses the files, follows includes and sorts
 * the elements into defines, templates and the rest. Only then does expand turn the rest into
 * plain elements, handing repeats and template calls to repeat and call, which expand their bodies
 * in a new Scope. The parsed elements are not changed; each use yields fresh copies.
 */
#include "pack/sources.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <set>

#include "pack/expression.h"

namespace quillmoor::pack {
namespace {

namespace fs = std::filesystem;
using Elements = std::vector<Element>;

constexpr int kDeepestCall = 40;

class Expander {
 public:
  // Paths are compared later to spot loaded files and the module's own folder, so the folder must
  // be in the same canonical form as the includes.
  explicit Expander(fs::path folder) : folder_(fs::weakly_canonical(folder)) {}

  Sources run() {
    Sources sources{load(folder_ / "module.xml"), {}, {}};
    // The root was copied, so the children that templates_ and topLevel_ point to are still in
    // files_.
    sources.module.children.clear();
    // A directory is listed in no fixed order; the set sorts it, so that definitions are met in
    // the same order each time.
    std::set<fs::path> siblings;
    for (const auto& entry : fs::directory_iterator(folder_)) siblings.insert(entry.path());
    for (const fs::path& file : siblings) {
      if (file.extension() == ".xml" && !loaded_.contains(file)) load(file);
    }
    for (const auto& [element, isOwn] : topLevel_) expand(*element, {globals_}, isOwn ? sources.own : sources.included);
    return sources;
  }

 private:
  struct Context {
    const Scope& scope;
    const Elements* content = nullptr;  // what the template's caller put inside its call
    int depth = 0;
  };

  // Names and templates are gathered first, so that the order of the files does not matter to their use.
  const Element& load(const fs::path& file) {
    // Marked before its includes are followed, so that files that include each other do not load
    // without end.
    loaded_.insert(file);
    const Element& root = files_.emplace_back(parseFile(file));
    for (const Element& element : root.children) {
      if (element.name == "include") {
        include(element, fs::weakly_canonical(file.parent_path() / element.get("path")));
      } else if (element.name == "define") {
        define(element, file.parent_path() == folder_);
      } else if (element.name == "template") {
        const auto [known, isNew] = templates_.try_emplace(element.get("id"), &element);
        if (!isNew) element.fail(fmt::format("'{}' is already defined at {}", known->first, known->second->where));
      } else {
        topLevel_.emplace_back(&element, file.parent_path() == folder_);
      }
    }
    return root;
  }

  // What an included file defines is only a default; in the module's own files a second definition is a mistake.
  void define(const Element& element, bool isOwn) {
    for (const auto& [name, value] : element.attributes) {
      // The first definition wins, so a module's own value must stand before the include that has
      // a default for it. The value is computed now and sees only the names defined so far.
      const bool isNew = globals_.values.try_emplace(name, substitute(value, globals_, element)).second;
      if (!isNew && isOwn) element.fail(fmt::format("'{}' is already defined", name));
    }
  }

  void include(const Element& element, const fs::path& file) {
    if (!fs::is_regular_file(file)) element.fail(fmt::format("names the missing file {}", file.string()));
    if (!loaded_.contains(file)) load(file);
  }

  void expandChildren(const Element& element, const Context& context, Elements& out) const {
    for (const Element& child : element.children) expand(child, context, out);
  }

  void expand(const Element& source, const Context& context, Elements& out) const {
    Element element{source.name, {}, {}, substitute(source.text, context.scope, source), source.where};
    for (const auto& [name, value] : source.attributes) {
      // An empty value leaves the attribute out, so that a template can pass on one that is optional.
      std::string text = substitute(value, context.scope, source);
      // A template call keeps its empty ones, so that call can tell an argument given as empty
      // from one left out.
      if (!text.empty() || templates_.contains(source.name)) element.attributes.emplace_back(name, std::move(text));
    }
    // repeat and if come before the children are expanded: a repeat expands them once per copy,
    // and a false test not at all, which is how a template that calls itself can stop.
    if (source.name == "repeat") return repeat(source, element, context, out);
    if (source.name == "if") {
      element.allowOnly({"test"});
      if (element.isSet("test")) expandChildren(source, context, out);
      return;
    }
    if (source.name == "content") {
      if (!context.content) source.fail("stands outside a template");
      // These were expanded in the caller's scope before the call, so they are copied as they are.
      out.insert(out.end(), context.content->begin(), context.content->end());
      return;
    }
    expandChildren(source, context, element.children);
    if (templates_.contains(source.name)) return call(element, context.depth + 1, out);
    out.push_back(std::move(element));
  }

  void repeat(const Element& source, const Element& element, const Context& context, Elements& out) const {
    element.allowOnly({"count", "each", "as", "index", "dx", "dy", "spin"});
    const auto items = split(element.get("each", ""));
    const auto names = split(element.get("as", "it"), ", ");
    const int count = static_cast<int>(element.number("count", static_cast<double>(items.size())));
    Elements copies;
    for (int i = 0; i < count; ++i) {
      Scope scope{&context.scope, {{element.get("index", "i"), toText(i + 1)}}};
      if (!items.empty()) {
        const std::string& item = items[static_cast<std::size_t>(i) % items.size()];
        // With as="n, c" the item 3,red gives n = 3 and c = red; a single name takes the item
        // whole, commas included.
        const auto values = names.size() == 1 ? std::vector{item} : split(item, ",");
        if (values.size() != names.size()) element.fail(fmt::format("has '{}', which does not fit 'as'", item));
        for (std::size_t k = 0; k < names.size(); ++k) scope.values[names[k]] = values[k];
      }
      Elements copy;
      expandChildren(source, {scope, context.content, context.depth}, copy);
      group(stepOf(element, i), std::move(copy), copies);
    }
    group(element, std::move(copies), out);
  }

  static Element stepOf(const Element& repeat, int i) {
    Element step{"g", {}, {}, "", repeat.where};
    if (repeat.has("dx") || repeat.has("dy")) {
      // The first copy stays in place: dx="10" gives "0 0", "10 0", "20 0".
      step.attributes.emplace_back("at", toText(repeat.number("dx", 0) * i) + " " + toText(repeat.number("dy", 0) * i));
    }
    if (repeat.has("spin")) step.attributes.emplace_back("turn", toText(repeat.number("spin", 0) * i));
    return step;
  }

  void call(const Element& call, int depth, Elements& out) const {
    if (depth > kDeepestCall) call.fail("calls itself without end");
    const Element& definition = *templates_.at(call.name);
    for (const auto& [name, value] : call.attributes) {
      if (!isCommonAttribute(name) && (name == "id" || !definition.has(name))) {
        call.fail(fmt::format("does not take '{}'", name));
      }
    }
    // The scope hangs on the globals and not on the caller's scope, so a template sees only its
    // parameters and the defines.
    Scope scope{&globals_};
    for (const auto& [name, otherwise] : definition.attributes) {
      if (name == "id") continue;
      if (isCommonAttribute(name)) definition.fail(fmt::format("cannot have a parameter named '{}'", name));
      // Parameters are filled in the order of the definition, so a default can use those before
      // it. A '?' stands for no default, and leaves a missing argument to get.
      scope.values[name] =
          call.has(name) || otherwise == "?" ? call.get(name) : substitute(otherwise, scope, definition);
    }
    Elements body;
    expandChildren(definition, {scope, &call.children, depth}, body);
    blame(body, definition, call);
    group(call, std::move(body), out);
  }

  // A fault inside a template is most often its caller's, so both places are named.
  static void blame(Elements& body, const Element& definition, const Element& call) {
    // The part up to the last colon, such as "a.xml:" of "a.xml:12", so that content from another
    // file is not marked.
    const std::string_view file(definition.where.data(), definition.where.rfind(':') + 1);
    for (Element& element : body) {
      if (element.where.starts_with(file)) element.where += ", used at " + call.where;
      blame(element.children, definition, call);
    }
  }

  // Appends the elements, inside a <g> if `from` has any common attribute to give it.
  static void group(const Element& from, Elements elements, Elements& out) {
    Element wrapper{"g", {}, std::move(elements), "", from.where};
    std::ranges::copy_if(from.attributes, std::back_inserter(wrapper.attributes),
                         [](const auto& pair) { return isCommonAttribute(pair.first) && !pair.second.empty(); });
    if (wrapper.attributes.empty()) {
      std::ranges::move(wrapper.children, std::back_inserter(out));
    } else {
      out.push_back(std::move(wrapper));
    }
  }

  fs::path folder_;
  std::set<fs::path> loaded_;
  // Owns what templates_ and topLevel_ point to. In a deque, elements stay put when more files are
  // added at the end.
  std::deque<Element> files_;
  Scope globals_;
  std::map<std::string, const Element*> templates_;
  // The flag tells whether the element's file lies directly in the module's folder.
  std::vector<std::pair<const Element*, bool>> topLevel_;
};

}  // namespace

Sources readSources(const std::filesystem::path& folder) { return Expander(folder).run(); }

}  // namespace quillmoor::pack
