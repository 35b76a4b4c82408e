#pragma once
// GLib's own key-file reader, shell-style splitting and shell quoting, loaded at run time
// from the library the desktop's tools are built on (desktop-file-utils, which the tests
// need anyway, brings it). Nemo, PCManFM and PCManFM-Qt read their entries with these
// functions, so a test that goes through them checks an entry as those file managers
// read it instead of against a copy of their rules.

#include <dlfcn.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pellucid::test {

class GLibParsing {
public:
    // Nothing when the library is not there.
    static const GLibParsing* load()
    {
        static const std::optional<GLibParsing> loaded = open();
        return loaded ? &*loaded : nullptr;
    }

    // A key's value as g_key_file_get_string gives it, escapes undone; nothing when the
    // text is no key file or has no such key.
    std::optional<std::string> keyFileString(
        const std::string& data, const std::string& group, const std::string& key) const
    {
        void* keyFile = keyFileNew_();
        std::optional<std::string> value;
        if (keyFileLoadFromData_(keyFile, data.data(), data.size(), 0, nullptr)) {
            if (char* text = keyFileGetString_(keyFile, group.c_str(), key.c_str(), nullptr)) {
                value = text;
                free_(text);
            }
        }
        keyFileFree_(keyFile);
        return value;
    }

    // g_shell_parse_argv, which g_spawn_command_line_async runs; nothing when it refuses the line.
    std::optional<std::vector<std::string>> shellParseArgv(const std::string& commandLine) const
    {
        int argc = 0;
        char** argv = nullptr;
        void* error = nullptr;
        if (!shellParseArgv_(commandLine.c_str(), &argc, &argv, &error)) {
            errorFree_(error);
            return std::nullopt;
        }
        std::vector<std::string> arguments(argv, argv + argc);
        strfreev_(argv);
        return arguments;
    }

    std::string shellQuote(const std::string& text) const
    {
        char* quoted = shellQuote_(text.c_str());
        std::string result = quoted;
        free_(quoted);
        return result;
    }

private:
    template <typename Function> static bool resolve(void* library, const char* name, Function& function)
    {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }

    static std::optional<GLibParsing> open()
    {
        void* library = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        GLibParsing glib;
        const bool complete = resolve(library, "g_key_file_new", glib.keyFileNew_)
            && resolve(library, "g_key_file_load_from_data", glib.keyFileLoadFromData_)
            && resolve(library, "g_key_file_get_string", glib.keyFileGetString_)
            && resolve(library, "g_key_file_free", glib.keyFileFree_)
            && resolve(library, "g_shell_parse_argv", glib.shellParseArgv_)
            && resolve(library, "g_shell_quote", glib.shellQuote_) && resolve(library, "g_free", glib.free_)
            && resolve(library, "g_strfreev", glib.strfreev_) && resolve(library, "g_error_free", glib.errorFree_);
        if (!complete)
            return std::nullopt;
        return glib;
    }

    // The C signatures, with gboolean as int, gsize as size_t and the opaque types as void.
    void* (*keyFileNew_)() = nullptr;
    int (*keyFileLoadFromData_)(void*, const char*, std::size_t, int, void**) = nullptr;
    char* (*keyFileGetString_)(void*, const char*, const char*, void**) = nullptr;
    void (*keyFileFree_)(void*) = nullptr;
    int (*shellParseArgv_)(const char*, int*, char***, void**) = nullptr;
    char* (*shellQuote_)(const char*) = nullptr;
    void (*free_)(void*) = nullptr;
    void (*strfreev_)(char**) = nullptr;
    void (*errorFree_)(void*) = nullptr;
};

} // namespace pellucid::test
