/*
 * Keeps in public fields what handing over a book does to a reader, so a test can compare it
 * afterwards. Files and pages go through insertSorted, and files() and pages() give the lists back
 * in that order, so a caller sees the sorted order and not the order of adding. The geometry
 * starts from a fixed place, which stays unless the hand-over sets another.
 */
#pragma once
// A stand-in for the book reader that keeps what the hand-over gives it, its lists
// sorted without regard to case as the reader's list boxes keep them.
#include "decoder/archive_window/book_reader.h"

#include <algorithm>
#include <string>
#include <strings.h>
#include <vector>

namespace archive_window_test {

using decoder::ReaderGeometry;

class RecordingReader : public decoder::BookReader {
public:
    std::vector<std::string> fileList, pageList, navigated;
    ReaderGeometry place{9495, 6960, 100, 200};
    std::string current, label;
    int shown = 0;

    static void insertSorted(std::vector<std::string>& list, const std::string& item) {
        // upper_bound puts an equal name behind those already there: with a.htm in the list, A.htm
        // lands after it, and both stay.
        const auto at =
            std::upper_bound(list.begin(), list.end(), item, [](const std::string& a, const std::string& b) {
                return strcasecmp(a.c_str(), b.c_str()) < 0;
            });
        list.insert(at, item);
    }
    void addFile(const std::string& path) override { insertSorted(fileList, path); }
    std::vector<std::string> files() const override { return fileList; }
    void addPage(const std::string& path) override { insertSorted(pageList, path); }
    std::vector<std::string> pages() const override { return pageList; }
    ReaderGeometry geometry() const override { return place; }
    void geometry(const ReaderGeometry& g) override { place = g; }
    void currentPage(const std::string& path) override { current = path; }
    void pageLabel(const std::string& text) override { label = text; }
    void navigate(const std::string& path) override { navigated.push_back(path); }
    void show() override { ++shown; }
};

} // namespace archive_window_test
