/*
 * Builds a demo folder of sample files whose contents are generated in code. Pictures come first,
 * then text, sound and uuencoded files, then a zip archive of the pictures; the first step that
 * reports failure ends the run with a message in the caller's string. The file contents are built
 * as byte strings in memory and go to disk through one writer. cjpeg and zip run through the
 * shell, so both must be installed. Times are stamped before the archive is made, since it records
 * them, and again after it.
 */
#include "tests/e2e/screenshots/demo_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace docs_shots {
namespace {

// Every file and folder of the demo carries this time (12 June 2009, 10:30 UTC), so the details
// view shows the same dates on every run.
constexpr time_t kDemoTime = 1244802600;

bool writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

struct Colour {
    unsigned char r, g, b;
};

// A landscape-like picture as a JPEG file: a sky, a sun and a ground in the given colours,
// drawn as a PPM image and compressed by cjpeg.
bool writePicture(const fs::path& path, Colour sky, Colour ground) {
    const int width = 320, height = 240;
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A disc of radius 25 about (255, 55): the pixel (255, 31) gives 576, under 625, and
            // is sun, while (255, 30) gives 625 and stays sky.
            const bool sun = (x - 255) * (x - 255) + (y - 55) * (y - 55) < 25 * 25;
            const Colour c = sun ? Colour{0xFF, 0xD7, 0x40} : y < 160 ? sky : ground;
            ppm += char(c.r);
            ppm += char(c.g);
            ppm += char(c.b);
        }
    // The PPM lies beside the picture, so writing it also creates the folder that cjpeg's output
    // redirect needs. It is removed even when cjpeg fails.
    const fs::path raw = path.string() + ".ppm";
    if (!writeBytes(raw, ppm)) return false;
    const std::string command = "cjpeg -quality 90 '" + raw.string() + "' > '" + path.string() + "'";
    const bool made = std::system(command.c_str()) == 0;
    fs::remove(raw);
    return made;
}

// Lowest byte first: 22050, which is 0x5622, goes out in four bytes as 22 56 00 00.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// One second of a soft 440 Hz tone, 16-bit mono PCM at 22050 samples a second.
std::string toneWave() {
    const std::uint32_t rate = 22050, samples = rate;
    std::string data;
    // The cast to int16_t gives negative samples their two's complement form, and the mask drops
    // the sign extension above it.
    for (std::uint32_t i = 0; i < samples; ++i)
        putLittleEndian(data,
                        std::uint32_t(std::int16_t(4000 * std::sin(2 * M_PI * 440 * i / rate))) & 0xFFFF, 2);
    std::string wave = "RIFF";
    // The 36 counts what lies between this field and the samples: 4 bytes of WAVE, 24 of format
    // chunk and 8 of data header. With 44100 bytes of samples the field holds 44136.
    putLittleEndian(wave, std::uint32_t(36 + data.size()), 4);
    wave += "WAVEfmt ";
    putLittleEndian(wave, 16, 4);
    putLittleEndian(wave, 1, 2); // PCM
    putLittleEndian(wave, 1, 2); // mono
    putLittleEndian(wave, rate, 4);
    putLittleEndian(wave, rate * 2, 4);
    putLittleEndian(wave, 2, 2);
    putLittleEndian(wave, 16, 2);
    wave += "data";
    putLittleEndian(wave, std::uint32_t(data.size()), 4);
    return wave + data;
}

// Classic uuencoding of `bytes` under the name `name`.
std::string uuencode(const std::string& name, const std::string& bytes) {
    auto sign = [](unsigned value) { return char(value == 0 ? '`' : value + 32); };
    std::string out = "begin 644 " + name + "\n";
    for (std::size_t at = 0; at < bytes.size(); at += 45) {
        const std::string line = bytes.substr(at, 45);
        out += sign(unsigned(line.size()));
        for (std::size_t i = 0; i < line.size(); i += 3) {
            const unsigned a = (unsigned char)line[i];
            // Bytes past the end count as zero; the length sign at the head of the line tells a
            // decoder how many are real. A lone A becomes the length sign !, then 00 and two grave
            // accents.
            const unsigned b = i + 1 < line.size() ? (unsigned char)line[i + 1] : 0;
            const unsigned c = i + 2 < line.size() ? (unsigned char)line[i + 2] : 0;
            out += sign(a >> 2);
            out += sign(((a << 4) | (b >> 4)) & 0x3F);
            out += sign(((b << 2) | (c >> 6)) & 0x3F);
            out += sign(c & 0x3F);
        }
        out += "\n";
    }
    return out + "`\nend\n";
}

std::string recipeText() {
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "Step " + std::to_string(i) + ": stir the soup and taste it.\r\n";
    return text;
}

void stampTimes(const fs::path& folder) {
    const timespec times[2] = {{kDemoTime, 0}, {kDemoTime, 0}};
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ::utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
    ::utimensat(AT_FDCWD, folder.c_str(), times, 0);
}

} // namespace

std::string cutShortPosting() {
    const std::string whole = uuencode("Garden plan.txt", recipeText());
    // Three lines of data and no end: the posting's last part never came.
    std::size_t cut = 0;
    // Four newlines end the begin line and three data lines. The recipe's 1511 bytes fill 34 data
    // lines, so the cut keeps the first 135 bytes.
    for (int line = 0; line < 4; ++line) cut = whole.find('\n', cut) + 1;
    return whole.substr(0, cut);
}

bool layOutDemoFolder(const std::string& folder, std::string& error) {
    const fs::path demo(folder);
    fs::create_directories(demo);
    struct Picture {
        const char* name;
        Colour sky, ground;
    };
    const Picture pictures[] = {{"Beach.jpg", {0x87, 0xCE, 0xEB}, {0xF4, 0xD0, 0x8A}},
                                {"Harbour.jpg", {0x5F, 0x9E, 0xD0}, {0x2E, 0x5C, 0x8A}},
                                {"Hills.jpg", {0xA0, 0xC8, 0xF0}, {0x4C, 0x9A, 0x3C}}};
    for (const Picture& p : pictures)
        if (!writePicture(demo / "Holiday photos" / p.name, p.sky, p.ground)) {
            error = std::string("the picture ") + p.name + " could not be written";
            return false;
        }
    const std::pair<fs::path, std::string> files[] = {
        {demo / "Letters" / "To Anna.txt", "Dear Anna,\r\nthe photos are in the Holiday photos folder.\r\n"},
        {demo / "Music" / "Morning tune.wav", toneWave()},
        {demo / "Music" / "Evening tune.wav", toneWave()},
        {demo / "Shopping list.txt", "Bread\r\nMilk\r\nApples\r\n"},
        {demo / "Soup recipe.uue", uuencode("Soup recipe.txt", recipeText())},
        {demo / "Garden plan.uue", cutShortPosting()}};
    for (const auto& [path, bytes] : files)
        if (!writeBytes(path, bytes)) {
            error = "the file " + path.string() + " could not be written";
            return false;
        }
    // The archive holds the holiday photos; zip takes the times stamped on them.
    stampTimes(demo);
    // The cd lets the archive store bare file names without folders. The archive's path is
    // resolved after it, so the folder passed in must be absolute.
    const std::string zip = "cd '" + (demo / "Holiday photos").string() + "' && zip -q -X '" +
                            (demo / "Summer pictures.zip").string() + "' Beach.jpg Harbour.jpg Hills.jpg";
    if (std::system(zip.c_str()) != 0) {
        error = "zip could not make the demo archive";
        return false;
    }
    // Making the archive added an unstamped file and changed the demo folder's own time.
    stampTimes(demo);
    return true;
}

} // namespace docs_shots
