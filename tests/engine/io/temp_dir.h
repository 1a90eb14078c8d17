/*
 * Makes a uniquely named directory under the system temp path when constructed and deletes the
 * whole tree when destroyed, with helpers that write, read and list files by names relative to it.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/file.h"

namespace eng::io::test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "shine-io-XXXXXX").string();
        // mkdtemp fills in the six X characters in place, so tmpl holds the real name afterwards;
        // a failed call leaves path_ empty.
        path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        // With an error_code, remove_all reports failure through ec instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
        (void)WriteFileAtomic(*this / name, text);
    }
    std::string Read(const std::string& name) const { return ReadFile(*this / name).value_or("<missing>"); }
    // File names directly in the folder, sorted.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

}  // namespace eng::io::test
