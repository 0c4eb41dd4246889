/*
 * Runs command-line encoders on given files and returns the encoded text, so that it comes from
 * programs outside this code. encode() writes the inputs under a work folder, picks a command line
 * and passes it to run(), which forks a child and waits for it. The result travels through a file
 * in that folder, which readAll() loads once the child has ended well.
 */
#include "tests/common/decode_postings/outside_encoders.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace outside {

namespace {

// Python's email package: argv[1] "1" for a mail of one part, then name and path pairs.
constexpr const char* kPythonMail = "import sys\n"
                                    "from email.mime.multipart import MIMEMultipart\n"
                                    "from email.mime.application import MIMEApplication\n"
                                    "from email.mime.text import MIMEText\n"
                                    "pairs = list(zip(sys.argv[2::2], sys.argv[3::2]))\n"
                                    "def part(name, path):\n"
                                    "    p = MIMEApplication(open(path, 'rb').read(), Name=name)\n"
                                    "    p.add_header('Content-Disposition', 'attachment', filename=name)\n"
                                    "    return p\n"
                                    "if sys.argv[1] == '1':\n"
                                    "    m = part(*pairs[0])\n"
                                    "else:\n"
                                    "    m = MIMEMultipart()\n"
                                    "    m.attach(MIMEText('The files are attached.\\n'))\n"
                                    "    for name, path in pairs: m.attach(part(name, path))\n"
                                    "m['From'] = 'poster@example.com'\n"
                                    "m['Subject'] = 'files'\n"
                                    "sys.stdout.write(m.as_string())\n";

// Runs `argv` in `folder` with its standard output to `output`; true when it ended well.
bool run(const std::vector<std::string>& argv, const std::string& folder, const std::string& output) {
    // The pointers borrow from `argv`, which outlives the call; execv needs the closing null to
    // find the end of the list.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Opened before the chdir, so a relative `output` still resolves against the caller's
        // directory.
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(out, 1);
        ::dup2(null, 2);
        // _exit leaves without flushing stdio buffers copied from the parent, and a nonzero code
        // makes the parent report failure.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// `files` must not be empty, and only the Python multipart case encodes more than the first entry.
// `folder` is wiped first, so it must be a scratch directory, and absolute for mpack, which
// resolves `output` after the chdir.
std::optional<std::string> encode(Encoder encoder, const Files& files, const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder + "/in");
    // The temporary stream closes at the end of each statement, so the bytes are on file before
    // the encoder starts.
    for (const auto& [name, bytes] : files) std::ofstream(folder + "/in/" + name, std::ios::binary) << bytes;
    const std::string first = "in/" + files.front().first, output = folder + "/out.txt";
    std::vector<std::string> argv;
    switch (encoder) {
    case Encoder::Uuencode: argv = {"/usr/bin/uuencode", first, files.front().first}; break;
    case Encoder::UuencodeBase64: argv = {"/usr/bin/uuencode", "-m", first, files.front().first}; break;
    case Encoder::Binhex: argv = {"/usr/bin/binhex", "-d", files.front().first}; break;
    case Encoder::Mpack: argv = {"/usr/bin/mpack", "-s", "files", "-o", output, first}; break;
    case Encoder::PythonMulti:
    case Encoder::PythonSingle:
        argv = {"/usr/bin/python3", "-c", kPythonMail, encoder == Encoder::PythonSingle ? "1" : "n"};
        // Files a and b give "n", a, in/a, b, in/b; the script pairs them from argv[2] on.
        for (const auto& [name, bytes] : files) {
            argv.push_back(name);
            argv.push_back("in/" + name);
        }
        break;
    }
    if (::access(argv[0].c_str(), X_OK) != 0) return std::nullopt;
    // binhex names the file by the path it is given: it runs beside the file.
    const std::string where = encoder == Encoder::Binhex ? folder + "/in" : folder;
    // mpack writes `output` itself through -o, so its standard output goes elsewhere to keep the
    // two from overwriting each other.
    const std::string captured = encoder == Encoder::Mpack ? folder + "/stdout.txt" : output;
    if (!run(argv, where, captured)) return std::nullopt;
    return readAll(output);
}

} // namespace outside
