// The one code page of an archive's names without the UTF-8 flag, decided from all of them: each
// cell of the table of names × code pages is read as its archiver wrote it, and what no page tells
// apart goes to the user's locale, then CP437.
#include "platform/zip/name_encoding_choice.h"
#include "tests/platform/zip/zip_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

using zipio::NameEncoding;

// The UTF-8 text in the code page Python's codec names, through the system's converter.
std::string encoded(const std::string& text, const std::string& codec) {
    const std::string page = codec == "cp932"   ? "CP932"
                             : codec == "gbk"   ? "GBK"
                             : codec == "cp950" ? "CP950"
                             : codec == "utf-8" ? "UTF-8"
                                                : "CP" + codec.substr(2);
    iconv_t cd = ::iconv_open(page.c_str(), "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << page;
    std::string in = text, out(text.size() * 2 + 8, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    EXPECT_NE(::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << text;
    ::iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

NameEncoding pageOf(const std::string& codec) {
    if (codec == "cp437") return NameEncoding::Cp437;
    if (codec == "cp850") return NameEncoding::Cp850;
    if (codec == "cp1252") return NameEncoding::Cp1252;
    if (codec == "cp866") return NameEncoding::Cp866;
    if (codec == "cp932") return NameEncoding::ShiftJis;
    if (codec == "gbk") return NameEncoding::Gbk;
    if (codec == "cp950") return NameEncoding::Big5;
    return NameEncoding::Utf8;
}

NameEncoding choose(const std::vector<std::string>& raw, std::optional<NameEncoding> preferred = {}) {
    return zipio::chooseNameEncoding(std::vector<std::string_view>(raw.begin(), raw.end()), preferred);
}

TEST(NameEncoding, EachCellReadsAsItsArchiverWroteIt) {
    for (const zip_test::NameArchive& cell : zip_test::nameArchives()) {
        SCOPED_TRACE(cell.label);
        std::vector<std::string> raw;
        for (const std::string& name : cell.names) raw.push_back(encoded(name, cell.codec));
        const NameEncoding chosen = choose(raw);
        if (cell.toldApart) {
            EXPECT_EQ(chosen, pageOf(cell.codec));
        }
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const std::string text = zipio::entryNameText(raw[i], chosen);
            if (cell.toldApart) {
                EXPECT_EQ(text, cell.names[i]);
            }
            // Never cut: as many separators as the name was written with.
            EXPECT_EQ(std::count(text.begin(), text.end(), '/') + std::count(text.begin(), text.end(), '\\'),
                      std::count(cell.names[i].begin(), cell.names[i].end(), '/'))
                << text;
        }
    }
}

TEST(NameEncoding, WhatNoPageTellsApartGoesToTheLocaleThenCp437) {
    // Both Chinese pages read these four bytes as two common characters.
    const std::vector<std::string> fan = {encoded("礬石.txt", "gbk")};
    EXPECT_EQ(choose(fan), NameEncoding::Gbk);
    EXPECT_EQ(choose(fan, NameEncoding::Big5), NameEncoding::Big5);
    // The German and the US DOS pages read these letters alike.
    const std::vector<std::string> western = {encoded("Größe.txt", "cp437")};
    EXPECT_EQ(choose(western), NameEncoding::Cp437);
    EXPECT_EQ(choose(western, NameEncoding::Cp850), NameEncoding::Cp850);
    EXPECT_EQ(choose(western, NameEncoding::ShiftJis), NameEncoding::Cp437) << "no tie, no say";
    // A name no page reads as a name: CP437, the format's page.
    EXPECT_EQ(choose({"\x81\xB0.txt"}), NameEncoding::Cp437);
    // Plain ASCII, and UTF-8 throughout: UTF-8.
    EXPECT_EQ(choose({"plain.txt", "a/b.txt"}), NameEncoding::Utf8);
    EXPECT_EQ(choose({}), NameEncoding::Utf8);
    // Half-width katakana whose marks stand in their places read so under any locale; Chinese
    // names whose bytes all lie in that range stay Chinese, also with a long vowel mark after a
    // kana by chance (the second byte of its first character).
    EXPECT_EQ(choose({encoded("ｹﾞｰﾑ.txt", "cp932")}, NameEncoding::Gbk), NameEncoding::ShiftJis);
    EXPECT_EQ(choose({encoded("中文.txt", "gbk")}), NameEncoding::Gbk);
    EXPECT_EQ(choose({encoded("卑中.txt", "gbk")}), NameEncoding::Gbk);
    // One decision for all: beside a German name, katakana alone reads in CP437 too.
    EXPECT_EQ(choose({encoded("Grüße.txt", "cp437"), encoded("テスト.txt", "cp932")}), NameEncoding::Cp437);

    EXPECT_EQ(zipio::localeNameEncoding("ja_JP.UTF-8"), NameEncoding::ShiftJis);
    EXPECT_EQ(zipio::localeNameEncoding("zh_CN.UTF-8"), NameEncoding::Gbk);
    EXPECT_EQ(zipio::localeNameEncoding("zh_TW.UTF-8"), NameEncoding::Big5);
    EXPECT_EQ(zipio::localeNameEncoding("ru_RU.UTF-8"), NameEncoding::Cp866);
    EXPECT_EQ(zipio::localeNameEncoding("de_DE.UTF-8"), NameEncoding::Cp850);
    EXPECT_EQ(zipio::localeNameEncoding("en_US.UTF-8"), NameEncoding::Cp437);
    EXPECT_EQ(zipio::localeNameEncoding("C.UTF-8"), std::nullopt);
    EXPECT_EQ(zipio::localeNameEncoding("POSIX"), std::nullopt);
}

// Bytes a page does not define never read in it; CP437, which defines all 256, is left.
TEST(NameEncoding, APageThatCannotReadANameIsNeverChosen) {
    EXPECT_FALSE(zipio::nameEncodingScore({"a\x81.txt"}, NameEncoding::Cp1252));
    EXPECT_FALSE(zipio::nameEncodingScore({"\x82.txt"}, NameEncoding::ShiftJis)) << "a lead byte before '.'";
    EXPECT_EQ(zipio::entryNameText("\xFF\xFE", NameEncoding::ShiftJis), "\xC2\xA0\xE2\x96\xA0");
}

} // namespace
