#pragma once
// The real registry in tests: a key under HKEY_CLASSES_ROOT put aside for a test and
// put back afterwards, and the registry's own tool (reg.exe) to read and write values
// past the program, as another program would.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include <windows.h>

namespace pellucid::test {

// The key is absent while the guard lives; whatever it held before is back afterwards.
class ClassesRootKeyGuard {
public:
    explicit ClassesRootKeyGuard(std::string key) : key_(std::move(key)), backup_("pellucid-test-backup\\" + key_)
    {
        HKEY existing = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key_.c_str(), 0, KEY_READ, &existing) == ERROR_SUCCESS) {
            copyTree(existing, HKEY_CURRENT_USER, backup_);
            RegCloseKey(existing);
            saved_ = true;
        }
        RegDeleteTreeA(HKEY_CLASSES_ROOT, key_.c_str());
    }
    ~ClassesRootKeyGuard()
    {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, key_.c_str());
        if (!saved_)
            return;
        HKEY backup = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, backup_.c_str(), 0, KEY_READ, &backup) == ERROR_SUCCESS) {
            copyTree(backup, HKEY_CLASSES_ROOT, key_);
            RegCloseKey(backup);
        }
        RegDeleteTreeA(HKEY_CURRENT_USER, backup_.c_str());
    }
    ClassesRootKeyGuard(const ClassesRootKeyGuard&) = delete;
    ClassesRootKeyGuard& operator=(const ClassesRootKeyGuard&) = delete;

private:
    static void copyTree(HKEY from, HKEY root, const std::string& to)
    {
        HKEY target = nullptr;
        if (RegCreateKeyExA(root, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr) != ERROR_SUCCESS
            || RegCopyTreeA(from, nullptr, target) != ERROR_SUCCESS)
            throw std::runtime_error("cannot copy the registry key to " + to);
        RegCloseKey(target);
    }

    std::string key_;
    std::string backup_;
    bool saved_ = false;
};

// The output of a command run through the shell, with its line ends as text. Under a
// loaded wine the shell now and then fails to start; it is given three tries.
inline std::string commandOutput(const std::string& command)
{
    for (int attempt = 1;; ++attempt) {
        FILE* pipe = _popen((command + " 2>&1").c_str(), "r");
        if (!pipe) {
            if (attempt < 3) {
                Sleep(200);
                continue;
            }
            throw std::runtime_error("cannot run " + command + ": " + std::strerror(errno));
        }
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        _pclose(pipe);
        return output;
    }
}

struct RegValue {
    std::string type; // "REG_SZ", "REG_DWORD", ...
    std::string data; // as reg.exe shows it: "0x1" for a DWORD
    bool operator==(const RegValue&) const = default;
};

// A value of HKEY_CLASSES_ROOT\key as reg.exe reads it; "" names the default value.
inline std::optional<RegValue> regQuery(const std::string& key, const std::string& name)
{
    const std::string output = commandOutput(
        "reg query \"HKCR\\" + key + "\" " + (name.empty() ? std::string("/ve") : "/v \"" + name + "\""));
    // A value line: four blanks, the name, four blanks, the type, four blanks, the data.
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        const std::size_t type = line.find("    REG_");
        if (type == std::string::npos)
            continue;
        const std::size_t typeEnd = line.find("    ", type + 4);
        RegValue value{line.substr(type + 4, typeEnd == std::string::npos ? std::string::npos : typeEnd - type - 4), {}};
        if (typeEnd != std::string::npos)
            value.data = line.substr(typeEnd + 4);
        while (!value.data.empty() && (value.data.back() == '\r' || value.data.back() == ' '))
            value.data.pop_back();
        return value;
    }
    return std::nullopt;
}

// Writes a value as another program would; "" names the default value.
inline void regAdd(const std::string& key, const std::string& name, const std::string& type, const std::string& data)
{
    // reg query shows text without its trailing blanks, and numbers in its own form.
    std::string text = data;
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const bool isText = type == "REG_SZ" || type == "REG_EXPAND_SZ";
    const auto stored = [&] {
        const auto value = regQuery(key, name);
        return value && value->type == type && (!isText || value->data == text);
    };
    // Under a loaded wine reg.exe now and then fails to start, and the value read back
    // would be the one an earlier case left: the add is checked and tried again.
    std::string output;
    for (int attempt = 0; attempt < 3; ++attempt) {
        output = commandOutput("reg add \"HKCR\\" + key + "\" "
            + (name.empty() ? std::string("/ve") : "/v \"" + name + "\"") + " /t " + type + " /d \"" + data + "\" /f");
        if (stored())
            return;
    }
    throw std::runtime_error("reg add did not store " + name + ": " + output);
}

} // namespace pellucid::test
