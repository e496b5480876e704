#include "host/save_file.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

namespace quillmoor {
namespace {

using Json = nlohmann::json;

template <class... Types>
Json toJson(const std::variant<Types...>& value) {
  return std::visit(
      []<class T>(const T& held) {
        if constexpr (std::is_same_v<T, SaveList>) {
          Json list = Json::array();
          for (const SaveScalar& element : held) list.push_back(toJson(element));
          return list;
        } else {
          return Json(held);
        }
      },
      value);
}

template <class Value>
Value scalarOf(const Json& json) {
  // Numbers come back as double, so an integer 3 in the text reads as 3.0. Null and objects match
  // no branch and throw.
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_number()) return json.get<double>();
  if (json.is_string()) return json.get<std::string>();
  throw DamagedSave("a record holds a value of no known type");
}

// Lists are one level deep: an array inside an array reaches scalarOf, which throws.
SaveValue valueOf(const Json& json) {
  if (!json.is_array()) return scalarOf<SaveValue>(json);
  SaveList list;
  for (const Json& element : json) list.push_back(scalarOf<SaveScalar>(element));
  return list;
}

}  // namespace

SaveFile::SaveFile(const std::filesystem::path& file) : database_(nullptr, sqlite3_close) {
  sqlite3* opened = nullptr;
  // Made absolute, since SQLite would take a path that begins with "file:" for an address.
  const int status = sqlite3_open(std::filesystem::absolute(file).c_str(), &opened);
  // SQLite usually hands out a handle even when opening fails. Owning it before the status is
  // tested gets it closed and lets check read its message.
  database_.reset(opened);
  check(status);
  if (run("PRAGMA quick_check") != "ok") throw DamagedSave("its pages do not fit together");
  // With a write-ahead log, this keeps the file whole whenever the app is killed, and no write waits for the disk.
  run("PRAGMA synchronous = NORMAL");
  run("PRAGMA journal_mode = WAL");
  run("CREATE TABLE IF NOT EXISTS records (name TEXT PRIMARY KEY, entries TEXT NOT NULL) WITHOUT ROWID");
}

SaveEntries SaveFile::read(const std::string& record) {
  const auto text = run("SELECT entries FROM records WHERE name = ?", {record});
  // A record without a row reads as "{}" and gives no entries. With exceptions off, unparsable
  // text gives a discarded value, which is not an object and so fails the next test.
  const Json json = Json::parse(text.value_or("{}"), nullptr, false);
  if (!json.is_object()) throw DamagedSave("a record is malformed");
  SaveEntries entries;
  for (const auto& [key, value] : json.items()) entries.emplace(key, valueOf(value));
  return entries;
}

void SaveFile::write(const std::string& record, const SaveEntries& entries) {
  Json json = Json::object();
  for (const auto& [key, value] : entries) json[key] = toJson(value);
  // Invalid UTF-8 is written as replacement characters, where the default handler would throw.
  run("REPLACE INTO records (name, entries) VALUES (?, ?)",
      {record, json.dump(-1, ' ', false, Json::error_handler_t::replace)});
}

std::optional<std::string> SaveFile::run(const char* sql, std::initializer_list<std::string_view> parameters) {
  sqlite3_stmt* prepared = nullptr;
  check(sqlite3_prepare_v2(database_.get(), sql, -1, &prepared, nullptr));
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
  int index = 0;
  for (const std::string_view text : parameters) {
    // Parameters count from 1. SQLITE_STATIC makes no copy, so the texts must outlive the
    // statement.
    check(sqlite3_bind_text(prepared, ++index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
  }
  const int status = sqlite3_step(prepared);
  check(status);
  // The text belongs to the statement, so it is copied before the statement is finalized. No row
  // and an SQL null both give nullopt.
  const unsigned char* value = status == SQLITE_ROW ? sqlite3_column_text(prepared, 0) : nullptr;
  return value ? std::optional<std::string>(reinterpret_cast<const char*>(value)) : std::nullopt;
}

void SaveFile::check(int status) const {
  if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
  const std::string reason = sqlite3_errmsg(database_.get());
  // The statements are sound, so a plain error means that the file's table is not ours.
  if (status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR) throw DamagedSave(reason);
  throw std::runtime_error(reason);
}

}  // namespace quillmoor
