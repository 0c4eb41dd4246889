/*
 * Polls for a record file, then splits it at its NUL bytes into folder, program and arguments. It
 * is read as soon as its name exists, so the writer has to make it appear whole.
 */
#include "tests/support/probe_record.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace suite_test {

std::optional<ProbeRecord> waitForProbeRecord(const std::string& recordPath) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(recordPath) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(recordPath, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Removed so that the next wait cannot take this record for its own.
    fs::remove(recordPath);
    std::vector<std::string> fields;
    // Each field ends with a NUL, so empty arguments are kept and "/w\0p\0a b\0" gives three
    // fields.
    for (std::size_t start = 0, nul; (nul = bytes.find('\0', start)) != std::string::npos; start = nul + 1)
        fields.push_back(bytes.substr(start, nul - start));
    if (fields.size() < 2) return std::nullopt;
    return ProbeRecord{fields[0], fields[1], {fields.begin() + 2, fields.end()}};
}

} // namespace suite_test
