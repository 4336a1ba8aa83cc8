// Fuzzes: services/data

#include <fuzzer/FuzzedDataProvider.h>

#include "services/data/CSVParser.h"
#include "support/BareInterpreter.h"

using namespace vantor2dpython;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    kestar::test::startBareInterpreter();
    FuzzedDataProvider input(bytes, size);
    const auto mask = input.ConsumeIntegral<uint8_t>();
    const std::string delim = input.ConsumeRandomLengthString(3);
    const std::string comment = input.ConsumeRandomLengthString(3);
    const std::vector<char> text = input.ConsumeRemainingBytes<char>();
    CSVParser().parse(text.data(), text.size(), delim, comment, mask);
    PyRef::releasePostponed();
    return 0;
}
