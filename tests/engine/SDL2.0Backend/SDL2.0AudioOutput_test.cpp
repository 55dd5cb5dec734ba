// ctest-env: SDL_AUDIODRIVER=dummy
// The sound output's choice of device and what it sets up on the sounder, on SDL's "dummy"
// driver (which plays nothing, at a rate of its own).
#include "SDL2.0Backend/SDL2.0AudioOutput.h"

#include "app/AppSettings.h"
#include "helper/DebugFile.h"
#include "platform/Platform.h"
#include "support/FakeSounder.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class FakeSounderSettings : public AppSettings {
  public:
    std::shared_ptr<Sounder> createSounder() override {
        made = std::make_shared<FakeSounder>();
        return made;
    }
    std::shared_ptr<FakeSounder> made;
};

} // namespace

TEST(SDL2_0AudioOutput, PlaysThroughSdlByDefaultAndSetsTheSounderUp) {
    DebugFile::instance().setActive(true);
    const std::string before = testsupport::newestDebugLog();
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    FakeSounderSettings settings;
    {
        SDL2_0AudioOutput output;
        EXPECT_EQ(output.getApiName(), L"SDL");
        output.setMuted(true);
        output.initSdlAudio();
        output.open(settings);
        ASSERT_NE(settings.made, nullptr);
        EXPECT_EQ(output.getSounder(), settings.made);
        EXPECT_TRUE(settings.made->isMuted());
        EXPECT_GT(settings.made->sampleRate, 0.0);
        EXPECT_EQ(settings.made->numOutputChannels, 2);
        const std::string log = testsupport::newestDebugLog().substr(before.size());
        EXPECT_NE(log.find("SDL2.0Application: Using SDL2.0AudioDevice for sound"), std::string::npos) << log;
        EXPECT_NE(log.find("SDL2.0Application: Audio device started."), std::string::npos) << log;

        // The device's calls reach the sounder: its blocks, and the rate it settles on.
        float out[4] = {1, 1, 1, 1};
        output.processAudio(nullptr, out, 2);
        EXPECT_EQ(out[3], 0.0f);
        output.deviceRateChosen(22050.0);
        EXPECT_EQ(settings.made->sampleRate, 22050.0);

        // Closed, the sounder is let go and a late block is left alone.
        output.close();
        EXPECT_EQ(output.getSounder(), nullptr);
        out[0] = 1.0f;
        output.processAudio(nullptr, out, 2);
        EXPECT_EQ(out[0], 1.0f);
        output.close(); // twice is harmless, as at the end of the program
    }
    SDL_Quit();
}

TEST(SDL2_0AudioOutput, KeepsTheAudioInterfaceAskedForWhereTheBuildHasOthers) {
    ASSERT_FALSE(platform::audioApiNames().empty()); // a desktop build
    for (const wchar_t* name : {L"SDL", L"ALSA", L"JACK"})
        EXPECT_EQ(SDL2_0AudioOutput::usableApi(name), name);
}
