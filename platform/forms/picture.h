#pragma once
// Pictures: a shared, read-only image (bitmap or icon) as the Picture properties hold it.
#include <cstdint>
#include <memory>
#include <string>

namespace forms {

namespace detail {
struct PictureData;
}

enum class PictureType { None = 0, Bitmap = 1, Icon = 3 };

class Picture {
public:
    Picture() = default;
    bool empty() const { return !d_; }
    explicit operator bool() const { return !empty(); }
    PictureType Type() const;
    // The whole picture's size, also for a picture of which only a part is decoded.
    int widthPixels() const;
    int heightPixels() const;
    // Only a part of the picture is decoded (LoadPicturePart); the rest draws as nothing.
    bool isPart() const;
    bool operator==(const Picture& o) const { return d_ == o.d_; }

    std::shared_ptr<const detail::PictureData> data() const { return d_; }
    explicit Picture(std::shared_ptr<const detail::PictureData> d) : d_(std::move(d)) {}

private:
    std::shared_ptr<const detail::PictureData> d_;
};

enum class PictureError { None, FileNotFound, InvalidPicture, TooLarge, WriteFailed };

// Largest picture LoadPicture decodes, in pixels (width * height).
constexpr std::int64_t kMaxPicturePixels = 40'000'000;

// Loads BMP, GIF, JPEG, ICO or PNG from a Windows path (the drives of the system module apply);
// "" gives the empty picture. Bytes behind the end of the picture are ignored. On failure the
// result is empty and *error says why.
Picture LoadPicture(const std::string& windowsPath, PictureError* error = nullptr);
Picture LoadPictureFromBytes(const std::string& bytes, PictureError* error = nullptr);
// Saves as a BMP file (icons too). False on failure.
bool SavePicture(const Picture& picture, const std::string& windowsPath);

// Small pictures the system provides.
enum class StockPicture {
    Folder,
    OpenFolder,
    File,
    HardDisk,
    CdDrive,
    FloppyDrive,
    NetworkDrive,
    Computer,
    Trash,
    Link,
    Question,
    Warning,
    Information,
    Error
};
Picture stockPicture(StockPicture which);

} // namespace forms
