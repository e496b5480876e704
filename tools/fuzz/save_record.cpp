#include <sqlite3.h>

#include "app/app.h"
#include "drive/targets.h"
#include "fuzzing.h"
#include "host/module_file.h"

namespace quillmoor {
namespace {

void writeRecord(const std::filesystem::path& file, const std::string& entries) {
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  char* sql = sqlite3_mprintf(
      "PRAGMA synchronous = OFF; CREATE TABLE records (name TEXT PRIMARY KEY, entries TEXT NOT NULL) WITHOUT ROWID;"
      "INSERT INTO records VALUES ('qmbu', %Q)",
      entries.c_str());
  sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
  sqlite3_free(sql);
  sqlite3_close(database);
}

}  // namespace

// The input is a whole save file, or the text of its record. The level must come to a scene from it, by Continue or
// by Play.
void fuzz(const std::string& input) {
  static const Library level = readModuleFile(readFile(defaultPublishFolder() / "Quillmoor - 03.qmod"));
  for (const auto& left : std::filesystem::directory_iterator(scratch())) std::filesystem::remove(left);
  BareApp app;
  const auto file = app.saves.fileOf("fuzzed");
  input.starts_with("SQLite") ? writeFile(file, input) : writeRecord(file, input);

  app.show(level);
  const auto tapIfThere = [&](const char* target) {
    const Node* node = findNode(app.stage.display(), target);
    if (node) app.tap(node->stageBounds().centre());
  };
  for (const char* target : {"continuebtn", "playbtn", "backbtn", "mcContainer.i1", "closeBtn", "downbtn"}) {
    tapIfThere(target);
  }
  if (!findNode(app.stage.display(), "timeText") && !findNode(app.stage.display(), "score")) std::abort();
}

}  // namespace quillmoor
