#pragma once
// Reads a whole file that must be a regular one: FIFOs, devices and folders are refused without
// blocking (the check is made on the opened descriptor, so nothing can be swapped in between), and
// a file past a size limit is refused instead of filling memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace pw {

class RegularFile {
public:
    /// The whole file into `contents`, or why not ("not a regular file", "file too large", the
    /// system's text). `missing` is set when nothing is at that path; that is an error too.
    static std::optional<std::string> read(const std::filesystem::path& file, std::size_t largest, std::string& contents,
                                           bool& missing);
};

} // namespace pw
