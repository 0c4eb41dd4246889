#pragma once
// How an open command names a file. Names are bytes: a name that double quotes can carry goes
// in quotes as it stands; one that holds a quote, CR or LF (which no quoted word may hold) is
// kept here and the command names it by a stand-in word that the command layer takes back as
// that very name, so that every name the file system allows can be opened.
#include <optional>
#include <string>
#include <string_view>

namespace media {

// The word for `name` in an open command: "\"name\"", or a stand-in such as "<file:1>".
std::string fileWord(std::string_view name);

// The name a stand-in word stands for; nullopt for any other word.
std::optional<std::string> nameOfFileWord(std::string_view word);

} // namespace media
