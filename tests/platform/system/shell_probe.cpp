// Writes its working directory, the path it was started by and its arguments, each ended by a
// NUL, to the file named by SHELL_PROBE_OUT; the file appears whole, under its name only when
// complete. tests/support/probe_record.h reads it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* out = std::getenv("SHELL_PROBE_OUT");
    if (!out) return 1;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return 1;
    std::string record = std::string(cwd) + '\0';
    for (int i = 0; i < argc; ++i) record += std::string(argv[i]) + '\0';
    std::string temp = std::string(out) + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return 1;
    std::fwrite(record.data(), 1, record.size(), f);
    std::fclose(f);
    return std::rename(temp.c_str(), out) == 0 ? 0 : 1;
}
