#pragma once
// Shared helpers of the codec tests: sample inputs, encoding into memory, files and outside tools.
#include "platform/codec/codec.h"

#include <gtest/gtest.h>
#include <string>

namespace codec_test {

// `size` bytes that use every byte value and are not periodic in 3 (so every group differs).
std::string sampleBytes(std::size_t size);

// The header block and encoded body as EncodeFile writes them, in memory.
std::string encodeToText(const std::string& bytes, codec::Encoding kind, const std::string& name);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Equal bytes; on a difference tells the sizes and the first differing offset, not the bytes.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected);

// Runs a shell command line (paths come from the test itself); true on exit status 0.
bool run(const std::string& commandLine);
bool haveTool(const std::string& name);

// Folder of the codec's fixture files in the source tree.
std::string fixturePath(const std::string& relative);

} // namespace codec_test
