// The sound path as the player's shared library: its code is the platform_media_sound library's,
// taken in whole (player/CMakeLists.txt); a shared library needs a source of its own.
