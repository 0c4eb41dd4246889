#pragma once
// Icons held in Windows program files: the first icon group of a PE file's resources, rebuilt
// as the bytes of an .ico file. Plain byte handling, safe on any input.
#include <cstdint>
#include <functional>
#include <string>

namespace forms {

// A program file as the icon search reads it: its length and a read of `n` bytes at an offset
// (fewer, or none, where the file ends or cannot be read). Only the headers, the resource
// directories and the icon images are asked for, so a program of any size costs a few reads.
struct ProgramReader {
    std::uint64_t size = 0;
    std::function<std::string(std::uint64_t at, std::size_t n)> read;
};

// The .ico file bytes of the index-th icon group of a PE (.exe, .dll) file's resources, or ""
// when the file has no such icon or is not a PE file.
std::string iconFileFromProgram(const std::string& programBytes, int index = 0);
std::string iconFileFromProgram(const ProgramReader& program, int index = 0);

} // namespace forms
