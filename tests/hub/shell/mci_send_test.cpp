// The hub's media command routine: a reply, or the error text in its place.
#include "hub/shell/mci_send.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci_error.h"
#include "platform/media/testing/fake_media.h"

namespace {

class McisendTest : public forms::testing::FormsTest {
protected:
    // A new fake comes with each test, so files and aliases from one don't reach another.
    media::testing::FakeMedia fake;
};

TEST_F(McisendTest, ReplyOrErrorText) {
    fake.file("C:\\a.wav", {.lengthMs = 1500});
    EXPECT_EQ(hub::mcisend("open C:\\a.wav type waveaudio alias snd"), "");
    EXPECT_EQ(hub::mcisend("status snd length"), "1500");
    // No alias "other" was opened, so the error text comes back as the reply.
    EXPECT_EQ(hub::mcisend("status other mode"),
              media::errorText(static_cast<unsigned>(media::MciError::UnknownDevice)));
    // A reply of 300 characters is cut to 255.
    fake.answer("status snd mode", std::string(300, 'p'));
    EXPECT_EQ(hub::mcisend("status snd mode"), std::string(255, 'p'));
}

} // namespace
