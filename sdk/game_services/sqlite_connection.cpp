/*
 * Wraps SQLite's C calls in owning objects that turn failures into SqliteError. A statement is
 * prepared on a connection, bound, stepped and read column by column, and it keeps a reference to
 * that connection, so it must be destroyed first. Changes reach engine::SyncDataFolder once SQLite
 * is back in autocommit mode, so a transaction syncs at its end and not at each statement.
 */
#include "sdk/game_services/sqlite_connection.h"

#include <sqlite3.h>

#include "engine/storage/data_folder_sync.h"

namespace sdk {

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message and code are read
    // from it before the close frees it, and the close is needed here because a throwing
    // constructor never runs the destructor.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError("cannot open " + file.string() + ": " + message, code);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

bool SqliteError::IsDamage() const {
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = code_ & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteConnection::~SqliteConnection() {
  sqlite3_close(db_);
}

void SqliteConnection::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  if (sqlite3_get_autocommit(db_)) engine::SyncDataFolder();  // a commit, or a change outside one
}

std::int64_t SqliteConnection::LastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

void SqliteConnection::Fail(std::string_view what) const {
  throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql)
    : connection_(connection) {
  if (sqlite3_prepare_v2(connection_.db_, sql, -1, &statement_, nullptr) != SQLITE_OK) {
    connection_.Fail(sql);
  }
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
  // statement runs. A statement part-way through its rows refuses new bindings until Reset.
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    connection_.Fail("bind text");
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) connection_.Fail("bind integer");
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const std::vector<std::uint8_t>& bytes) {
  // A zero-length blob, not NULL, for empty data (the pointer must not be null).
  static const std::uint8_t kEmpty = 0;
  const void* data = bytes.empty() ? &kEmpty : bytes.data();
  if (sqlite3_bind_blob(statement_, index, data, static_cast<int>(bytes.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    connection_.Fail("bind blob");
  }
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) connection_.Fail("bind null");
  return *this;
}

SqliteStatement& SqliteStatement::Reset() {
  // The code sqlite3_reset answers is the last run's failure, which that run already raised.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return *this;
}

// A write counts as finished, and is synced, only when a call reaches SQLITE_DONE, so a statement
// that returns rows must be stepped until this answers false.
bool SqliteStatement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) {
    // A change outside a transaction is committed as it ends.
    if (!sqlite3_stmt_readonly(statement_) && sqlite3_get_autocommit(connection_.db_)) {
      engine::SyncDataFolder();
    }
    return false;
  }
  connection_.Fail(sqlite3_sql(statement_));
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  // The size is asked for after the text, since fetching the text may convert the value and change
  // its length. Using the size keeps embedded zero bytes; NULL reads as an empty string.
  const int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
              : std::string();
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::vector<std::uint8_t> SqliteStatement::ColumnBlob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  // SQLite gives a null pointer for a zero-length blob as well as for NULL, so both read as an
  // empty vector.
  return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
  // IMMEDIATE takes the write lock now, so any wait for another writer comes before the first
  // change. SQLite does not nest BEGIN: a second one on the same connection raises.
  connection_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  if (!done_) {
    try {
      connection_.Execute("ROLLBACK");
    } catch (const SqliteError&) {
      // SQLite has already rolled back after the error that brought us here.
    }
  }
}

void SqliteTransaction::Commit() {
  connection_.Execute("COMMIT");
  // Set only after COMMIT succeeds; if it raises, the destructor still rolls back.
  done_ = true;
}

}  // namespace sdk
