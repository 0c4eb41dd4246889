#pragma once
// The hub started headless on a C: drive of its own, its main window handed over from the
// splash, with fake programs in home that record how they were started.
#include "hub/shell/frmopensave.h"

#include "platform/forms/testing/forms_test.h"

#include <string>
#include <vector>

namespace hub_test {

// One start of a fake program: its name, the host folder it ran in, its arguments.
struct Start {
    std::string program;
    std::string folder;
    std::vector<std::string> arguments;
};

class HubWindow : public forms::testing::FormsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    hub::FrmOpensaveForm& window() { return *hub::FrmOpensave; }

    // Host path of a Windows path on the test's drives.
    static std::string host(const std::string& windowsPath);
    // Makes a folder of the C: drive (Windows path) and goes there as the user would.
    void showFolder(const std::string& windowsPath);
    // Writes a file given by its Windows path.
    void writeWindowsFile(const std::string& windowsPath, const std::string& bytes);

    // Installs a fake program at the Windows path that records each start.
    void installFake(const std::string& windowsPath);
    // The starts recorded so far, waiting (up to ten seconds) until at least `count` came.
    std::vector<Start> startsAfterWaiting(std::size_t count);
    // The starts after a short while in which none is expected.
    std::vector<Start> startsWhenNoneExpected();

    std::string homeHost;

private:
    std::string record_;
    std::string savedPath_;
};

} // namespace hub_test
