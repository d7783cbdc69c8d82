// The read-only registry over registry files.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_dir.h"

namespace {

// The environment pointing at one registry file, or at the user's and the
// installed ones, while the object lives.
class Environment {
public:
    // An empty argument unsets the variable instead of setting it to "". The destructor unsets
    // both variables.
    explicit Environment(const std::string& registry_ini, const std::string& config_home = "") {
        set("REGISTRY_INI", registry_ini);
        set("XDG_CONFIG_HOME", config_home);
    }
    ~Environment() {
        unsetenv("REGISTRY_INI");
        unsetenv("XDG_CONFIG_HOME");
    }

private:
    static void set(const char* name, const std::string& value) {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
};

// Enumerates from index 0 until `RegEnumKeyA` fails. Any failure, ERROR_MORE_DATA included, ends
// the list. `size` is the length reported for `name`, 64 by default.
std::vector<std::string> subkeys(HKEY key, DWORD size = 64) {
    std::vector<std::string> names;
    char name[64];
    for (DWORD i = 0; RegEnumKeyA(key, i, name, size) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
}

std::string value(HKEY key, const char* name) {
    char data[128] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
        ERROR_SUCCESS)
        return "<none>";
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, std::string(data).size() + 1);
    return data;
}

}  // namespace

// Lines starting with '#' are ignored, and section paths match without case. A section repeated
// later adds to the same key: the second "zed" section contributes Path.
TEST(Registry, KeysInFileOrderWithoutCase) {
    TestDir dir;
    Environment env(dir.file("r.ini",
                             "# filters\n"
                             "[HKEY_LOCAL_MACHINE\\Soft\\Import\\ZED]\n"
                             "Name = \"Zed pictures\"\n"
                             "[HKEY_LOCAL_MACHINE\\Soft\\Import\\Alpha\\Deeper]\n"
                             "[hkey_local_machine\\soft\\import\\zed]\n"
                             "name=second\n"
                             "Path=./zed.so\n"
                             "[HKEY_LOCAL_MACHINE\\Other]\n"));
    HKEY import = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFT\\import", 0, KEY_READ, &import),
              ERROR_SUCCESS);
    // Subkeys come in order of first appearance, keeping the spelling first seen. Alpha exists
    // only as the parent of Deeper, yet it is listed.
    EXPECT_EQ(subkeys(import), (std::vector<std::string>{"ZED", "Alpha"}));
    HKEY zed = nullptr;
    ASSERT_EQ(RegOpenKeyExA(import, "zed", 0, KEY_READ, &zed), ERROR_SUCCESS);
    // The earlier "Name" wins over the later "name=second".
    EXPECT_EQ(value(zed, "NAME"), "Zed pictures");
    // A value starting with "./" comes back prefixed with the registry file's directory.
    EXPECT_EQ(value(zed, "Path"), dir.path() + "./zed.so");
    EXPECT_EQ(value(zed, "Missing"), "<none>");
    HKEY alpha = nullptr;
    EXPECT_EQ(RegOpenKeyExA(import, "Alpha", 0, KEY_READ, &alpha), ERROR_SUCCESS);
    EXPECT_EQ(subkeys(alpha), (std::vector<std::string>{"Deeper"}));
    HKEY none = nullptr;
    EXPECT_EQ(RegOpenKeyExA(import, "Beta", 0, KEY_READ, &none), ERROR_FILE_NOT_FOUND);
    // A failed open leaves the out-handle null.
    EXPECT_EQ(none, nullptr);
    for (HKEY k : {zed, alpha, import}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    // A handle already closed is refused, both by close and by enumeration.
    EXPECT_EQ(RegCloseKey(zed), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegEnumKeyA(zed, 0, nullptr, 0), ERROR_INVALID_HANDLE);
}

TEST(Registry, BuffersTooSmallAreRefusedNotCut) {
    TestDir dir;
    Environment env(dir.file("r.ini",
                             "[HKEY_LOCAL_MACHINE\\K\\NINECHARS]\nV=12345\n"
                             "[HKEY_LOCAL_MACHINE\\K\\TENCHARS10]\n"));
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "K", 0, KEY_READ, &k), ERROR_SUCCESS);
    char name[10] = "unchanged";
    // "NINECHARS" needs 10 bytes with its terminator and fits the buffer. "TENCHARS10" needs 11,
    // so it is refused with ERROR_MORE_DATA and the buffer stays as it was.
    EXPECT_EQ(RegEnumKeyA(k, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "NINECHARS");
    std::strcpy(name, "unchanged");
    EXPECT_EQ(RegEnumKeyA(k, 1, name, sizeof name), ERROR_MORE_DATA);
    EXPECT_STREQ(name, "unchanged");
    // Index 2 is past the last subkey.
    EXPECT_EQ(RegEnumKeyA(k, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
    HKEY nine = nullptr;
    ASSERT_EQ(RegOpenKeyExA(k, "ninechars", 0, KEY_READ, &nine), ERROR_SUCCESS);
    char data[6] = "xxxxx";
    DWORD size = 5;
    // The value needs 6 bytes. With 5 offered the call fails, reports 6 in `size` and leaves
    // `data` untouched.
    EXPECT_EQ(RegQueryValueExA(nine, "V", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    EXPECT_STREQ(data, "xxxxx");
    size = 6;
    EXPECT_EQ(RegQueryValueExA(nine, "V", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(data, "12345");
    RegCloseKey(nine);
    RegCloseKey(k);
}

TEST(Registry, UserFileComesBeforeTheInstalledOne) {
    TestDir dir;
    dir.file("config/tolvane/registry.ini", "[HKEY_LOCAL_MACHINE\\K\\B]\nName=user\n");
    // REGISTRY_INI is unset, so `registry_files` falls back to the user file under
    // XDG_CONFIG_HOME, followed by an installed one.
    Environment env("", dir.path() + "config");
    std::vector<std::string> files = platform::registry_files();
    ASSERT_GE(files.size(), 2u);
    EXPECT_EQ(files[0], dir.path() + "config/tolvane/registry.ini");
    EXPECT_TRUE(files[1].ends_with("tolvane/registry.ini")) << files[1];
}

TEST(Registry, EarlierFileWinsForItsKeysAndComesFirst) {
    TestDir dir;
    const std::string user = dir.file("user.ini", "[HKEY_LOCAL_MACHINE\\K\\B]\nName=user\n");
    const std::string machine = dir.file("machine.ini",
                                         "[HKEY_LOCAL_MACHINE\\K\\A]\nName=a\n"
                                         "[HKEY_LOCAL_MACHINE\\K\\b]\nName=machine\n"
                                         "Path=/m\n");
    // REGISTRY_INI takes a colon-separated list, and a file that does not exist is skipped.
    Environment env(user + ":" + dir.path() + "missing.ini:" + machine);
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "K", 0, KEY_READ, &k), ERROR_SUCCESS);
    // "B" and "b" are one key, spelled as in the earlier file, and it comes before "A".
    EXPECT_EQ(subkeys(k), (std::vector<std::string>{"B", "A"}));
    HKEY b = nullptr;
    ASSERT_EQ(RegOpenKeyExA(k, "B", 0, KEY_READ, &b), ERROR_SUCCESS);
    EXPECT_EQ(value(b, "Name"), "user");
    // The earlier file's key wins whole: the machine file's Path is not merged in.
    EXPECT_EQ(value(b, "Path"), "<none>");
    RegCloseKey(b);
    RegCloseKey(k);
}

TEST(Registry, NamesWithZeroCharactersAreNotTaken) {
    TestDir dir;
    // The text carries zero characters inside a section name and inside a value, and taking
    // `sizeof kText - 1` keeps them. The key "A\0B" is dropped. So is the value "c\0d", while Path
    // in the same section stays.
    static const char kText[] =
        "[HKEY_LOCAL_MACHINE\\K\\A\0B]\nName=a\n[HKEY_LOCAL_MACHINE\\K\\C]\nName=c\0d\nPath=p\n";
    const std::string text(kText, sizeof kText - 1);
    Environment env(dir.file("r.ini", text));
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "K", 0, KEY_READ, &k), ERROR_SUCCESS);
    EXPECT_EQ(subkeys(k), (std::vector<std::string>{"C"}));
    HKEY c = nullptr;
    ASSERT_EQ(RegOpenKeyExA(k, "C", 0, KEY_READ, &c), ERROR_SUCCESS);
    EXPECT_EQ(value(c, "Name"), "<none>");
    EXPECT_EQ(value(c, "Path"), "p");
    RegCloseKey(c);
    RegCloseKey(k);
}

TEST(Registry, NoFileMeansNoKeys) {
    TestDir dir;
    Environment env(dir.path() + "missing.ini");
    HKEY k = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    // A null parent handle is refused before any lookup.
    EXPECT_EQ(RegOpenKeyExA(nullptr, "Software", 0, KEY_READ, &k), ERROR_INVALID_HANDLE);
}
