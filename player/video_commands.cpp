/*
 * Turns method calls into media command strings and the device's replies into texts or numbers.
 * Commands go through command(), numeric queries through query(), and the destination's four
 * numbers through replyOf(). The device keeps its time format between calls, so frames and
 * milliseconds depend on which length was asked for last; both length methods leave it on frames.
 * PlayMedia fills in the range from startPoint and endPoint, which the owner sets beforehand.
 */
#include "player/video_commands.h"

#include "common/short_path.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/window_handle.h"
#include "platform/media/mci.h"
#include "platform/runtime/err.h"
#include "platform/runtime/numbers.h"
#include "platform/system/ascii_case.h"
#include "platform/system/profile_strings.h"
#include "platform/system/windows_info.h"

#include <cstdlib>

namespace player {

namespace {

constexpr unsigned kReplyLength = 128;
constexpr const char* kTypeMismatch = "Type mismatch";

std::string errorText(unsigned code) {
    // Zeroed first, so the text is empty if nothing gets written to it.
    char text[kReplyLength] = {};
    (void)media::mciGetErrorStringA(code, text, kReplyLength);
    return text;
}

// A command: "Success" or the device's error text.
std::string command(const std::string& text) {
    const unsigned code = media::mciSendStringA(text, nullptr, 0);
    return code == 0 ? "Success" : errorText(code);
}

// A query: the reply read as a number and rounded, or -1.
std::int32_t query(const std::string& text) {
    char reply[kReplyLength] = {};
    // Any refusal gives -1, which the callers test for before they calculate with the result.
    if (media::mciSendStringA(text, reply, kReplyLength) != 0) return -1;
    return rt::clng(rt::val(reply));
}

// The reply's text; none when the query is refused.
std::optional<std::string> replyOf(const std::string& text) {
    char reply[kReplyLength] = {};
    if (media::mciSendStringA(text, reply, kReplyLength) != 0) return std::nullopt;
    return std::string(reply);
}

// A whole decimal number, blanks around it allowed.
bool isNumber(const std::string& text) {
    const char* start = text.c_str();
    while (*start == ' ') ++start;
    if (*start == '\0') return false;
    char* end = nullptr;
    (void)std::strtod(start, &end);
    // strtod leaves end at start when it could read no number at all.
    if (end == start) return false;
    while (*end == ' ') ++end;
    // Only blanks may follow the number: "12 " passes, "12x" stops at the x and fails.
    return *end == '\0';
}

std::string systemIni() { return sys::GetWindowsDirectoryA() + "\\system.ini"; }

} // namespace

std::string Module1::OpenMedia(std::int64_t parentWindow, const std::string& alias, const std::string& file,
                               const std::string& deviceType) {
    // The name goes as one word, whatever bytes it holds.
    const std::string shortName = common::ShortFileName(file);
    return command("open " + media::fileWord(shortName) + " type " + deviceType + " Alias " + alias +
                   " parent " + std::to_string(parentWindow) + " Style 1073741824");
}

std::string Module1::PlayMedia(const std::string& alias, const std::string& from, const std::string& to) {
    // Both texts are checked before either is used, so a bad "to" also keeps the command from
    // being sent.
    if (!isNumber(from) || !isNumber(to)) {
        forms::MsgBox(kTypeMismatch);
        forms::MsgBox(kTypeMismatch);
        return "";
    }
    // With startPoint 1 and endPoint 500, "0" and "0" send "from 1 to 500"; a text that is not
    // zero goes out as it was given.
    const std::string first = rt::val(from) == 0 ? std::to_string(startPoint) : from;
    const std::string last = rt::val(to) == 0 ? std::to_string(endPoint) : to;
    (void)media::mciSendStringA("play " + alias + " from " + first + " to " + last, nullptr, 0);
    // Empty even when the device refuses the play, so callers cannot learn of a failure from this
    // result.
    return "";
}

std::string Module1::CloseMedia(const std::string& alias) { return command("Close " + alias); }
std::string Module1::PauseMedia(const std::string& alias) { return command("Pause " + alias); }
std::string Module1::StopMedia(const std::string& alias) { return command("Stop " + alias); }
std::string Module1::ResumeMedia(const std::string& alias) { return command("Resume " + alias); }
std::string Module1::CloseAll() { return command("Close All"); }

std::string Module1::PutWindow(std::int64_t window, const std::string& alias, std::int32_t left,
                               std::int32_t top, std::int32_t& width, std::int32_t& height) {
    // One zero is enough to replace both. A window from 100 to 420 across and 50 to 290 down gives
    // 320 by 240, and the caller's variables receive that size.
    if (width == 0 || height == 0) {
        forms::WindowRect rect;
        (void)forms::GetWindowRect(window, rect);
        width = rect.Right - rect.Left;
        height = rect.Bottom - rect.Top;
    }
    return command("put " + alias + " window at " + std::to_string(left) + " " + std::to_string(top) + " " +
                   std::to_string(width) + " " + std::to_string(height));
}

std::int32_t Module1::GetLengthFrames(const std::string& alias) {
    (void)media::mciSendStringA("set " + alias + " time format frames", nullptr, 0);
    const std::int32_t length = query("status " + alias + " length");
    if (length == -1) return -1;
    // Only the bar's maximum is capped: a film of 40000 frames sets 32000 here but still returns
    // 40000. Comparing before the cast keeps the value within 16 bits.
    if (positionBarMax) positionBarMax(length < kBarLimit ? static_cast<std::int16_t>(length) : kBarLimit);
    return length;
}

std::int32_t Module1::GetLengthMs(const std::string& alias) {
    (void)media::mciSendStringA("set " + alias + " time format ms", nullptr, 0);
    // Kept in a variable so that the format can go back to frames before returning, even after a
    // refusal.
    const std::int32_t length = query("status " + alias + " length");
    (void)media::mciSendStringA("set " + alias + " time format frames", nullptr, 0);
    return length;
}

// The number is in the device's current time format, which is frames after either length method.
std::int32_t Module1::GetPosition(const std::string& alias) { return query("status " + alias + " position"); }

std::optional<std::int32_t> Module1::GetDestSize(const std::string& alias, const std::string& item) {
    const std::string which = sys::lowerAscii(item);
    // Other items are turned away before anything is sent to the device.
    if (which != "cx" && which != "cy") return -1;
    const std::optional<std::string> reply = replyOf("Where " + alias + " destination");
    if (!reply) return -1;
    // "left top width height", one blank between each.
    const std::size_t first = reply->find(' ');
    // A missing blank carries npos through to the third search, so one test below covers all
    // three.
    const std::size_t second = first == std::string::npos ? first : reply->find(' ', first + 1);
    const std::size_t third = second == std::string::npos ? second : reply->find(' ', second + 1);
    if (third == std::string::npos) {
        rt::err().raise(rt::ErrInvalidCall);
        return std::nullopt;
    }
    // For "0 0 320 240" the blanks are at 1, 3 and 7: "cx" takes " 320" with its leading blank,
    // "cy" takes "240".
    const std::string text = which == "cx" ? reply->substr(second, third - second) : reply->substr(third + 1);
    return rt::clng(rt::val(text));
}

std::int32_t Module1::GetSpeed(const std::string& alias) {
    const std::int32_t speed = query("status " + alias + " speed");
    // A reply of 1000 becomes 100. The refusal is tested first because -1 / 10.0 would round to 0
    // and pass for a speed.
    return speed == -1 ? -1 : rt::clng(speed / 10.0);
}

std::int32_t Module1::GetPercentPlayed(const std::string& alias) {
    // Asked before the position, as this call switches the device to frames and so puts both
    // numbers in one unit.
    const std::int32_t length = GetLengthFrames(alias);
    const std::int32_t position = GetPosition(alias);
    if (length == -1 || position == -1) return -1;
    if (length == 0) return 0;
    // Frame 250 of 1000 gives 25. Multiplying by 100.0 works in double, so a large position cannot
    // overflow 32 bits.
    return rt::clng(position * 100.0 / length);
}

std::optional<std::int32_t> Module1::GetFrameRate(const std::string& alias) {
    const std::int32_t ms = GetLengthMs(alias);
    const std::int32_t frames = GetLengthFrames(alias);
    if (ms == -1 || frames == -1) return -1;
    // Tested after the refusals, so the error is raised only when both lengths were answered.
    if (ms == 0) {
        rt::err().raise(rt::ErrDivisionByZero);
        return std::nullopt;
    }
    // 750 frames in 30000 ms make 750 / 30.0, or 25.
    return rt::clng(frames / (ms / 1000.0));
}

bool Module1::IsAtEnd(const std::string& alias, std::int32_t& length) {
    // A caller that keeps the length between calls saves this query; passing 0 fetches it afresh
    // and also sets the format to frames.
    if (length == 0) length = GetLengthFrames(alias);
    const std::int32_t position = GetPosition(alias);
    // A refused query counts as not at the end; without this test, a length of -1 would put every
    // position past it.
    if (length == -1 || position == -1) return false;
    return position >= length;
}

std::string Module1::ReadMciEntry(const std::string& key) {
    return sys::GetPrivateProfileStringA("MCI", key, "None", systemIni());
}

void Module1::WriteMciEntry(const std::string& key, const std::string& value) {
    // A failed write is not reported: the entries only tell other programs which drivers to use.
    (void)sys::WritePrivateProfileStringA("MCI", key, value, systemIni());
}

} // namespace player
