// Texts: drawn size follows the canvas scale, glyphs sit where the alignment puts them, lines wrap,
// and the glyph quads are rebuilt only when something that moves them changes.
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace dw {
namespace {

class TextTest : public test::UiFixture {
protected:
    Text* MakeText(const std::string& s, Vec2 size, TextAlign align = TextAlign::MiddleCenter) {
        if (!root) root = MakeCanvas();
        GameObject* o = MakeRect("Text", root, {0.5f, 0.5f}, {0, 0}, size);
        Text* t = o->AddComponent<Text>();
        t->SetText(s);
        t->alignment = align;
        return t;
    }
    // Pixel bounds of the text's quads in this frame's batch.
    UiRect DrawnBounds() const {
        UiRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const UiQuad& q : ui->Batch().Quads()) {
            r.min = glm::min(r.min, q.min);
            r.max = glm::max(r.max, q.max);
        }
        return r;
    }
    GameObject* root = nullptr;
};

TEST_F(TextTest, SizeFollowsTheCanvasScale) {
    ASSERT_TRUE(ui->Font().IsLoaded()) << FontAtlas::DefaultFontPath();
    Text* t = MakeText("WAVE 1", {400, 100});
    t->fontSize = 40;
    tw.Frame();
    // Span from the first glyph's centre to the last one's: pure advances, free of glyph padding.
    auto span = [&] {
        const auto& q = ui->Batch().Quads();
        return UiRect{q.back().min, q.back().max}.Center().x -
               UiRect{q.front().min, q.front().max}.Center().x;
    };
    const float span720 = span();
    EXPECT_GT(span720, 80.0f);
    EXPECT_NEAR(t->DrawnPixelSize(), 40.0f, 1e-3f);

    Application::SetScreen(2560, 1440, false);
    tw.Frame();
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f, 1e-5f);
    EXPECT_NEAR(t->DrawnPixelSize(), 80.0f, 1e-3f);
    EXPECT_NEAR(span() / span720, 2.0f, 0.05f);

    // A smaller window halves it; a scaled element scales its text as well.
    Application::SetScreen(640, 360, false);
    t->GetComponent<RectTransform>()->SetScale({1.5f, 1.5f});
    tw.Frame();
    EXPECT_NEAR(t->DrawnPixelSize(), 40.0f * 0.5f * 1.5f, 1e-3f);
}

TEST_F(TextTest, AlignmentPlacesTheGlyphsInTheRect) {
    ASSERT_TRUE(ui->Font().IsLoaded());
    Text* t = MakeText("00:00", {600, 200});
    t->outline = false;
    // Rect in pixels: x 340..940, y 260..460.
    const struct {
        TextAlign a;
        int col, row;
    } cases[] = {
        {TextAlign::UpperLeft, 0, 0},  {TextAlign::MiddleCenter, 1, 1}, {TextAlign::LowerRight, 2, 2},
        {TextAlign::UpperRight, 2, 0}, {TextAlign::LowerLeft, 0, 2},
    };
    for (const auto& c : cases) {
        t->alignment = c.a;
        tw.Frame();
        const UiRect b = DrawnBounds();
        const float x[] = {b.min.x, b.Center().x, b.max.x}, wantX[] = {340, 640, 940}, tolX[] = {6, 4, 6};
        const float y[] = {b.min.y, b.Center().y, b.max.y}, wantY[] = {260, 360, 460}, tolY[] = {12, 8, 12};
        EXPECT_NEAR(x[c.col], wantX[c.col], tolX[c.col]) << static_cast<int>(c.a);
        EXPECT_NEAR(y[c.row], wantY[c.row], tolY[c.row]) << static_cast<int>(c.a);
        EXPECT_GE(b.min.x, 339.0f);
        EXPECT_LE(b.max.x, 941.0f);
    }
}

TEST_F(TextTest, WrapsAtSpacesAndHonoursNewlines) {
    ASSERT_TRUE(ui->Font().IsLoaded());
    Text* t = MakeText("A rocket launcher with a very long description", {220, 300});
    tw.Frame();
    EXPECT_GT(t->LineCount(), 2);
    const UiRect b = DrawnBounds();
    EXPECT_LE(b.Width(), 220.0f + 8.0f);  // outline may poke out a little

    t->wrap = false;
    tw.Frame();
    EXPECT_EQ(t->LineCount(), 1);
    t->SetText("KILLS\n12");
    tw.Frame();
    EXPECT_EQ(t->LineCount(), 2);
    // Only visible glyphs make quads: 5 + 2.
    EXPECT_EQ(t->Glyphs().size(), 7u);
}

TEST_F(TextTest, GlyphsAreCachedUntilTheTextChanges) {
    ASSERT_TRUE(ui->Font().IsLoaded());
    Text* t = MakeText("12", {200, 60});
    tw.Frame();
    const Text::GlyphQuad* first = t->Glyphs().data();
    const size_t n = t->Glyphs().size();
    // Moving the rect moves the quads on screen without a rebuild.
    t->GetComponent<RectTransform>()->anchoredPosition = {100, 50};
    tw.Frame();
    EXPECT_EQ(t->Glyphs().data(), first);
    EXPECT_EQ(t->Glyphs().size(), n);
    t->SetText("13");
    tw.Frame();
    EXPECT_EQ(t->Glyphs().size(), 2u);
    EXPECT_EQ(t->Glyphs().data(), first) << "the rebuild reuses the storage";
}

TEST_F(TextTest, BadTextIsDrawnSafely) {
    ASSERT_TRUE(ui->Font().IsLoaded());
    Text* t = MakeText(std::string("ok\xff\xc3", 4) + "\xe2\x82\xac", {300, 60});  // stray bytes, a euro sign
    tw.Frame();
    EXPECT_EQ(t->Glyphs().size(), 5u) << "o, k, two '?' for bad bytes, '?' for the unsupported sign";
    t->fontSize = -5;
    tw.Frame();
    EXPECT_EQ(ui->Batch().Quads().size(), 0u);
    t->fontSize = std::nanf("");
    tw.Frame();
    EXPECT_EQ(ui->Batch().Quads().size(), 0u);
}

TEST(FontAtlasTest, MissingFontDrawsNothing) {
    FontAtlas font;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf"));
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_FALSE(font.Glyph('A', 3, true).drawn);
    FontAtlas real;
    ASSERT_TRUE(real.Load(FontAtlas::DefaultFontPath()));
    const GlyphInfo& plain = real.Glyph('W', 5, false);
    const GlyphInfo& outlined = real.Glyph('W', 5, true);
    EXPECT_TRUE(plain.drawn);
    EXPECT_GT(outlined.boxMax.x - outlined.boxMin.x, plain.boxMax.x - plain.boxMin.x)
        << "the outline widens the glyph";
    EXPECT_EQ(plain.advance, outlined.advance);
}

}  // namespace
}  // namespace dw
