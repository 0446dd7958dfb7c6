#pragma once
// A folder of the test's own, made fresh by mkdtemp under the system's temporary folder and removed
// with everything in it when the test ends, so that tests running side by side (or two runs on
// one machine) never share files.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pw::test {

class TempFolder {
public:
    /// `label` only names the folder for a person looking at /tmp; uniqueness comes from mkdtemp.
    explicit TempFolder(const std::string& label = "posewise-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return _path / child; }

private:
    std::filesystem::path _path;
};

} // namespace pw::test
