/*
 * Runs text commands against a table of open devices, one command at a time under a lock. A
 * command goes from send, past the hook and through the parser, to run, which either opens a
 * device or finds one by its alias and drives it. Places in a command are turned into milliseconds
 * by the device's own time format before the device sees them, and positions and lengths are
 * turned back into text for the reply.
 */
#include "platform/media/session.h"

#include "platform/media/file_words.h"
#include "platform/media/host_path.h"
#include "platform/media/play_places.h"
#include "platform/media/time_format.h"

#include <algorithm>

namespace media {
namespace {

// Also wraps a device call's plain result: given None, it makes a success with an empty reply, so
// `return fail(device.stop())` covers both outcomes.
Outcome fail(MciError e) { return {e, {}}; }
Outcome ok(std::string reply = {}) { return {MciError::None, std::move(reply)}; }

// Frames need a device that reports a frame rate above 0, and Tmsf is for discs only.
bool supports(DeviceType type, Device& device, TimeFormat format) {
    switch (format) {
    case TimeFormat::Milliseconds: return true;
    case TimeFormat::Frames: return device.framesPerSecond() > 0;
    case TimeFormat::Tmsf: return type == DeviceType::CdAudio;
    }
    return false;
}

// The length as the time format names it (a film's frames, rounded to the nearest) is a place on
// the timeline, though it may lie a little past the last millisecond.
std::int64_t lastPlace(std::int64_t end, TimeFormat format, const Timeline& timeline) {
    // The end is written as text and read back. At 30 frames a second, an end of 1020 ms is 30.6
    // frames, named 31, which reads back as about 1033 ms, so a command naming frame 31 is still
    // in range. If the name cannot be read back, the end itself is the limit.
    if (auto named = positionFromText(positionText(end, format, timeline), format, timeline);
        std::holds_alternative<std::int64_t>(named))
        return std::max(end, std::get<std::int64_t>(named));
    return end;
}

// Tracks are asked for only when the format counts in them. If that query fails, the timeline
// simply carries no tracks from the device and the error is not passed on.
Timeline timelineOf(Device& device, TimeFormat format) {
    Timeline t;
    t.framesPerSecond = device.framesPerSecond();
    if (format == TimeFormat::Tmsf)
        if (auto tracks = device.trackLengthsMs();
            auto* list = std::get_if<std::vector<std::int64_t>>(&tracks))
            t.tracksMs = *list;
    return t;
}

} // namespace

Session::~Session() { closeAll(); }

void Session::closeAll() {
    // For "close all" send already holds this mutex on the same thread, which is why it has to be
    // recursive.
    std::lock_guard lock(mutex_);
    // Devices close newest first, the way they were stacked.
    while (!open_.empty()) open_.pop_back();
}

// The pointer leads into the vector, so it holds only until a device is next added or removed.
Session::OpenDevice* Session::find(std::string_view alias) {
    for (auto& d : open_)
        if (sameWord(d.alias, alias)) return &d;
    return nullptr;
}

Outcome Session::send(std::string_view command) {
    std::lock_guard lock(mutex_);
    // The hook runs with the lock held and before parsing, so it also sees text that is no valid
    // command. An empty answer lets the command go on.
    if (hook_)
        if (auto answer = hook_(command)) return *answer;
    auto parsed = parseCommand(command);
    if (auto* e = std::get_if<MciError>(&parsed)) return fail(*e);
    return run(std::get<Command>(parsed));
}

Outcome Session::run(const Command& c) {
    // Open comes before the lookup because its target is not in the table yet. "all" cannot clash
    // with a device, since open refuses it as an alias.
    if (c.verb == Verb::Open) return open(c);
    if (c.verb == Verb::Close && sameWord(c.target, "all")) {
        closeAll();
        return ok();
    }
    OpenDevice* d = find(c.target);
    if (!d) return fail(MciError::UnknownDevice);
    Device& device = *d->device;
    switch (c.verb) {
    case Verb::Close: {
        const auto at =
            std::find_if(open_.begin(), open_.end(), [&](const OpenDevice& o) { return &o == d; });
        // Erasing destroys the device, so neither `d` nor `device` may be used after this.
        open_.erase(at);
        return ok();
    }
    case Verb::Play: return play(*d, c);
    case Verb::Pause: return fail(device.pause());
    case Verb::Resume: return fail(device.resume());
    case Verb::Stop: return fail(device.stop());
    case Verb::Seek: {
        const Timeline timeline = timelineOf(device, d->format);
        // The place is dereferenced unchecked: a Seek command must arrive here with one.
        auto to = positionFromText(*c.to, d->format, timeline);
        if (auto* e = std::get_if<MciError>(&to)) return fail(*e);
        // If the length query fails, the range check is skipped and the seek's own result is the
        // answer.
        const std::int64_t ms = std::get<std::int64_t>(to);
        // A place past the song is refused as a play's is; a song still opening checks it once open.
        if (auto length = device.lengthMs(); auto* end = std::get_if<std::int64_t>(&length))
            if (*end > 0 || device.mode() != Mode::NotReady)
                if (auto e = seekWithin(ms, lastPlace(*end, d->format, timeline)); e != MciError::None)
                    return fail(e);
        return fail(device.seek(ms));
    }
    case Verb::Set:
        // The format is applied before the speed is looked at, so it stays changed even when the
        // speed is then refused.
        if (c.timeFormat)
            if (auto r = setTimeFormat(*d, *c.timeFormat); r.error != MciError::None) return r;
        if (c.speed) {
            if (*c.speed < 1 || *c.speed > 100000) return fail(MciError::OutOfRange);
            return fail(device.setSpeed(static_cast<int>(*c.speed)));
        }
        return ok();
    case Verb::SetAudio:
        if (*c.volume > 1000) return fail(MciError::OutOfRange);
        return fail(device.setVolume(static_cast<int>(*c.volume)));
    case Verb::Status: return status(*d, c);
    case Verb::Where: {
        auto size = device.naturalSize();
        if (auto* e = std::get_if<MciError>(&size)) return fail(*e);
        const VideoSize s = std::get<VideoSize>(size);
        return ok("0 0 " + std::to_string(s.width) + " " + std::to_string(s.height));
    }
    case Verb::Put:
        for (auto v : c.window)
            if (v > 32767) return fail(MciError::OutOfRange);
        return fail(device.putWindow(static_cast<int>(c.window[0]), static_cast<int>(c.window[1]),
                                     static_cast<int>(c.window[2]), static_cast<int>(c.window[3])));
    // Handled before the alias lookup, so it does not get here.
    case Verb::Open: break;
    }
    return fail(MciError::UnknownCommand);
}

Outcome Session::open(const Command& c) {
    OpenRequest request;
    const auto named = c.targetQuoted ? std::nullopt : deviceTypeNamed(c.target);
    // A name no quotes could carry comes by the stand-in word that was made for it.
    const auto standsFor = c.targetQuoted ? std::nullopt : nameOfFileWord(c.target);
    if (named && c.type.empty()) {
        request.type = *named; // a device opened by its name alone: "open cdaudio"
    } else {
        request.element = standsFor.value_or(c.target);
        if (c.type.empty()) {
            request.type = deviceTypeForFile(request.element);
        } else if (auto type = deviceTypeNamed(c.type)) {
            request.type = *type;
        } else {
            return fail(MciError::UnknownType);
        }
        // A disc is opened by its device name alone; a file name together with the disc type is
        // refused.
        if (request.type == DeviceType::CdAudio) return fail(MciError::BadKeyword);
        request.hostPath = hostPathOf(request.element);
        // Only a regular file is a song: a FIFO, a device or a folder is refused before any
        // device could wait on it.
        if (request.hostPath.empty() || isOtherThanFile(request.hostPath)) return fail(MciError::CannotLoad);
    }
    request.parent = c.parent;
    const std::string alias = c.alias.empty() ? c.target : c.alias;
    if (sameWord(alias, "all")) return fail(MciError::BadKeyword);
    if (find(alias)) return fail(MciError::AliasInUse);
    // The alias is settled first, so a refused one never starts a device, and only a successful
    // open reaches the table.
    auto opened = factory_->open(request);
    if (auto* e = std::get_if<MciError>(&opened)) return fail(*e);
    open_.push_back({alias, request.type, std::get<std::unique_ptr<Device>>(std::move(opened))});
    return ok();
}

Outcome Session::setTimeFormat(OpenDevice& d, TimeFormat format) {
    if (!supports(d.type, *d.device, format)) return fail(MciError::BadTimeFormat);
    d.format = format;
    return ok();
}

Outcome Session::play(OpenDevice& d, const Command& c) {
    const Timeline timeline = timelineOf(*d.device, d.format);
    std::optional<std::int64_t> from, to;
    // Both places go through the same steps: an absent one stays empty, and the first that cannot
    // be read ends the command before the device is told to play.
    for (auto [text, into] : {std::pair{&c.from, &from}, std::pair{&c.to, &to}}) {
        if (!*text) continue;
        auto ms = positionFromText(**text, d.format, timeline);
        if (auto* e = std::get_if<MciError>(&ms)) return fail(*e);
        *into = std::get<std::int64_t>(ms);
    }
    if (from || to) {
        auto length = d.device->lengthMs();
        if (auto* e = std::get_if<MciError>(&length)) return fail(*e);
        const std::int64_t end = std::get<std::int64_t>(length);
        // A song still opening knows no length yet: its device keeps the places and checks them
        // by the same rule once it is open.
        if (end > 0 || d.device->mode() != Mode::NotReady) {
            // Played to its end (the length as the time format names it), a song or film plays
            // to where its data ends, which may lie past where its header says (files joined end
            // to end).
            const bool toNamesEnd =
                to && positionText(*to, d.format, timeline) == positionText(end, d.format, timeline);
            // At 25 frames a second a length of 10010 ms is named 250. "to 250" reads as 10000 ms,
            // short of the end, yet it has the same name, so toNamesEnd is true and the stop is
            // dropped.
            auto checked = placesWithin({from, to}, end, lastPlace(end, d.format, timeline), toNamesEnd);
            if (auto* e = std::get_if<MciError>(&checked)) return fail(*e);
            from = std::get<PlayPlaces>(checked).fromMs;
            to = std::get<PlayPlaces>(checked).toMs;
        } else if (from && to && *to < *from) {
            // With the length unknown, the order of the two places is all that can be checked
            // here.
            return fail(MciError::OutOfRange);
        }
    }
    return fail(d.device->play(from, to));
}

Outcome Session::status(OpenDevice& d, const Command& c) {
    Device& device = *d.device;
    switch (c.item) {
    case StatusItem::Mode: return ok(modeText(device.mode()));
    case StatusItem::Speed: return ok(std::to_string(device.speed()));
    case StatusItem::NumberOfTracks: {
        auto tracks = device.trackLengthsMs();
        if (auto* e = std::get_if<MciError>(&tracks)) return fail(*e);
        return ok(std::to_string(std::get<std::vector<std::int64_t>>(tracks).size()));
    }
    case StatusItem::Position: {
        auto at = device.positionMs();
        if (auto* e = std::get_if<MciError>(&at)) return fail(*e);
        return ok(positionText(std::get<std::int64_t>(at), d.format, timelineOf(device, d.format)));
    }
    case StatusItem::Length: break;
    }
    // Reached for Length only. Tracks count from 1: with two tracks, track 2 reads list[1] and
    // track 3 is out of range. The test for less than 1 comes first, so the cast to size_t never
    // sees a negative number.
    if (c.track) {
        auto tracks = device.trackLengthsMs();
        if (auto* e = std::get_if<MciError>(&tracks)) return fail(*e);
        const auto& list = std::get<std::vector<std::int64_t>>(tracks);
        if (*c.track < 1 || static_cast<size_t>(*c.track) > list.size()) return fail(MciError::OutOfRange);
        return ok(lengthText(list[*c.track - 1], d.format, timelineOf(device, d.format)));
    }
    auto length = device.lengthMs();
    if (auto* e = std::get_if<MciError>(&length)) return fail(*e);
    return ok(lengthText(std::get<std::int64_t>(length), d.format, timelineOf(device, d.format)));
}

} // namespace media
