#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include "platform/PathText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pellucid::test {

class TempDir {
public:
    TempDir()
    {
        std::random_device seed;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto candidate
                = std::filesystem::temp_directory_path() / ("pellucid-test-" + std::to_string(seed()));
            std::error_code failed;
            if (std::filesystem::create_directory(candidate, failed))
                path_ = candidate.string();
        }
        if (path_.empty())
            throw std::runtime_error("cannot create a temporary folder");
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Without a trailing delimiter.
    const std::string& path() const { return path_; }
    // name uses "/" between folders, written with the platform's delimiter.
    std::string file(std::string_view name) const
    {
        std::string path = path_ + kPathDelimiter + std::string(name);
        std::replace(path.begin(), path.end(), '/', kPathDelimiter);
        return path;
    }

    void write(std::string_view name, std::string_view bytes) const
    {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + file(name));
    }

    std::string read(std::string_view name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

} // namespace pellucid::test
