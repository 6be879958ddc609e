#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sdk {

// A failed SQLite call, with SQLite's message and result code.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }  // SQLite's extended result code
  // The file is damaged or is not a database at all (SQLITE_CORRUPT, SQLITE_NOTADB).
  bool IsDamage() const;

 private:
  int code_;
};

class SqliteStatement;

// One open SQLite database file. Values reach SQL only as bound parameters.
class SqliteConnection {
 public:
  // Milliseconds a statement waits for another connection's lock before failing as busy.
  static constexpr int kBusyTimeoutMs = 5000;

  // Opens (creating) `file`; raises SqliteError when it cannot.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs SQL that takes no parameters (schema, pragmas, transaction control).
  void Execute(const char* sql);
  // The row id of the last row this connection inserted; 0 before any.
  std::int64_t LastInsertId() const;

 private:
  friend class SqliteStatement;
  [[noreturn]] void Fail(std::string_view what) const;
  sqlite3* db_ = nullptr;
};

// A prepared statement. Parameters are numbered from 1, columns from 0. One kept for many runs
// is Reset before each, so no earlier run's parameters or unread rows linger.
class SqliteStatement {
 public:
  SqliteStatement(SqliteConnection& connection, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& BindBlob(int index, const std::vector<std::uint8_t>& bytes);
  SqliteStatement& BindNull(int index);
  // Back before the first row with no parameter bound; ends the read an unfinished run holds.
  SqliteStatement& Reset();

  // Advances to the next row: true while there is one; raises SqliteError on failure.
  bool Step();
  // Steps a statement that returns no rows.
  void Run();

  std::string ColumnText(int column) const;
  std::int64_t ColumnInt(int column) const;
  std::vector<std::uint8_t> ColumnBlob(int column) const;

 private:
  SqliteConnection& connection_;
  sqlite3_stmt* statement_ = nullptr;
};

// Begins a transaction that rolls back unless committed (a failure part-way leaves no trace).
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteConnection& connection);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteConnection& connection_;
  bool done_ = false;
};

}  // namespace sdk
