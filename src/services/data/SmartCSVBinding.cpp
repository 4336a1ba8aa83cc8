#include "engine/base/Singleton.h"
#include "engine/platform/FileUtils.h"
#include "host/binding/Bind.h"
#include "services/data/CSVParser.h"

namespace vantor2dpython {

struct CPySmartCSV : __CPyClassBase {
    using Text = std::optional<const char*>;

    // `data` counts only when `fs` is its length.
    static PyRef parse_Callable(CPySmartCSV&, const char* filepath, Text data, std::optional<unsigned> fs, Text delim,
                                Text comment, std::optional<int> zipMake) {
        const auto parse = [&](const auto&... source) {
            return Singleton<CSVParser>::instance().parse(source..., delim.value_or(","), comment.value_or("#"),
                                                          static_cast<uint8_t>(zipMake.value_or(0)));
        };
        const std::string_view text = data.value_or("");
        if (!text.empty() && text.size() == fs) return parse(text.data(), text.size());
        return parse(FileUtils::getInstance().fullPathForFilename(filepath));
    }

    static constexpr auto combine_Callable = &doNothing;
};

KESTAR_BIND(CPySmartCSV) {
    KESTAR_METHOD(parse, .keywords = {"filepath", "data", "fs", "delim", "comment", "zip_make"});
    KESTAR_METHOD(combine);
}

}  // namespace vantor2dpython
