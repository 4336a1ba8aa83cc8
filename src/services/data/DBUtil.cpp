#include "services/data/DBUtil.h"

#include <sqlite3.h>

#include <memory>
#include <utility>

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* sqlstr = "select count(*) from sqlite_master where type = 'table' and name = ?";

// Every saved database was keyed with these 7 bytes; the build refuses a passphrase of another length.
constexpr int kPassphraseLength = 7;
static_assert(kestar::settings::kDatabasePassphrase.size() == kPassphraseLength);

std::unique_ptr<DBUtil> _pDBUtil;
std::string _sFilePath;
// The outcome of the last open, statement or query.
int result = SQLITE_OK;
std::string errMsg;

bool record(sqlite3* handle, int code) {
    result = code;
    errMsg = code == SQLITE_OK ? "" : sqlite3_errmsg(handle);
    return code == SQLITE_OK;
}

bool logFailure(const char* operation) {
    vantor2d::log("%s code:%d, error:%s\n", operation, result, errMsg.c_str());
    return false;
}

std::string quoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (const char letter : name) quoted.append(letter == '"' ? 2 : 1, letter);
    return quoted + '"';
}

}  // namespace

DBUtil* DBUtil::getInstance() {
    if (!_pDBUtil) _pDBUtil = std::make_unique<DBUtil>();
    return _pDBUtil.get();
}

void DBUtil::destroyInstance() {
    _pDBUtil.reset();
}

bool DBUtil::Connection(const std::string& name) {
    close();
    if (!name.empty()) _sFilePath = name;
    const std::string path = vantor2d::FileUtils::getInstance().getWritablePath() + _sFilePath;
    const int code = sqlite3_open(path.c_str(), &handle_);
    if (!record(handle_, code)) {
        close();
        return logFailure("open");
    }
    if (sqlite3_key(handle_, kestar::settings::kDatabasePassphrase.data(), kPassphraseLength) != SQLITE_OK) {
        vantor2d::log("key error");
        close();
        return false;
    }
    // The file is read only when first asked; reading its schema now tells a file that is no database, or one keyed
    // with another passphrase, from a database that merely holds nothing yet.
    if (!record(handle_, sqlite3_exec(handle_, "select count(*) from sqlite_master", nullptr, nullptr, nullptr))) {
        close();
        return logFailure("open");
    }
    return true;
}

bool DBUtil::tableIsExist(const std::string& name) {
    if (!handle_) return false;
    sqlite3_stmt* query = nullptr;
    if (!record(handle_, sqlite3_prepare_v2(handle_, sqlstr, -1, &query, nullptr))) return false;
    sqlite3_bind_text64(query, 1, name.data(), name.size(), SQLITE_STATIC, SQLITE_UTF8);
    const bool found = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) != 0;
    return record(handle_, sqlite3_finalize(query)) && found;
}

bool DBUtil::createTable(const std::string& sql, const std::string& name) {
    if (!ensureOpen()) return logFailure("create table");
    return !tableIsExist(name) && change("create table", sql);
}

bool DBUtil::deleteTable(const std::string& name) {
    if (!ensureOpen() || !tableIsExist(name)) return logFailure("del table");
    return change("del table", "drop table " + quoteIdentifier(name));
}

int DBUtil::getDataCount(const std::string& sql) {
    const auto keepColumnCount = [](void* count, int columns, char**, char**) {
        *static_cast<int*>(count) = columns;
        return 0;
    };
    int count = 0;
    return handle_ && sqlite3_exec(handle_, sql.c_str(), keepColumnCount, &count, nullptr) == SQLITE_OK ? count : 0;
}

char** DBUtil::getDataInfo(const std::string& sql, int& rows, int& columns) {
    rows = columns = 0;
    char** table = nullptr;
    if (ensureOpen()) record(handle_, sqlite3_get_table(handle_, sql.c_str(), &table, &rows, &columns, nullptr));
    return table;
}

void DBUtil::close() {
    sqlite3_close(std::exchange(handle_, nullptr));
}

bool DBUtil::change(const char* operation, const std::string& sql) {
    if (!ensureOpen()) return logFailure(operation);
    return record(handle_, sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr)) || logFailure(operation);
}
