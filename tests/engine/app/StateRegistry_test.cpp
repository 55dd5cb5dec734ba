// The states by name: the start state, unknown names, and a change asked for from inside the
// current state's own call, which must leave that state whole until the call returns.
#include "app/StateRegistry.h"

#include "support/FakeApplication.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> events;

// An application whose changes go to the registry at once, as the real one's do.
class RegistryApplication : public FakeApplication {
  public:
    void changeState(const std::wstring& name) override { registry.change(name, sounder); }
    StateRegistry registry{this};
    std::shared_ptr<Sounder> sounder;
};

// Where a state asks for its successor: from update, draw or a key, or nowhere.
enum class AskFrom { Nowhere, Update, Draw, Key };

class Probe : public GameState {
  public:
    Probe(Application* app, std::string name) : GameState(app), label(std::move(name)) {
        events.push_back("create " + label);
    }
    ~Probe() override { events.push_back("destroy " + label); }
    void update() override { call("update", AskFrom::Update); }
    void draw(std::shared_ptr<Drawer>&, float) override { call("draw", AskFrom::Draw); }
    void keyDown(const std::wstring&, const std::wstring&, int) override { call("key", AskFrom::Key); }
    std::wstring getName() override { return std::wstring(label.begin(), label.end()); }

    static AskFrom askFrom;
    static std::wstring next;

  private:
    void call(const std::string& what, AskFrom from) {
        events.push_back(what + " " + label);
        if (askFrom == from) {
            changeState(next);
            // The rest of the call runs on a whole state (AddressSanitizer sees it if not).
            events.push_back("left " + label);
        }
    }
    std::string label;
};
AskFrom Probe::askFrom = AskFrom::Nowhere;
std::wstring Probe::next;

struct Red : Probe {
    Red(Application* app, std::shared_ptr<Sounder>&) : Probe(app, "Red") {}
};
struct Blue : Probe {
    Blue(Application* app, std::shared_ptr<Sounder>&) : Probe(app, "Blue") {}
};
GameStateCreator<Red> redCreator;
GameStateCreator<Blue> blueCreator;

class StateRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        events.clear();
        Probe::askFrom = AskFrom::Nowhere;
        Probe::next = L"Blue";
    }
    RegistryApplication app;
    StateRegistry& states = app.registry;
};

} // namespace

TEST_F(StateRegistryTest, TheStartStateIsTheLastOneMarkedAndTheFirstCreatorOfANameWins) {
    EXPECT_EQ(states.resolve(StateRegistry::startState), L""); // none registered yet
    EXPECT_FALSE(states.change(StateRegistry::startState, app.sounder));
    EXPECT_EQ(states.getCurrent(), nullptr);
    states.add(L"Red", &redCreator, true);
    states.add(L"Blue", &blueCreator, true);
    states.add(L"Red", &blueCreator, false); // ignored: Red is taken
    EXPECT_EQ(states.resolve(StateRegistry::startState), L"Blue");
    EXPECT_EQ(states.resolve(L"Red"), L"Red");
    ASSERT_TRUE(states.change(StateRegistry::startState, app.sounder));
    EXPECT_EQ(states.getCurrent()->getName(), L"Blue");
    ASSERT_TRUE(states.change(L"Red", app.sounder));
    EXPECT_EQ(states.getCurrent()->getName(), L"Red");
    // The old state goes before the new one is made.
    EXPECT_EQ(events, (std::vector<std::string>{"create Blue", "destroy Blue", "create Red"}));
    EXPECT_EQ(states.getNumber(), 2u);
}

TEST_F(StateRegistryTest, AnUnknownNameChangesNothing) {
    states.add(L"Red", &redCreator, false);
    ASSERT_TRUE(states.change(L"Red", app.sounder));
    states.update();
    const std::shared_ptr<GameState> red = states.getCurrent();
    for (const wchar_t* name : {L"red", L"Green", L"", StateRegistry::startState}) {
        EXPECT_FALSE(states.knows(states.resolve(name))) << name;
        EXPECT_FALSE(states.change(name, app.sounder)) << name;
        EXPECT_EQ(states.getCurrent(), red) << name;
    }
    // Neither counted as a change nor as a step.
    EXPECT_EQ(states.getNumber(), 1u);
    EXPECT_EQ(states.getStep(), 1u);
}

TEST_F(StateRegistryTest, AChangeFromInsideACallLeavesTheStateWholeUntilItReturns) {
    struct Case {
        AskFrom from;
        const char* call;
    };
    for (const Case c :
         {Case{AskFrom::Update, "update"}, Case{AskFrom::Draw, "draw"}, Case{AskFrom::Key, "key"}}) {
        SetUp();
        states.add(L"Red", &redCreator, false);
        states.add(L"Blue", &blueCreator, false);
        ASSERT_TRUE(states.change(L"Red", app.sounder));
        Probe::askFrom = c.from;
        std::shared_ptr<Drawer> drawer;
        if (c.from == AskFrom::Update)
            states.update();
        else if (c.from == AskFrom::Draw)
            states.draw(drawer, 0.5f);
        else
            states.withCurrent([](GameState& state) { state.keyDown(L"Go", L"F7", 0); });
        const std::string call = c.call;
        EXPECT_EQ(events, (std::vector<std::string>{"create Red", call + " Red", "create Blue", "left Red",
                                                    "destroy Red"}))
            << call;
        // What comes after the call reaches the new state.
        Probe::askFrom = AskFrom::Nowhere;
        states.withCurrent([](GameState& state) { state.keyDown(L"Go", L"F7", 0); });
        EXPECT_EQ(events.back(), "key Blue") << call;
        states.clear();
        EXPECT_EQ(events.back(), "destroy Blue") << call;
    }
}

TEST_F(StateRegistryTest, ChangesAndStepsAreTheMomentsARecordingUses) {
    states.add(L"Red", &redCreator, false);
    states.add(L"Blue", &blueCreator, false);
    // The first screen is state 0, made without a change.
    std::shared_ptr<Sounder> none;
    states.begin(redCreator.create(&app, none));
    EXPECT_EQ(states.getNumber(), 0u);
    states.update();
    states.update();
    EXPECT_EQ(states.getStep(), 2u);
    // A state made during an update has had no step of its own yet.
    Probe::askFrom = AskFrom::Update;
    states.update();
    EXPECT_EQ(states.getNumber(), 1u);
    EXPECT_EQ(states.getStep(), 0u);
    Probe::askFrom = AskFrom::Nowhere;
    states.update();
    EXPECT_EQ(states.getStep(), 1u);
    // Drawing and input are not steps.
    std::shared_ptr<Drawer> drawer;
    states.draw(drawer, 0.0f);
    states.withCurrent([](GameState& state) { state.keyDown(L"", L"A", 0); });
    EXPECT_EQ(states.getStep(), 1u);
    // Nothing current: nothing to call, nothing counted.
    states.clear();
    states.update();
    states.withCurrent([](GameState&) { ADD_FAILURE() << "no state to call"; });
    EXPECT_EQ(states.getStep(), 1u);
}
