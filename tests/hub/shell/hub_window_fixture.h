#pragma once
// The hub on a C: drive of its own: a fresh start with its home folder made, and a fixture
// whose main window is already handed over from the splash, with fake programs in home that
// record how they were started.
#include "hub/shell/main_window.h"

#include "platform/forms/testing/forms_test.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hub {
class CopyMoveWindow;
}

namespace hub_test {

// The hub's shared state back to a first start's, its home folder made; the tests start it.
class FreshHub : public forms::testing::FormsTest {
protected:
    void SetUp() override;

    // Starts the hub and lets the splash hand over to the main window.
    hub::MainWindow& startAndHandOver();
    // The names in the main window's listing, in its order.
    static std::vector<std::string> listingNames(hub::MainWindow& f);

    // Host folder of the hub's home, under Program Files on C:.
    std::string homeHost;
};

// One start of a fake program: its name, the host folder it ran in, its arguments.
struct Start {
    std::string program;
    std::string folder;
    std::vector<std::string> arguments;
};

class HubWindow : public FreshHub {
protected:
    void SetUp() override;
    void TearDown() override;

    hub::MainWindow& window() { return *hub::mainWindow; }

    // Host path of a Windows path on the test's drives.
    static std::string host(const std::string& windowsPath);
    // Makes a folder of the C: drive (Windows path) and goes there as the user would.
    void showFolder(const std::string& windowsPath);
    // Lists the shown folder again and selects the entry of that name (a file's name, "\" and a
    // folder's name) alone, as a user's press in the view shown does; a name the listing lacks
    // selects nothing.
    void selectEntry(const std::string& name);
    // Writes a file given by its Windows path.
    void writeWindowsFile(const std::string& windowsPath, const std::string& bytes);

    // Installs a fake program at the Windows path that records each start.
    void installFake(const std::string& windowsPath);
    // The starts recorded so far, waiting (up to ten seconds) until at least `count` came.
    std::vector<Start> startsAfterWaiting(std::size_t count);
    // The starts when none is expected: none when the hub asked for none since the test began,
    // else those that came, once they are recorded.
    std::vector<Start> startsWhenNoneExpected();

    // Runs fn as an ordinary user when the test runs as root (root reads every folder); the
    // folders from `open` (the C: drive when empty) up are opened to that user and its group.
    void asOrdinaryUser(const std::function<void()>& fn, const std::string& open = {});

    // Points TMPDIR at a folder of this test's own (scratch/tmp), so tests running side by side
    // never meet in it; put back at tear-down.
    void useOwnTempFolder();

    // Runs `act`, which opens the modal copy/move window; once the window has counted its job,
    // `whenOpen` runs on it and must close it. True when the window opened.
    bool withCopyMoveWindow(const std::function<void()>& act,
                            const std::function<void(hub::CopyMoveWindow&)>& whenOpen);

private:
    std::string record_;
    std::string savedPath_;
    std::optional<std::string> savedTmp_;
    bool tmpChanged_ = false;
    long startRequestsAtSetUp_ = 0;
};

} // namespace hub_test
