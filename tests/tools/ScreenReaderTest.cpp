// What the bots read off the screen: shown texts only, values next to or under their captions, the
// heading above a shop's button, map cards, and whether a tap would reach a button.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "tools/bot/ScreenReader.h"

namespace dw::test {
namespace {

// Builds small canvases of labels and buttons and checks what ScreenReader reports about them. The
// fixture shares one canvas and one reader; a test lays out its screen first, then calls Read,
// which runs a frame and looks before it searches. The further queries in a test follow that look,
// and a test that changes the screen afterwards calls Read again. The number cases need no screen
// and run without the fixture.
class ScreenReaderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = MakeCanvas();
    }
    // The string serves as both object name and shown text. Positions count from the {0, 0} anchor
    // with y growing upwards, so a smaller y in the tests means lower on the screen.
    Text* Label(const std::string& s, Vec2 pos, Vec2 size, float fontSize = 30,
                GameObject* parent = nullptr) {
        Text* t = MakeRect(s, parent ? parent : root, {0, 0}, pos, size)->AddComponent<Text>();
        t->SetText(s);
        t->fontSize = fontSize;
        return t;
    }
    Button* MakeButton(const std::string& label, Vec2 pos, Vec2 size) {
        GameObject* o = MakeRect(label + "Button", root, {0, 0}, pos, size);
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        // Label anchors its child at the parent's {0, 0}, so Place moves the anchors to the
        // middle. The caption then shares the button's centre, which the tap test uses as the
        // point to tap.
        Label(label, {0, 0}, size, 30, o)
            ->gameObject()
            .GetComponent<RectTransform>()
            ->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        return b;
    }
    // The frame comes before the look so that objects made or changed just now are laid out first.
    // Null means that no shown text matches in full.
    const ScreenReader::Item* Read(std::string_view s) {
        tw.Frame();
        reader.Look();
        return reader.Find(s);
    }

    GameObject* root = nullptr;
    ScreenReader reader{tw.world()};
};

// -1 means no usable number. It also covers numbers above the limit: 2000000000 is still read,
// 2000000001 is not, which keeps results inside a 32-bit int.
TEST(ScreenReaderNumbers, TheWholeNumberATextShows) {
    const struct {
        const char* text;
        int number;
    } cases[] = {{"1200", 1200},
                 {"Buy 300 Coins", 300},
                 {"1500 COINS", 1500},
                 {"0", 0},
                 {"Selected", -1},
                 {"", -1},
                 {"2000000000", 2000000000},
                 {"2000000001", -1},
                 {"99999999999", -1}};
    for (const auto& c : cases) EXPECT_EQ(ScreenReader::NumberIn(c.text), c.number) << c.text;
}

// Three separate ways to be unseen: an inactive object, a colour with zero alpha, and a place
// wholly beyond the left edge, at x = -400 with a width of 100.
TEST_F(ScreenReaderTest, ReadsOnlyWhatIsShown) {
    Label("COINS", {900, 680}, {80, 40});
    Label("SECRET", {200, 200}, {100, 40})->gameObject().SetActive(false);
    Label("CLEAR", {300, 200}, {100, 40})->color.a = 0.0f;
    Label("AWAY", {-400, 200}, {100, 40});
    EXPECT_NE(Read("COINS"), nullptr);
    for (const char* hidden : {"SECRET", "CLEAR", "AWAY"}) EXPECT_EQ(reader.Find(hidden), nullptr) << hidden;
    EXPECT_EQ(reader.Find("COIN"), nullptr) << "a whole text, not a part";
    EXPECT_NE(reader.FindPrefix("COI"), nullptr);
}

TEST_F(ScreenReaderTest, ValuesNextToAndUnderTheirCaptions) {
    // A row of statistics, a second row under it, and a results panel with its value below.
    Label("Total kills", {400, 500}, {300, 50});
    Label("85", {700, 500}, {120, 50});
    // Shares the row with 85 but lies 700 from the caption instead of 300, so picking just any
    // text to the right would not do.
    Label("Far right", {1100, 500}, {120, 50});
    Label("Total waves", {400, 430}, {300, 50});
    Label("4", {700, 430}, {120, 50});
    Label("KILLS", {200, 300}, {200, 30});
    Label("12", {200, 240}, {200, 60});
    Label("Under", {200, 100}, {200, 60});
    const ScreenReader::Item* kills = Read("Total kills");
    ASSERT_NE(kills, nullptr);
    ASSERT_NE(reader.RightOf(*kills), nullptr);
    EXPECT_EQ(reader.RightOf(*kills)->text->text, "85") << "the nearest on its own row";
    EXPECT_EQ(reader.RightOf(*reader.Find("Total waves"))->text->text, "4");
    EXPECT_EQ(reader.RightOf(*reader.Find("Far right")), nullptr) << "nothing further right";
    // 12 lies 60 under KILLS and Under lies 200 under it, both in the same column, so distance has
    // to decide.
    EXPECT_EQ(reader.Below(*reader.Find("KILLS"))->text->text, "12") << "the nearest below";
    EXPECT_EQ(reader.Below(*reader.Find("Under")), nullptr);
}

// Both decoys have larger type than Heavy Pistol's 44: the title has 60 and the arrow 48. Only the
// reach rules out the title, and only its place to the side rules out the arrow.
TEST_F(ScreenReaderTest, TheHeadingAboveAShopButtonIsTheLargestTextWithinReach) {
    Label("WEAPON SHOP", {640, 680}, {600, 60}, 60);  // the title, far above
    Label("Heavy Pistol", {640, 200}, {600, 50}, 44);
    Label("Slow but hits hard.", {640, 160}, {600, 30}, 28);
    Label("Buy 400 Coins", {640, 100}, {300, 60}, 34);
    Label("<", {200, 180}, {80, 80}, 48);  // beside, not above
    const ScreenReader::Item* buy = Read("Buy 400 Coins");
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(reader.HeadingAbove(*buy, 120), nullptr);
    // With boxes centred on their positions, the button's top is at 130. The description starts 15
    // above it, the name 45 and the title 520, so a reach of 120 takes in the first two and a
    // reach of 20 only the description.
    EXPECT_EQ(reader.HeadingAbove(*buy, 120)->text->text, "Heavy Pistol");
    EXPECT_EQ(reader.HeadingAbove(*buy, 20)->text->text, "Slow but hits hard.")
        << "only the near one in reach";
}

// The right card is made first, so the expected order must come from position, not creation. The
// extra labels are children of the canvas, not of the buttons, so a card has to gather its texts
// by where they lie.
TEST_F(ScreenReaderTest, CardsAreBigButtonsWithTheirTextsLeftToRight) {
    Button* right = MakeButton("Harbour", {900, 360}, {270, 340});
    Label("LOCKED", {900, 400}, {200, 40});
    Button* left = MakeButton("City Block", {300, 360}, {270, 340});
    Label("WAVES", {300, 300}, {200, 40});
    Button* off = MakeButton("Rail Yard", {600, 360}, {270, 340});
    Label("NOT IN THIS BUILD", {600, 300}, {200, 40});
    // Rail Yard has the size and the two texts of a card, so being not interactable is all that
    // keeps it out of the list.
    off->interactable = false;
    MakeButton("PLAY", {640, 60}, {300, 80});  // a plain button holds one text: not a card
    Read("PLAY");
    const auto& cards = reader.Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].rect.Center().x, left->Layout().screen.Center().x);
    EXPECT_EQ(cards[1].rect.Center().x, right->Layout().screen.Center().x);
    ASSERT_EQ(cards[0].texts.size(), 2u);
    EXPECT_EQ(cards[0].texts.front()->text->text, "City Block") << "top to bottom";
    // The name label is as tall as its button, so its top edge (530) is above that of LOCKED (420)
    // although its centre is lower. The expected order agrees with top edges, not centres.
    EXPECT_EQ(cards[1].texts.back()->text->text, "LOCKED");
}

TEST_F(ScreenReaderTest, ATapReachesOnlyAnInteractableButtonNothingCovers) {
    Button* play = MakeButton("PLAY", {300, 360}, {300, 80});
    Button* greyed = MakeButton("STATS", {900, 360}, {300, 80});
    greyed->interactable = false;
    Read("PLAY");
    // Kept as a plain point, so it can be used again after the second Read without holding on to
    // an item from the first.
    const Vec2 p = reader.Find("PLAY")->rect.Center();
    EXPECT_TRUE(reader.Tappable(p));
    EXPECT_FALSE(reader.Tappable(reader.Find("STATS")->rect.Center()));
    EXPECT_FALSE(reader.Tappable({640, 600})) << "empty screen";
    // A modal's dimmed cover over everything takes the tap.
    GameObject* cover = MakeRect("Cover", root, {0.5f, 0.5f}, {0, 0}, {6000, 6000});
    cover->AddComponent<Image>();
    // The cover's button cannot be pressed itself, yet the tap must end there and not fall through
    // to PLAY.
    cover->AddComponent<Button>()->interactable = false;
    Read("PLAY");
    EXPECT_FALSE(reader.Tappable(p));
    (void)play;
}

}  // namespace
}  // namespace dw::test
