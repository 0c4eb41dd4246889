#pragma once
// The thumbnail cache: ready-made bitmaps in the home directory's folder "unziptmp", one per
// picture name, which the picture grid shows in place of the picture itself.
#include <string>

namespace hub {

// The cache folder under home.
std::string thumbnailCacheDir(const std::string& homeDir);

// The cache file of the picture named `name` (a bare name): the name without its last four
// characters, then its last three, then ".bmp" (photo.jpg gives photojpg.bmp, image.jpeg gives
// image.peg.bmp). Pictures of different folders with one name share one file.
std::string thumbnailCacheFile(const std::string& homeDir, const std::string& name);

// Whether the last three characters of a name (lower-cased) mark a picture file the grid
// treats as one: jpg, peg, gif, pcx, png, fif, tga, tif, dib, bmx, bmp.
bool isPictureExtension(const std::string& lastThree);

} // namespace hub
