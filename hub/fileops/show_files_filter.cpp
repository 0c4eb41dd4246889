// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "hub/fileops/show_files_filter.h"

namespace hub {

namespace {

// The two strings are independent: the hint is text for the reader and may differ from the
// patterns in order and punctuation, so only patterns may go into a filter.
struct Group {
    const char* patterns;
    const char* hint;
};

// The position is the link to the check box: row 0 belongs to box 1. Moving a row changes which
// box it serves.
const Group kGroups[kFileTypeGroups] = {
    {"*.exe;*.com;*.lnk", "*.exe;*.com,*.lnk"},
    {"*.txt;*.doc;*.me;*.;*.wri;*.htm;*.html;*.hlp;*.htx", "*.txt;*.doc;*.me;*.;*.wri;*.htm;*.html;*.hlp;*.htx"},
    {"*.zip;*.arc;*.arj;*.lzh;*.tan;*.zoo;*.pak;*.sit;*.htx", "*.zip;*.arc;*.arj;*.lzh;*.tan;*.zoo;*.pak;*.sit;*.htx"},
    {"*.bmp;*.bmx;*.jpg;*.pic;*.gif;*.png;*.tif;*.pcx;*.dib;*.tga;*.cut;*.img;*.lbm;*.mac;*.msp;*.gal;*.jpeg",
     "*.bmp;*.bmx;*.jpg;*.jpeg;*.pic;*.gif;*.png;*.tif;*.pcx;*.dib;*.tga;*.cut;*.img;*.lbm;*.mac;*.msp;*.gal"},
    {"*.wav;*.mp3;*.wma;*.rmi;*.voc;*.rol;*.cmf;*.mid;*.mod", "*.wav;*.mp3;*.wma;*.rmi;*.voc;*.rol;*.cmf;*.mid;*.mod;"},
    {"*.avi;*.mpg;*.mpeg;*.fli;*.mov", "*.avi;*.mpg;*.mpeg;*.fli;*.mov"},
    {"*.uue;*.mme;*.mim;*.xxe;*.hqx;*.msg", "*.uue;*.mme;*.mim;*.xxe;*.hqx;*.msg"},
    {"*.dat;*.mdb", "*.dat;*.mdb"},
    {"*.bat;*.sys;*.ini;*.dll;*.vbx;*.ocx", "*.bat;*.sys;*.ini;*.dll;*.vbx;*.ocx"},
};

// The order in which the checked groups are joined.
const int kJoinOrder[kFileTypeGroups] = {1, 3, 2, 4, 5, 6, 7, 8, 9};

bool validBox(int box) { return box >= 1 && box <= kFileTypeGroups; }

} // namespace

// The range test comes before the index, so box 0 or 10 gives "" and never reads outside the
// table.
std::string groupPatterns(int box) { return validBox(box) ? kGroups[box - 1].patterns : ""; }

std::string groupHint(int box) { return validBox(box) ? kGroups[box - 1].hint : ""; }

std::string joinCheckedGroups(const std::array<bool, kFileTypeGroups>& checked) {
    std::string joined;
    // The order table holds each box number once, so a checked group is added a single time.
    for (int box : kJoinOrder) {
        if (!checked[static_cast<std::size_t>(box - 1)]) continue;
        // Patterns shared by two groups are not merged: with boxes 2 and 3 checked, "*.htx"
        // appears twice.
        if (!joined.empty()) joined += ";";
        joined += groupPatterns(box);
    }
    return joined;
}

// With no box checked joinCheckedGroups returns "", which becomes "*.*" here.
std::string listingPattern(const std::string& pattern) { return pattern.empty() ? "*.*" : pattern; }

} // namespace hub
