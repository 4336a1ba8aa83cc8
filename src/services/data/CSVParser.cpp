#include "services/data/CSVParser.h"

#include <algorithm>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "host/binding/DictShape.h"
#include "host/binding/Dicts.h"
#include "host/binding/TextCache.h"
#include "services/data/StringUtils.h"

namespace vantor2dpython {
namespace {

constexpr size_t kMaxHeaders = 255;
constexpr size_t kMaxHeaderLength = 254;

using Fields = std::vector<std::string_view>;
// Cells repeat, and getting memory for their objects is most of the cost of reading a table.
using CellCache = TextCache<4096>;

// A column whose cells seldom repeat, such as ids and names, stops looking in the cache, which would only cost it time.
struct Column {
    static constexpr uint32_t kTrialCells = 1024;

    uint32_t looks = 0;
    uint32_t hits = 0;

    PyRef cell(std::string_view text, CellCache& cells) {
        if (looks >= kTrialCells && hits < looks / 8) return toPython(text);
        bool seen = false;
        PyRef object = cells.get(text, seen);
        ++looks;
        hits += seen;
        return object;
    }
};

std::string unmask(std::string_view bytes, uint8_t mask) {
    std::string text(bytes);
    for (char& letter : text) letter = static_cast<char>(letter ^ mask);
    std::erase(text, '\0');
    return text;
}

std::string_view takeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

bool isBlankOrComment(std::string_view line, std::string_view comment) {
    line = CStringUtils::trim(line);
    return line.empty() || (line.size() > comment.size() && line.starts_with(comment));
}

// The header row's names, and the columns they head.
struct Table {
    std::vector<PyRef> headers;
    std::vector<Column> columns;
    std::optional<DictShape> shape;
    // The cells of the row being read.
    std::vector<PyRef> values;

    explicit Table(const Fields& fields) {
        const size_t count = std::min(fields.size(), kMaxHeaders);
        for (size_t i = 0; i < count; ++i) headers.push_back(toPython(fields[i].substr(0, kMaxHeaderLength)));
        columns.resize(count);
        values.resize(count);
        shape.emplace(headers);
    }

    PyRef makeRow(const Fields& fields, CellCache& cache) {
        if (fields.size() >= headers.size()) {
            for (size_t i = 0; i < headers.size(); ++i) values[i] = columns[i].cell(fields[i], cache);
            return shape->make(values);
        }
        // Missing trailing fields leave their keys out.
        PyRef row = makeDictFor(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) setItem(row, headers[i], columns[i].cell(fields[i], cache));
        return row;
    }
};

}  // namespace

PyRef CSVParser::parse(const char* bytes, size_t length, std::string_view delim, std::string_view comment,
                       uint8_t mask) const {
    if (!bytes || length == 0) return PyRef::none();
    const std::string unmasked = mask ? unmask({bytes, length}, mask) : "";
    std::string_view text = mask ? unmasked : std::string_view(bytes, strnlen(bytes, length));

    std::optional<Table> table;
    PyRef rows = PyRef::checked(PyList_New(0));
    Fields fields;
    CellCache cells;
    while (!text.empty()) {
        std::string_view line = takeLine(text);
        if (isBlankOrComment(line, comment)) continue;
        fields.clear();
        CStringUtils::split(line, delim, fields);
        if (!table) {
            table.emplace(fields);
        } else if (line.find(delim) != std::string_view::npos) {
            if (PyList_Append(rows.get(), table->makeRow(fields, cells).get()) < 0) throw PythonError{};
        } else {
            break;
        }
    }
    return rows;
}

PyRef CSVParser::parse(const std::string& path, std::string_view delim, std::string_view comment, uint8_t mask) const {
    const std::string bytes = FileUtils::getInstance().getDataFromFile(path);
    return parse(bytes.data(), bytes.size(), delim, comment, mask);
}

}  // namespace vantor2dpython
