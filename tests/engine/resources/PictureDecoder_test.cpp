#include "resources/PictureDecoder.h"

#include "helper/DebugFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A picture whose width tells which decode made it; each decode logs its number.
std::vector<PictureDecoder::Decode> numberedDecodes(int count, std::atomic<int>* started = nullptr) {
    std::vector<PictureDecoder::Decode> decodes;
    for (int i = 0; i < count; ++i) {
        decodes.emplace_back([i, started] {
            if (started)
                ++*started;
            LOG(L"decoded picture " << i);
            return ImageData(std::unique_ptr<unsigned char[]>(new unsigned char[4]()), i + 1, 1);
        });
    }
    return decodes;
}

// Up to ten seconds: under the sanitizer builds, beside other tests, a thread can be slow to
// get going.
bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 5000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return condition();
}

// However many threads decode, the pictures come out in order, each once, and their log
// lines reach the log as they are taken, in that order, not as the workers wrote them.
TEST(PictureDecoder, PicturesAndTheirLogLinesComeInOrder) {
    DebugFile::instance().setActive(true);
    for (size_t workers : {0u, 1u, 2u}) {
        SCOPED_TRACE(workers);
        PictureDecoder decoder(numberedDecodes(9), workers, 3);
        std::string log = testsupport::newestDebugLog();
        for (int i = 0; i < 9; ++i) {
            if (workers > 0) {
                ASSERT_TRUE(waitFor([&] { return decoder.isNextReady(); }));
            }
            const size_t before = log.size();
            ImageData image = decoder.takeNext();
            EXPECT_EQ(image.width, i + 1);
            log = testsupport::newestDebugLog();
            const std::string added = log.substr(before);
            EXPECT_NE(added.find("decoded picture " + std::to_string(i) + "\n"), std::string::npos) << added;
            EXPECT_EQ(added.find("decoded picture", added.find("decoded picture") + 1), std::string::npos)
                << "one picture's lines per take";
        }
        EXPECT_TRUE(decoder.isNextReady());
        EXPECT_EQ(decoder.takeNext().pixels, nullptr) << "nothing after the last";
    }
}

// The workers keep only a few pictures ahead of the taker (an atlas is megabytes), and
// stop at once when the decoder goes, whatever is still waiting.
TEST(PictureDecoder, StaysAFewPicturesAheadAndStopsWhenDestroyed) {
    std::atomic<int> started{0};
    {
        PictureDecoder decoder(numberedDecodes(50, &started), 2, 4);
        ASSERT_TRUE(waitFor([&] { return started == 4; }));
        // A fifth start must not come: with nothing to wait on, a worker that ran ahead is
        // given a while to do so.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(started, 4);
        decoder.takeNext();
        ASSERT_TRUE(waitFor([&] { return started == 5; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(started, 5);
    }
    EXPECT_EQ(started, 5) << "nothing decoded after the decoder was destroyed";
}

} // namespace
