# Keeps ctest's progress lines within `width` columns (scripts/test pipes ctest through it): the
# dots ctest pads each name with to the longest name go, the outcome and time come before the name,
# and a name too long for the rest of the line loses its middle. Every other line passes unchanged:
# a failing test's output and the closing summary, whose list of failed tests keeps whole names.
function fit(name, room,   keep) {
    if (length(name) <= room) return name
    if (room < 9) room = 9
    keep = room - 3
    return substr(name, 1, int(keep / 2)) "..." substr(name, length(name) - (keep - int(keep / 2)) + 1)
}
/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
    head = $0; sub(/ Test +#[0-9]+: .*/, "", head)
    rest = $0; sub(/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: /, "", rest)
    if (match(rest, / \.* *(\*\*\*|Passed|Skipped|Not Run|Subprocess)/) || match(rest, /\*\*\*/)) {
        name = substr(rest, 1, RSTART - 1)
        outcome = substr(rest, RSTART)
        sub(/^ \.*/, "", outcome); sub(/^ +/, "", outcome); gsub(/  +/, " ", outcome)
        line = sprintf("%s %-22s ", head, outcome)
        print line fit(name, width - length(line)); fflush(); next
    }
}
/^ +Start +[0-9]+: / {
    head = $0; sub(/: .*/, ": ", head)
    name = $0; sub(/^ +Start +[0-9]+: /, "", name)
    print head fit(name, width - length(head)); fflush(); next
}
{ print; fflush() }
