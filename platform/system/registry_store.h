#pragma once
// The per-user registry as a text file: keys in brackets, string values below them.
//
//   [HKEY_CLASSES_ROOT\.zip]
//   @="quellion.zip"
//   "Name"="text with \"quotes\" and \\ backslashes"
//
// Key and value names compare without regard to case; the case first given is kept.
#include <map>
#include <string>

namespace sys {

class RegistryStore {
public:
    struct Key {
        std::string name;                                                  // full path as first written
        std::map<std::string, std::pair<std::string, std::string>> values; // folded name -> (name, text)
    };

    static RegistryStore parse(const std::string& text);
    std::string serialize() const;

    bool hasKey(const std::string& path) const;
    void createKey(const std::string& path); // with every missing parent
    // Value "" is the key's default value. nullptr when the key or the value is missing.
    const std::string* value(const std::string& path, const std::string& valueName) const;
    void setValue(const std::string& path, const std::string& valueName, const std::string& text);

private:
    std::map<std::string, Key> keys_; // folded path -> key
};

} // namespace sys
