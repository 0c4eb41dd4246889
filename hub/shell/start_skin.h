#pragma once
// The skin values "random" and "=0" promise a different picture of home at each start: a random
// one, or the next in name order after the one used last. The choice is made here, over the
// names the start-up lists; the stored value stays "random" or "=0".
#include <functional>
#include <string>
#include <vector>

namespace hub {

enum class SkinRotation { None, Random, Sequential };

// Which rotation a skin value asks for (letter case ignored), None for a path or "".
SkinRotation skinRotationOf(const std::string& skinValue);

// The pictures of home a start can choose from.
inline constexpr const char* kHomePicturePattern = "*.bmp;*.gif;*.jpg;*.jpeg";

// The one-line file in home that keeps the name of the picture the last sequential start used.
inline constexpr const char* kSkinPositionFile = "skinnext.dat";

// The picture a start uses among `names` (sorted without regard to case): for Random the one at
// floor(random() * count); for Sequential the first name after `lastUsed` in that order, or the
// first name when none follows. "" when there is no picture or no rotation.
std::string chooseStartSkin(SkinRotation rotation, const std::vector<std::string>& names,
                            const std::string& lastUsed, const std::function<double()>& random);

// Over home itself: lists its pictures, chooses, and for a sequential choice records the picture
// in the position file. Returns the chosen picture's full path, "" for none.
std::string startSkinPath(SkinRotation rotation, const std::string& homeDir,
                          const std::function<double()>& random);

} // namespace hub
