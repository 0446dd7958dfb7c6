// Arbitrary bytes as the program's arguments (split at NUL bytes, as the system passes them):
// parsing gives options or one error line, never a crash.
//   posewise_cmdline_fuzz tests/fuzz/corpus/cmdline

#include "app/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"posewise"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> args;
    for (const std::string& w : words) args.push_back(w.c_str());
    (void)pw::app::parseCommandLine(args);
    return 0;
}
