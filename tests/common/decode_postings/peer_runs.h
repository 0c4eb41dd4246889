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

// A decoder of this machine and whether it reads a form (by the form's name in the tables).
struct Peer {
    std::vector<std::string> argv;
    bool (*reads)(const std::string& form);
};
// uudeview, uudecode and munpack, as the tables run them.
const std::vector<Peer>& decodingPeers();

// The files a folder holds, with their bytes.
std::map<std::string, std::string> filesIn(const std::string& folder);

} // namespace peers
