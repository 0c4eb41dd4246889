// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The hub's ZIP listing and extraction over archives made in the test, into a plain list.
#include "hub/fileops/zip_listing.h"

#include "platform/system/current_dir.h"
#include "tests/platform/zip/zip_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zip_test;
namespace fs = std::filesystem;

namespace {

struct Rows final : hub::ZipRowList {
    std::vector<std::string> rows;
    std::vector<bool> selected;
    int ListCount() const override { return static_cast<int>(rows.size()); }
    bool Selected(int row) const override { return selected[static_cast<std::size_t>(row)]; }
    void Clear() override {
        rows.clear();
        selected.clear();
    }
    void AddItem(const std::string& row) override {
        rows.push_back(row);
        selected.push_back(false);
    }
    void selectAll() { selected.assign(rows.size(), true); }
};

// The row without its date column.
std::string afterDate(const std::string& row) { return row.substr(16); }

class ZipListing : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        fs::create_directories(scratch + "/in");
        fs::create_directories(scratch + "/Out");
        place = {windowsPath(scratch + "/in"), "Packed.txx", windowsPath(scratch + "/Out")};
        archive = scratch + "/in/Packed.txx";
        writeArchive(archive, {{.name = "Docs/ReadMe.TXT", .data = std::string(1000, 'r')},
                               {.name = "Stored.BIN", .data = "12345", .method = Method::Store},
                               {.name = "empty.txt", .data = ""}});
    }
    hub::NewZip zip;
    hub::ZipPlace place;
    std::string archive;
    Rows list;
};

} // namespace

TEST_F(ZipListing, RowsInArchiveOrderWithLowerCaseNames) {
    ASSERT_TRUE(hub::ziplist(zip, place, list));
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0].size() - afterDate(list.rows[0]).size(), 16u);
    EXPECT_EQ(list.rows[0][15], '\t');
    EXPECT_EQ(afterDate(list.rows[1]), "5\t5\t0%\tstored.bin");
    EXPECT_EQ(afterDate(list.rows[2]), "2\t0\t0%\tempty.txt");
    EXPECT_NE(afterDate(list.rows[0]).find("\t1000\t"), std::string::npos);
    EXPECT_NE(afterDate(list.rows[0]).find("%\tdocs/readme.txt"), std::string::npos);
}

TEST_F(ZipListing, WhatAFailedListingLeavesInTheList) {
    list.AddItem("old row");
    place.fileName = "missing.txx";
    EXPECT_FALSE(hub::ziplist(zip, place, list));
    EXPECT_EQ(list.rows, std::vector<std::string>{"old row"});

    for (const char* name : {"", "No ZIP File Selected"}) {
        list.AddItem("old row");
        place.fileName = name;
        EXPECT_FALSE(hub::ziplist(zip, place, list));
        EXPECT_TRUE(list.rows.empty());
    }

    writeArchive(scratch + "/in/none.txx", {});
    list.AddItem("old row");
    place.fileName = "none.txx";
    EXPECT_FALSE(fs::exists(scratch + "/in/none.txx")) << "libzip writes no file for an empty archive";
    writeFile(scratch + "/in/none.txx", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    EXPECT_TRUE(hub::ziplist(zip, place, list));
    EXPECT_TRUE(list.rows.empty());
}

TEST_F(ZipListing, ExtractsTheSelectedRowsUnderTheirOwnCaseAndMovesThere) {
    ASSERT_TRUE(hub::ziplist(zip, place, list));
    list.selected = {true, false, true};
    hub::zipextract(zip, place, list);
    EXPECT_EQ(treeOf(scratch + "/Out"), (std::vector<std::string>{"Docs/", "Docs/ReadMe.TXT", "empty.txt"}));
    EXPECT_EQ(sys::CurDir(), place.targetDir);
}

TEST_F(ZipListing, NothingSelectedLeavesTheCurrentFolder) {
    ASSERT_TRUE(hub::ziplist(zip, place, list));
    const std::string here = sys::CurDir();
    hub::zipextract(zip, place, list);
    EXPECT_TRUE(treeOf(scratch + "/Out").empty());
    EXPECT_EQ(sys::CurDir(), here);
}

TEST_F(ZipListing, StaleRowsOfAnUnreadableArchiveExtractNothing) {
    ASSERT_TRUE(hub::ziplist(zip, place, list));
    writeFile(archive, "no longer an archive");
    EXPECT_FALSE(hub::ziplist(zip, place, list));
    ASSERT_EQ(list.rows.size(), 3u);
    list.selectAll();
    hub::zipextract(zip, place, list);
    EXPECT_TRUE(treeOf(scratch + "/Out").empty());
    EXPECT_EQ(sys::CurDir(), place.targetDir);
}

// The table of names × code pages, each cell an archive Python made with its names stored in one
// page without the UTF-8 flag: each comes out as its archiver wrote it, never cut inside a
// character into new folders or hidden files, a folder entry and its files in one folder, and
// nothing lands outside the destination.
TEST_F(ZipListing, NamesWithoutTheUtf8FlagReadInTheArchivesOwnCodePage) {
    const std::string cells = scratch + "/cells";
    fs::create_directories(cells);
    ASSERT_TRUE(writeNameArchives(cells));
    for (const NameArchive& cell : nameArchives()) {
        SCOPED_TRACE(cell.label);
        fs::remove_all(scratch + "/Out");
        fs::create_directories(scratch + "/Out");
        fs::copy_file(cells + "/" + cell.file(), archive, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(hub::ziplist(zip, place, list));
        list.selectAll();
        hub::zipextract(zip, place, list);
        expectTreeOf(cell, treeOf(scratch + "/Out"));
        EXPECT_FALSE(fs::exists(scratch + "/up.txt"));
        EXPECT_EQ(treeOf(scratch + "/in"), std::vector<std::string>{"Packed.txx"});
    }
}
