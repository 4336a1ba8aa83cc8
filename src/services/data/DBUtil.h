#pragma once

#include <string>

struct sqlite3;

// The one connection to the scripts' encrypted database. Frame thread only. The file's name outlives the instance, and
// every operation but tableIsExist() and getDataCount() opens that file when no connection is open.
class DBUtil {
public:
    static DBUtil* getInstance();
    static void destroyInstance();

    DBUtil() = default;
    DBUtil(const DBUtil&) = delete;
    DBUtil& operator=(const DBUtil&) = delete;
    ~DBUtil() { close(); }

    // Opens a file of the writable folder in place of the open one. An empty name stands for the last one given. False,
    // with nothing left open, when the file cannot be opened, is no database or was keyed with another passphrase.
    bool Connection(const std::string& name);

    bool tableIsExist(const std::string& name);
    // False, with nothing run, when the table exists.
    bool createTable(const std::string& sql, const std::string& name);
    bool deleteTable(const std::string& name);
    bool insertData(const std::string& sql) { return change("insert", sql); }
    bool updateData(const std::string& sql) { return change("update", sql); }
    bool deleteData(const std::string& sql) { return change("del", sql); }
    // The number of columns in the last row of the result; 0 without a row.
    int getDataCount(const std::string& sql);
    // The column names and then the cells, row by row; null on failure. The caller frees it with sqlite3_free_table.
    char** getDataInfo(const std::string& sql, int& rows, int& columns);

private:
    void close();
    bool ensureOpen() { return handle_ || Connection(""); }
    bool change(const char* operation, const std::string& sql);

    sqlite3* handle_ = nullptr;
};
