#include "common/EntityLayer.h"

#include "support/FakeDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Draws its label as an image name so the drawing order can be read off the drawer.
class Marker : public LayerEntity {
  public:
    explicit Marker(std::wstring label_) : label(std::move(label_)) {}
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override {
        drawer->drawImage(label, TwoFloats(-cameraX, 0.0f), TwoFloats(1, 1), ThreeFloats(1, 1, 1), 1.0f);
    }
    float getX() override { return 0.0f; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"Marker"; }
    std::wstring label;
};

std::vector<std::wstring> drawOrder(EntityLayer& layer, float cameraX = 0.0f,
                                    const LayerEntity* drawnLast = nullptr) {
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    layer.drawAll(drawer, cameraX, drawnLast);
    std::vector<std::wstring> names;
    for (const auto& call : fake->calls) {
        names.push_back(call.name);
        EXPECT_EQ(call.pos.x, -cameraX);
    }
    return names;
}

TEST(EntityLayer, DrawsInInsertionOrder) {
    EntityLayer layer;
    EXPECT_TRUE(drawOrder(layer).empty());
    layer.add(std::make_shared<Marker>(L"a"));
    layer.add(std::make_shared<Marker>(L"b"));
    layer.add(std::make_shared<Marker>(L"c"));
    EXPECT_EQ(drawOrder(layer, 300.0f), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

// One entity may be drawn after the others for a frame (the whale over the ship it comes
// down on); the layer's own order stays as it was, and a stranger changes nothing.
TEST(EntityLayer, DrawsTheOneNamedLastWithoutReorderingTheLayer) {
    EntityLayer layer;
    auto a = std::make_shared<Marker>(L"a");
    auto b = std::make_shared<Marker>(L"b");
    auto c = std::make_shared<Marker>(L"c");
    auto stranger = std::make_shared<Marker>(L"s");
    layer.add(a);
    layer.add(b);
    layer.add(c);
    EXPECT_EQ(drawOrder(layer, 0.0f, a.get()), (std::vector<std::wstring>{L"b", L"c", L"a"}));
    EXPECT_EQ(drawOrder(layer, 0.0f, stranger.get()), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(drawOrder(layer), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(layer.getEntities().front(), a);
}

TEST(EntityLayer, RemoveTakesOutTheFirstEntryOfThatObjectOnly) {
    EntityLayer layer;
    auto a = std::make_shared<Marker>(L"a");
    auto b = std::make_shared<Marker>(L"b");
    auto lookalike = std::make_shared<Marker>(L"b");
    layer.add(a);
    layer.add(b);
    layer.add(a);
    layer.add(b);

    layer.remove(lookalike); // same label, different object: nothing happens
    EXPECT_EQ(drawOrder(layer), (std::vector<std::wstring>{L"a", L"b", L"a", L"b"}));
    layer.remove(a);
    EXPECT_EQ(drawOrder(layer), (std::vector<std::wstring>{L"b", L"a", L"b"}));
    EXPECT_EQ(layer.getEntities()[1], a);
    layer.remove(b);
    layer.remove(b);
    EXPECT_EQ(drawOrder(layer), (std::vector<std::wstring>{L"a"}));
    layer.remove(b);
    EXPECT_EQ(layer.getEntities().size(), 1u);
}

} // namespace
