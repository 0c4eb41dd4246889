/*
 * Runs other decoders as child processes and reads back what they wrote. Starting one only forks
 * and returns the child's id, so a caller has to wait for it before collecting the files, which
 * may be incomplete until then. The table of peers pairs each command line with a test on the
 * form's name.
 */
#include "tests/common/decode_postings/peer_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace fs = std::filesystem;

namespace peers {

// Both folders are wiped first, so `input` must not lie in either. A failed fork gives -1 back to
// the caller.
pid_t startPeer(const std::vector<std::string>& argv, const std::string& folder, const std::string& input) {
    const std::string temporary = folder + "-tmp";
    for (const std::string& made : {folder, temporary}) {
        fs::remove_all(made);
        fs::create_directories(made);
    }
    // Everything is made ready before the fork: the child only runs the peer.
    std::vector<std::string> environment{"TMPDIR=" + temporary};
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind("TMPDIR=", 0) != 0) environment.emplace_back(*variable);
    // These pointers lead into `environment`, which must not grow or change from here to the fork.
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(const_cast<char*>(input.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // A relative `input` is looked up from this folder on. Exit code 126 means the folder
        // could not be entered, 127 that the peer could not be started.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    return child;
}

const std::vector<Peer>& decodingPeers() {
    static const std::vector<Peer> peers = {
        {kUudeview, [](const std::string&) { return true; }},
        {kUudecode, [](const std::string& form) { return form == "uue single" || form == "begin-base64"; }},
        {kMunpack, [](const std::string&) { return true; }},
        {kHexbin, [](const std::string& form) { return form.find("binhex") != std::string::npos; }},
        // (Only a mail from its first line on.)
        {kPythonEmail,
         [](const std::string& form) { return form.rfind("python", 0) == 0 || form == "mpack"; }},
    };
    return peers;
}

std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

} // namespace peers
