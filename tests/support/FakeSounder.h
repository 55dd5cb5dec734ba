/*
 * Play and stop requests go into one list in call order, and all plays draw their channel from one
 * counter, so a test can match a stopLoop to the playLoop that returned its number.
 */
#pragma once

#include "sound/Sounder.h"

#include <string>
#include <vector>

// A Sounder that plays nothing and records what it was asked to do.
class FakeSounder : public Sounder {
  public:
    struct Request {
        std::wstring op; // "playMusic", "playOneShot", "playLoop", "stopLoop"
        std::wstring name;
        float pan = 0.0f;
        int channel = -1;
    };

    // Names of the added sounds, in order; a null loader is recorded as "<null>".
    std::vector<std::wstring> addedSounds;
    std::vector<Request> requests;
    // Stays -1 until the first playMusic; stopLoop does not reset it.
    int musicChannel = -1;
    // Numbers are not reused: music, a one-shot and a loop, started in that order, get 0, 1 and 2.
    int nextChannel = 0;
    bool muted = false;

    void mix(const float*, float* output, int frames) override {
        // Two floats a frame: 256 frames clear 512 floats, which output must have room for.
        for (int i = 0; i < 2 * frames; ++i) {
            output[i] = 0.0f;
        }
    }
    void addSound(std::shared_ptr<SoundFileLoader> loader) override {
        addedSounds.push_back(loader ? loader->getName() : L"<null>");
    }
    void playMusic(const std::wstring& name) override {
        requests.push_back({L"playMusic", name, 0.5f, nextChannel});
        // Incremented only here, so the recorded request and musicChannel hold the same number.
        musicChannel = nextChannel++;
    }
    void playOneShot(const std::wstring& name, float pan) override {
        requests.push_back({L"playOneShot", name, pan, nextChannel++});
    }
    int playLoop(const std::wstring& name, float pan) override {
        requests.push_back({L"playLoop", name, pan, nextChannel});
        return nextChannel++;
    }
    void stopLoop(int channel) override { requests.push_back({L"stopLoop", L"", 0.0f, channel}); }
    int getMusicChannel() const override { return musicChannel; }
    // Requests are still recorded while muted.
    void setMuted(bool on) override { muted = on; }
    bool isMuted() const override { return muted; }

    std::vector<Request> requestsOf(const std::wstring& op) const {
        std::vector<Request> found;
        for (const Request& request : requests) {
            if (request.op == op) {
                found.push_back(request);
            }
        }
        return found;
    }
};
