#pragma once
// Opens held until a test lets them go, for tests of what goes on while a song opens: the fake's
// devices are opened on the opener's thread (opening_device.h) as the real ones are, each waiting
// for letGo(), so nothing is timed.
#include "platform/media/opening_device.h"
#include "platform/media/testing/fake_media.h"

#include <chrono>
#include <future>

namespace media::testing {

// Puts itself in place of the fake's factory while it lives.
class HeldOpens : public DeviceFactory {
public:
    explicit HeldOpens(FakeMedia& fake) : fake_(fake) { useDeviceFactory(this); }
    ~HeldOpens() override {
        letGo();
        waitForOpener();
        useDeviceFactory(&fake_);
    }
    Answer<std::unique_ptr<Device>> open(const OpenRequest& request) override {
        return openInBackground([this, request, held = held_]() -> Answer<std::unique_ptr<Device>> {
            // A window that waited for the open would never let it go: the test then fails here.
            if (held.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
                return MciError::Timeout;
            return fake_.open(request);
        });
    }
    void letGo() {
        if (!released_) gate_.set_value();
        released_ = true;
    }
    // The opener takes opens in turn: once one sent now has run, every earlier one is done.
    static void waitForOpener() {
        auto ran = std::make_shared<std::promise<void>>();
        std::future<void> done = ran->get_future();
        const auto marker = openInBackground([ran]() -> Answer<std::unique_ptr<Device>> {
            ran->set_value();
            return MciError::CannotLoad;
        });
        done.wait();
    }
    // The next open is held again.
    void holdNext() {
        gate_ = {};
        held_ = gate_.get_future().share();
        released_ = false;
    }

private:
    FakeMedia& fake_;
    std::promise<void> gate_;
    std::shared_future<void> held_ = gate_.get_future().share();
    bool released_ = false;
};

} // namespace media::testing
