/*
 * Test helpers. TestDir makes a unique scratch directory under the system temporary path with
 * mkdtemp and removes it with all its contents when it ends. ScopedEnv sets an environment
 * variable and, when it ends, restores the earlier value or unsets the variable.
 */
#pragma once
// A scratch directory for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TestDir {
public:
    TestDir() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in templ's own buffer, which is why data() is passed and not
        // a copy.
        path_ = mkdtemp(templ.data());
    }
    ~TestDir() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, ec);
    }
    // The trailing slash lets callers append a name directly.
    std::string path() const { return path_.string() + "/"; }
    std::string file(const std::string& name, const std::string& content = "x") const {
        std::string p = path() + name;
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into old_ before setenv, which may replace the string getenv
        // pointed to.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};
