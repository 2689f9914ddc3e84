#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/render/art/art_library.h"
#include "platform/resources/content.h"
#include "support/engine_test.h"

namespace roam {
namespace {

/// A table in the installed layout, with only our test folder as content.
class EmojiTable : public EngineTest {
public:
    static constexpr const char* kSquares = R"({
	"prefix": "test",
	"icons": {
		"red-square": {
			"body": "<path fill=\"#f00\" d=\"M2 2h28v28H2z\"/>"
		},
		"blue-square": {
			"body": "<path fill=\"#00f\" d=\"M4 4h24v24H4z\"/>"
		}
	}
})";

    void UseTable(const std::string& text) {
        if (!text.empty()) contentFolder.Write(kTable, text);
        Content::SetRoots({contentFolder.Path()});
        ArtLibrary::Reset();
    }
    std::string TablePath() const { return contentFolder.Path() + "/" + kTable; }

    static constexpr const char* kTable = "emoji/icons.json";
};

TEST_F(EmojiTable, TwoPicturesReadTheTableOnce) {
    UseTable(kSquares);
    const auto red = ArtLibrary::Current().Make("emoji:red-square");
    ASSERT_NE(red, nullptr);
    // Gone from the folder, the table is not opened again for the second picture.
    std::filesystem::remove(TablePath());
    const auto blue = ArtLibrary::Current().Make("emoji:blue-square");
    ASSERT_NE(blue, nullptr);
    // A unit high: the drawings fill 28 of their 32 pixels.
    EXPECT_NEAR(red->Bounds().Width(), 1, 0.01f);
    EXPECT_NEAR(blue->Bounds().Width(), 24.0f / 28, 0.01f);
    EXPECT_EQ(ArtLibrary::Current().Make("emoji:green-square"), nullptr);
}

TEST_F(EmojiTable, AnEmojiThatContentNamesIsMadeAheadJustAsItIsMadeOnTheSpot) {
    // A turned square is measured loosely and then trimmed to what it paints.
    contentFolder.Write("scenes/room.yaml", "- {name: a, SpriteRenderer: {sprite: 'emoji:turned-square'}}\n");
    UseTable(R"({"icons": {
		"turned-square": {
			"body": "<path fill=\"#f00\" transform=\"rotate(30 16 16)\" d=\"M6 6h20v20H6z\"/>"
		}}})");
    const Rect onTheSpot = ArtLibrary::Current().Make("emoji:turned-square")->Bounds();

    ArtLibrary::Reset();
    ArtLibrary::MeasureAhead();
    // Time for the measuring threads; a slow machine takes the other way, which must agree all the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto ahead = ArtLibrary::Current().Make("emoji:turned-square");
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->Bounds(), onTheSpot);
    EXPECT_EQ(ArtLibrary::Current().Make("emoji:turned-square"), ahead);
    EXPECT_EQ(ArtLibrary::Current().Make("emoji:red-square"), nullptr);
}

TEST_F(EmojiTable, AMissingOrDamagedTableIsLoggedAsBefore) {
    const struct {
        const char* name;
        std::string table;
        const char* sprite;
        const char* logged;
    } cases[] = {
        {"missing", "", "emoji:red-square", "test:1: unknown sprite \"emoji:red-square\" (a, sprite)\n"},
        {"cut short", std::string(kSquares).substr(0, 110), "emoji:red-square", ""},
        {"bad body", R"({"icons": {
		"red-square": {
			"body": "<path fill=\"#f00\" d=\"M2 2h28v28H2z\"/>\x"
		}}})",
         "emoji:red-square", ""},
    };
    for (const auto& tried : cases) {
        UseTable(tried.table);
        Spawn(std::string("{name: a, SpriteRenderer: {sprite: '") + tried.sprite + "'}}");
        EXPECT_EQ(TakeErrors(), tried.logged) << tried.name;
        std::filesystem::remove(TablePath());
    }
}

}  // namespace
}  // namespace roam
