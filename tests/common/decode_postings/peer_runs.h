#pragma once
// Other decoders on this machine, run on the same inputs as the suite's decode, for comparison.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace peers {

// The decoder `argv` started on `input` in a fresh `folder` (its output thrown away), with a
// temporary folder of its own beside it (munpack keeps the pieces of split mails there between
// runs). The child's id, to wait for.
pid_t startPeer(const std::vector<std::string>& argv, const std::string& folder, const std::string& input);

// The readers the tables are judged beside, as they run them (the input follows last).
inline const std::vector<std::string> kUudeview = {"/usr/bin/uudeview", "-i", "-q", "-p", "."};
inline const std::vector<std::string> kMunpack = {"/usr/bin/munpack", "-q", "-f"};
inline const std::vector<std::string> kUudecode = {"/usr/bin/uudecode"};
inline const std::vector<std::string> kHexbin = {"/usr/bin/hexbin", "-d"};
// Python's email package: every attachment's payload, decoded, under its file name.
inline const std::vector<std::string> kPythonEmail = {
    "/usr/bin/python3", "-c",
    "import email,sys,email.policy\n"
    "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.compat32)\n"
    "for n,p in enumerate(m.walk()):\n"
    " f=p.get_filename()\n"
    " if f is not None and not p.is_multipart(): open(f.replace('/','_') or "
    "'part%d'%n,'wb').write(p.get_payload(decode=True) or b'')\n"};

// A decoder of this machine and whether it reads a form (by the form's name in the tables).
struct Peer {
    std::vector<std::string> argv;
    bool (*reads)(const std::string& form);
};
// uudeview, uudecode, munpack, hexbin and Python's email package, as the tables run them.
const std::vector<Peer>& decodingPeers();

// The files a folder holds, with their bytes.
std::map<std::string, std::string> filesIn(const std::string& folder);

} // namespace peers
