#pragma once
// A file held open by "another program": one that writes it, which keeps readers out,
// or one that only reads it, which lets other readers in.

#include <string>

namespace pellucid::test {

enum class Holding { Writing, Reading };

class HeldFile {
public:
    HeldFile(const std::string& path, Holding holding);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool held() const { return held_; }

private:
    void* handle_ = nullptr;
    bool held_ = false;
};

} // namespace pellucid::test
