#include <sqlite3.h>

#include "host/binding/Bind.h"
#include "host/binding/Dicts.h"
#include "services/data/DBUtil.h"

namespace vantor2dpython {

struct CPySqlite : __CPyClassBase {
    // Whether the database opened, so that a game can tell a save it cannot read from no save at all.
    static bool Connection_Callable(const std::string& name) {
        return !name.empty() && DBUtil::getInstance()->Connection(name);
    }

    static constexpr auto Close_Callable = &DBUtil::destroyInstance;

    static bool createTable_Callable(const std::string& sql, const std::string& name) {
        return !sql.empty() && !name.empty() && DBUtil::getInstance()->createTable(sql, name);
    }

    // An empty text gives False or 0.
    template <auto Operation, class Result = std::invoke_result_t<decltype(Operation), DBUtil, std::string>>
    static Result run(const std::string& text) {
        return text.empty() ? Result{} : (DBUtil::getInstance()->*Operation)(text);
    }

    static constexpr auto deleteTable_Callable = &run<&DBUtil::deleteTable>;
    static constexpr auto insertData_Callable = &run<&DBUtil::insertData>;
    static constexpr auto updateData_Callable = &run<&DBUtil::updateData>;
    static constexpr auto deleteData_Callable = &run<&DBUtil::deleteData>;
    static constexpr auto getDataCount_Callable = &run<&DBUtil::getDataCount>;

    static PyRef getDataInfo_Callable(const std::string& sql) {
        int rowCount = 0;
        int columnCount = 0;
        const std::unique_ptr<char*, decltype(&sqlite3_free_table)> table(
            DBUtil::getInstance()->getDataInfo(sql, rowCount, columnCount), sqlite3_free_table);
        if (!table || rowCount == 0) return PyRef::none();

        char** cell = table.get();
        std::vector<PyRef> names(columnCount);
        for (PyRef& name : names) name = toPython(*cell++);
        std::vector<PyRef> rows(rowCount);
        for (PyRef& row : rows) {
            row = makeDictFor(names.size());
            for (const PyRef& name : names) setItem(row, name, toPython(*cell++));
        }
        return makeList(rows);
    }
};

KESTAR_BIND(CPySqlite) {
    KESTAR_STATIC_METHODS(Connection, Close, createTable, deleteTable, insertData, updateData, deleteData, getDataCount,
                          getDataInfo);
}

}  // namespace vantor2dpython
