/*
 * Checks the picture classes against three outside sources: a hand-written table of pixel
 * rectangles, the PNG files under assets/images and the rows of assets/pictures.txt. atlasCases()
 * builds the rectangle table afresh for each test that walks the atlases, pairing a live atlas
 * object with its expected layout, and expectEmbedsCommittedFile() compares embedded bytes for
 * atlases and single images alike. Names tie the checks together: the name of a single image or an
 * atlas is also its file name, and the last tests check that the drawable names are distinct and
 * agree with the resource list.
 */
#include "pictures/Pictures.h"

#include "resources/ResourceList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One expected sub-image in whole pixels. The atlas itself stores fractions of its own size, so
// the two are only comparable after scaling.
struct PixelRect {
    const wchar_t* name;
    int x, y, width, height;
};

// One atlas with its expected contents. width and height are the full size of the atlas in pixels
// and turn the stored fractions back into pixels. The order of rects must match the atlas's own
// table, because the two are compared index by index.
struct AtlasCase {
    const wchar_t* name;
    std::shared_ptr<TextureAtlas> atlas;
    int width, height;
    std::vector<PixelRect> rects;
};

// The pixel rectangles the artists draw to, in table order.
std::vector<AtlasCase> atlasCases() {
    // Rectangles side by side are kept one pixel apart: Ship ends at 0 + 256, so Tree starts at
    // 257. In MainAtlas the next free x after JournalArrow is 1979 + 64 + 1 = 2044, which leaves
    // no room within 2048 for WeeJournalClosed, 51 wide. It goes below instead, at y 385, one past
    // the 384 of Tree, the tallest in the row.
    return {
        {L"MainAtlas",
         std::make_shared<pictureResources::MainAtlas>(),
         2048,
         512,
         {{L"Ship", 0, 0, 256, 224},
          {L"Tree", 257, 0, 246, 384},
          {L"Periscope", 504, 0, 151, 192},
          {L"AnimalGirager", 656, 0, 128, 135},
          {L"AnimalElemu", 785, 0, 128, 125},
          {L"AnimalSlithersheep", 914, 0, 128, 55},
          {L"AnimalLioningo", 1043, 0, 128, 109},
          {L"AnimalWheelybox", 1172, 0, 128, 104},
          {L"AnimalBeavuck", 1301, 0, 128, 47},
          {L"IlvaneCrosslegged", 1430, 0, 103, 180},
          {L"Rock", 1534, 0, 96, 63},
          {L"Bush", 1631, 0, 96, 77},
          {L"WeeJournalOpen", 1728, 0, 83, 64},
          {L"WeeJournalText", 1812, 0, 83, 64},
          {L"IlvaneStanding", 1896, 0, 82, 243},
          {L"JournalArrow", 1979, 0, 64, 77},
          {L"WeeJournalClosed", 0, 385, 51, 64}}},
        {L"SkyAtlas",
         std::make_shared<pictureResources::SkyAtlas>(),
         512,
         1024,
         {{L"Pacman2", 0, 0, 282, 256},
          {L"Pacman1", 0, 257, 282, 256},
          {L"Moon", 283, 0, 128, 129},
          {L"Cloud", 283, 257, 128, 121},
          {L"MoonEaten", 412, 0, 99, 129},
          {L"Heart", 412, 257, 45, 64},
          {L"Star3", 458, 257, 32, 38},
          {L"Star2", 0, 514, 32, 50},
          {L"HeartsBacking", 33, 514, 208, 104},
          {L"Star1", 491, 257, 16, 17}}},
        {L"BigAnimalAtlas",
         std::make_shared<pictureResources::BigAnimalAtlas>(),
         1024,
         512,
         {{L"BigAnimalSlithersheep", 0, 0, 256, 122},
          {L"BigAnimalGirager", 257, 0, 256, 262},
          {L"BigAnimalLioningo", 514, 0, 256, 208},
          {L"BigAnimalWheelybox", 0, 263, 256, 210},
          {L"BigAnimalBeavuck", 257, 263, 256, 94},
          {L"BigAnimalElemu", 771, 0, 246, 232},
          {L"BigAnimalSharkacean", 514, 263, 230, 184}}},
        {L"UnderseaAtlas",
         std::make_shared<pictureResources::UnderseaAtlas>(),
         2048,
         1024,
         {{L"TurtleBody", 0, 0, 980, 568},
          {L"TurtleHead", 981, 0, 256, 377},
          {L"Seaweed5", 1238, 0, 98, 256},
          {L"AnimalSharkacean", 1337, 0, 96, 77},
          {L"Seaweed3", 1434, 0, 89, 256},
          {L"Seaweed4", 1524, 0, 81, 256},
          {L"CrabBody", 1606, 0, 64, 44},
          {L"Seaweed1", 1671, 0, 62, 256},
          {L"Seaweed2", 1734, 0, 62, 256},
          {L"CrabLegs2", 1797, 0, 48, 32},
          {L"CrabLegs1", 1846, 0, 48, 32},
          {L"CrabLegs3", 1895, 0, 48, 32},
          {L"LightShaft", 981, 378, 64, 512},
          {L"Bubble", 1046, 378, 32, 32}}},
        {L"OctopusAtlas",
         std::make_shared<pictureResources::OctopusAtlas>(),
         1024,
         512,
         {{L"OctopusHead", 0, 0, 320, 384}, {L"OctopusArm", 321, 0, 220, 384}}},
        {L"PoseidonAtlas",
         std::make_shared<pictureResources::PoseidonAtlas>(),
         1024,
         1024,
         {{L"PoseidonChin", 0, 0, 512, 604}, {L"PoseidonMouth", 513, 0, 300, 346}}},
    };
}

std::string narrow(const std::wstring& text) {
    // Converts one character at a time, which holds for plain ASCII names such as the ones used
    // here.
    return std::string(text.begin(), text.end());
}

std::string committedImage(const std::wstring& name) {
    return testsupport::sourceDir() + "/assets/images/" + narrow(name) + ".png";
}

// The embedded bytes are exactly the committed file: a stale or truncated embedding
// would otherwise only show as a missing picture in the game.
void expectEmbedsCommittedFile(const unsigned char* data, uint32_t size, const std::wstring& name) {
    // A failed ASSERT_ leaves only this helper, so a caller's loop goes on to the next picture.
    // The order matters: the null and size checks come before the bytes are read, so the last
    // comparison never builds a string from a null pointer or with a length other than the file's.
    const std::string file = testsupport::readBytes(committedImage(name));
    ASSERT_FALSE(file.empty()) << committedImage(name) << " is missing or empty";
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(size, file.size()) << narrow(name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), file) << narrow(name);
}

TEST(Pictures, AtlasTablesHoldTheExactPixelRectangles) {
    for (const AtlasCase& c : atlasCases()) {
        SCOPED_TRACE(narrow(c.name));
        // The count is asserted first because the loop below runs to the expected size and would
        // index past the end of a shorter table.
        ASSERT_EQ(c.atlas->subImageCount, static_cast<int32_t>(c.rects.size()));
        ASSERT_NE(c.atlas->subImages, nullptr);
        for (size_t i = 0; i < c.rects.size(); ++i) {
            const AtlasSubImage& entry = c.atlas->subImages[i];
            const PixelRect& rect = c.rects[i];
            SCOPED_TRACE(narrow(rect.name));
            EXPECT_EQ(entry.name, rect.name);
            EXPECT_EQ(entry.atlasName, c.name);
            // Exact: every side is a power of two.
            EXPECT_EQ(entry.x * c.width, static_cast<float>(rect.x));
            EXPECT_EQ(entry.y * c.height, static_cast<float>(rect.y));
            // Tree in MainAtlas is stored as 246 / 2048, and multiplying by 2048 gives back 246
            // without rounding, since only the exponent of the float changes. An atlas side that
            // isn't a power of two would need a tolerance here.
            EXPECT_EQ(entry.width * c.width, static_cast<float>(rect.width));
            EXPECT_EQ(entry.height * c.height, static_cast<float>(rect.height));
        }
    }
}

TEST(Pictures, AtlasCountsAndSharedTables) {
    // In the order of atlasCases() and indexed by it, so a new atlas needs its count added here
    // too. The counts add up to 52.
    const std::vector<int32_t> counts = {17, 10, 7, 14, 2, 2};
    const std::vector<AtlasCase> cases = atlasCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].atlas->subImageCount, counts[i]) << narrow(cases[i].name);
    }
    // A second object of a class points at the same, single table.
    EXPECT_EQ(pictureResources::MainAtlas().subImages, pictureResources::MainAtlas().subImages);
    EXPECT_EQ(std::wstring(pictureResources::MainAtlas().subImages[1].name), L"Tree");
}

TEST(Pictures, SingleImagesAreNamedAfterTheirClass) {
    // Each name is used twice, as the expected getName() and as the file name under assets/images,
    // so renaming a class means renaming its PNG as well.
    std::vector<std::pair<std::wstring, std::shared_ptr<SingleImage>>> images = {
        {L"BikiniWhale", std::make_shared<pictureResources::BikiniWhale>()},
        {L"ClotheslineMissile", std::make_shared<pictureResources::ClotheslineMissile>()},
        {L"HowToPlay", std::make_shared<pictureResources::HowToPlay>()},
        {L"Island", std::make_shared<pictureResources::Island>()},
        {L"Journal", std::make_shared<pictureResources::Journal>()},
        {L"MoonEnd", std::make_shared<pictureResources::MoonEnd>()},
        {L"PoseidonHand", std::make_shared<pictureResources::PoseidonHand>()},
        {L"PoseidonHead", std::make_shared<pictureResources::PoseidonHead>()},
        {L"Title", std::make_shared<pictureResources::Title>()},
        {L"UnderseaSand", std::make_shared<pictureResources::UnderseaSand>()},
        {L"Waves", std::make_shared<pictureResources::Waves>()},
    };
    for (auto& [name, image] : images) {
        EXPECT_EQ(image->getName(), name);
        expectEmbedsCommittedFile(image->data, image->dataSize, name);
    }
}

TEST(Pictures, AtlasesEmbedTheirCommittedFiles) {
    for (const AtlasCase& c : atlasCases()) {
        expectEmbedsCommittedFile(c.atlas->data, c.atlas->dataSize, c.name);
    }
}

TEST(Pictures, AllSixtyThreeNamesAreDistinct) {
    std::vector<std::wstring> names = {
        L"BikiniWhale",  L"ClotheslineMissile", L"HowToPlay", L"Island",       L"Journal", L"MoonEnd",
        L"PoseidonHand", L"PoseidonHead",       L"Title",     L"UnderseaSand", L"Waves"};
    for (const AtlasCase& c : atlasCases()) {
        for (int i = 0; i < c.atlas->subImageCount; ++i) {
            names.push_back(c.atlas->subImages[i].name);
        }
    }
    // 11 single images and 52 sub-images; the names of the atlases themselves aren't in the list.
    ASSERT_EQ(names.size(), 63u);
    // Sorting brings equal names together, so adjacent_find() returns end() only when no name
    // occurs twice.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// The names the game draws by (picture::<Name>) are exactly the table's images and
// sub-images, in its order, and the resource list gives the drawer a picture by each of them.
TEST(Pictures, EveryNameTheGameDrawsByIsAPictureOfTheTable) {
    const std::string path = testsupport::sourceDir() + "/assets/pictures.txt";
    std::istringstream table(testsupport::readBytes(path));
    std::vector<std::wstring> drawable;
    for (std::string row; std::getline(table, row);) {
        std::istringstream fields(row);
        std::string kind, name;
        // A blank row or one with fewer than two words fails the extraction and is skipped, as is
        // a row of another kind. Whatever follows the name is left unread.
        if (fields >> kind >> name && (kind == "image" || kind == "sub"))
            drawable.emplace_back(name.begin(), name.end());
    }
    // Without this an unreadable table would show up only as a long mismatch of lists, with no
    // path to look at.
    ASSERT_FALSE(drawable.empty()) << path;
    EXPECT_EQ(std::vector<std::wstring>(std::begin(allPictureNames), std::end(allPictureNames)), drawable);

    ResourceList resources;
    addGamePictures(resources);
    // Gathers single images and sub-images alike; being a set, it folds repeated names into one.
    std::set<std::wstring> known;
    for (int i = 0; i < resources.getNumSingleImages(); ++i)
        known.insert(resources.getSingleImage(i)->getName());
    for (int i = 0; i < resources.getNumTextureAtlases(); ++i) {
        const std::shared_ptr<TextureAtlas> atlas = resources.getTextureAtlas(i);
        for (int k = 0; k < atlas->subImageCount; ++k)
            known.insert(atlas->subImages[k].name);
    }
    for (PictureName name : allPictureNames)
        EXPECT_EQ(known.count(name), 1u) << name << " is not in the resource list";
    // Each drawable name was found above, so equal sizes mean the resource list holds no extra
    // picture: one more name there would make known the larger of the two.
    EXPECT_EQ(known.size(), std::size(allPictureNames));
}

} // namespace
