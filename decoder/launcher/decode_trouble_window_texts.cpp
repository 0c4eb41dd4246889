/*
 * Builds the message the user practises on and judges the edited result, so the two functions have
 * to agree: the line the check looks for must stay in the sample.
 */
#include "decoder/launcher/decode_trouble_window_texts.h"

namespace decoder::decode_trouble_window_texts {

std::string sampleText() {
    static const char* const lines[] = {
        "> can't figure out how to get the photo after its downloaded. ",
        ">",
        "> love.................Dana",
        "",
        "------=_NextPart_000_00C9_01BF87A1.70DBCA40",
        "Content-Type: image/jpeg;",
        "    Name = \"Robin.jpg\" ",
        "Content -Transfer - Encoding: base64",
        "Content-Disposition: attachment;",
        "    filename = \"Robin.jpg\" ",
        "",
        "/9j/4AAQSkZJRgABAgEAlgCWAAD/7XwIUGhvdG9zaG9wIDMuMAA4QklNA+0AAAAAABAAlgAAAAEA",
        "AQCWAAAAAQABOEJJTQPzAAAAAAAIAAAAAAAAAAE4QklNJxAAAAAAAAoAAQAAAAAAAAACOEJJTQP1",
        "AAAAAABIAC9mZgABAGxmZgAGAAAAAAABAC9mZgABAKGZmgAGAAAAAAABADIAAAABAFoAAAAGAAAA",
    };
    // Each line gets CR LF, while the closing remark is added after the loop and so stays without
    // a line end.
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text +
           "(and then it goes on line this for thousands of lines all the same length as these three above";
}

// Compares the very start of the text, case included. Deleting the boundary line but leaving its
// line end passes, since one is skipped; a second line end above Content-Type fails.
bool tutorialPassed(const std::string& text) {
    constexpr std::string_view kStart = "Content-Type: image";
    std::string_view rest = text;
    if (rest.starts_with(kStart)) return true;
    // One line end above it: CR LF as the box keeps it, or a bare one.
    if (rest.starts_with("\r\n"))
        rest.remove_prefix(2);
    else if (!rest.empty() && (rest[0] == '\n' || rest[0] == '\r'))
        rest.remove_prefix(1);
    return rest.starts_with(kStart);
}

} // namespace decoder::decode_trouble_window_texts
