// Image fills (horizontal, vertical, radial) cover the asked share of the rect, and a slider's value
// drives its fill and handle within its range.
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"

namespace dw {
namespace {

// Checks image fills and sliders by the geometry they produce. Fill tests step a frame and measure
// the quads left in the UI batch, while slider tests set a value or send a touch and read back the
// rects, the value or the fill amount. Properties set on an image or slider carry over to the
// later steps of the same test, so the order of those steps matters.
class ImageSliderTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = MakeCanvas();
    }
    // Adds up the rectangles of the whole batch, so it gives one image's area only while nothing
    // else is drawn. Overlapping quads would be counted twice, which lets the fill test catch
    // pieces that overlap as well as gaps.
    float BatchArea() const {
        float a = 0;
        for (const UiQuad& q : ui->Batch().Quads()) a += UiRect{q.min, q.max}.Area();
        return a;
    }
    GameObject* root = nullptr;
};

TEST_F(ImageSliderTest, FillCoversItsShare) {
    Image* img = MakeRect("Img", root, {0.5f, 0.5f}, {0, 0}, {300, 200})->AddComponent<Image>();
    const float full = 300.0f * 200.0f;
    const struct {
        ImageFill method;
        int origin;
        bool clockwise;
        float amount;
        // Allowed error as a share of the full area. Radial fills at quarter turns end along the
        // rect's axes and can be exact. Amounts such as 0.1 and 0.6 end on a slanted edge that
        // upright rectangles only approximate, so they get 0.02.
        float tolerance;
    } cases[] = {
        {ImageFill::Horizontal, 0, true, 0.5f, 1e-3f}, {ImageFill::Horizontal, 1, true, 0.25f, 1e-3f},
        {ImageFill::Vertical, 0, true, 0.5f, 1e-3f},   {ImageFill::Vertical, 1, true, 0.8f, 1e-3f},
        {ImageFill::Radial360, 0, true, 0.5f, 1e-3f},  {ImageFill::Radial360, 0, false, 0.5f, 1e-3f},
        {ImageFill::Radial360, 0, true, 0.25f, 1e-3f}, {ImageFill::Radial360, 0, true, 0.75f, 1e-3f},
        {ImageFill::Radial360, 0, true, 0.1f, 0.02f},  {ImageFill::Radial360, 0, true, 0.6f, 0.02f},
        {ImageFill::Radial360, 0, true, 0.0f, 0.0f},   {ImageFill::Radial360, 0, true, 1.0f, 0.0f},
        {ImageFill::None, 0, true, 0.3f, 0.0f},
    };
    for (const auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        tw.Frame();
        // With no fill method the amount is ignored: the row with 0.3 must still cover the whole
        // rect.
        const float expected = c.method == ImageFill::None ? 1.0f : c.amount;
        EXPECT_NEAR(BatchArea() / full, expected, c.tolerance)
            << "method " << static_cast<int>(c.method) << " amount " << c.amount;
    }
    // Which half: a horizontal fill from the left covers the left half; a clockwise radial half
    // covers the right half.
    img->fillMethod = ImageFill::Horizontal;
    img->fillOrigin = 0;
    img->fillAmount = 0.5f;
    tw.Frame();
    ASSERT_EQ(ui->Batch().Quads().size(), 1u);
    // The image spans x 490 to 790. Half of its 300 pixels is 150, so a fill from the left ends at
    // 640.
    EXPECT_NEAR(ui->Batch().Quads()[0].max.x, 640.0f, 1e-3f);
    img->fillMethod = ImageFill::Radial360;
    // The origin, the amount of 0.5 and the clockwise flag are still those set before; only the
    // method has changed.
    tw.Frame();
    for (const UiQuad& q : ui->Batch().Quads()) EXPECT_GE(q.min.x, 640.0f - 1e-3f);
    // Out-of-range and junk amounts clamp.
    img->fillAmount = 7.0f;
    tw.Frame();
    // An amount of 7 must act as 1, not draw past the rect.
    EXPECT_NEAR(BatchArea(), full, 1.0f);
    // NaN compares false with everything, so a clamp built from plain comparisons can let it
    // through. Here it has to end up as an empty fill.
    img->fillAmount = std::nanf("");
    tw.Frame();
    EXPECT_EQ(BatchArea(), 0.0f);
}

TEST_F(ImageSliderTest, SpriteRegionMapsAcrossAPartialFill) {
    auto tex = std::make_shared<Texture>("t", 4, 4);
    Image* img = MakeRect("Img", root, {0.5f, 0.5f}, {0, 0}, {200, 100})->AddComponent<Image>();
    img->sprite = Sprite(tex, {0.5f, 0.0f}, {1.0f, 0.5f});  // the top-right quarter
    img->fillMethod = ImageFill::Horizontal;
    img->fillAmount = 0.5f;
    tw.Frame();
    ASSERT_EQ(ui->Batch().Quads().size(), 1u);
    const UiQuad& q = ui->Batch().Quads()[0];
    EXPECT_EQ(q.texture, tex.get());
    EXPECT_NEAR(q.uvMin.x, 0.5f, 1e-5f);
    // The texture is cut along with the shape, not squeezed into it. The sprite runs from u 0.5 to
    // 1.0, so half of it ends at 0.5 + 0.5 * 0.5 = 0.75, while v keeps its full range.
    EXPECT_NEAR(q.uvMax.x, 0.75f, 1e-5f);
    EXPECT_NEAR(q.uvMin.y, 0.0f, 1e-5f);
    EXPECT_NEAR(q.uvMax.y, 0.5f, 1e-5f);
}

TEST_F(ImageSliderTest, SliderValueMapsToTheFill) {
    GameObject* s = MakeRect("HealthSlider", root, {0.5f, 0.5f}, {0, 0}, {400, 40});
    Slider* slider = s->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    GameObject* fill = tw.Make("Fill", s);
    fill->AddComponent<RectTransform>()->Stretch();
    fill->AddComponent<Image>();
    // Anchored to the slider's left edge with no offset, so its centre starts at the zero end of
    // the range.
    GameObject* handle = MakeRect("Handle", s, {0, 0.5f}, {0, 0}, {20, 50});
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();

    // Value -> fill width in pixels (slider spans x 440..840).
    const struct {
        // Width is the share of the range times 400 pixels: 25 of 100 gives 100. The last two rows
        // lie outside the range and stop at its ends, 150 at 400 pixels and -20 at 0.
        float value, width;
    } cases[] = {{0, 0}, {25, 100}, {50, 200}, {100, 400}, {150, 400}, {-20, 0}};
    for (const auto& c : cases) {
        slider->SetValue(c.value);
        tw.Frame();
        const UiRect fr = fill->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(fr.Width(), c.width, 1e-3f) << c.value;
        EXPECT_NEAR(fr.min.x, 440.0f, 1e-3f);
        EXPECT_NEAR(handle->GetComponent<RectTransform>()->ScreenRect().Center().x, 440.0f + c.width, 1e-3f);
    }
    // The last row asked for -20, so the stored value itself is clamped, not just the drawing.
    EXPECT_EQ(slider->GetValue(), 0.0f);
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->GetValue(), 0.0f) << "junk leaves the value alone";

    // Right to left fills from the right; an empty range shows nothing.
    slider->direction = SliderDirection::RightToLeft;
    slider->SetValue(25);
    tw.Frame();
    // 25 of 100 is again 100 pixels, now measured back from the right end: 840 - 100 = 740.
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->ScreenRect().min.x, 740.0f, 1e-3f);
    slider->maxValue = 0;
    // Minimum and maximum are now both 0, so dividing by the range would be a division by zero.
    EXPECT_EQ(slider->NormalizedValue(), 0.0f);

    // A radial fill image gets the value as its fill amount.
    slider->maxValue = 100;
    slider->direction = SliderDirection::LeftToRight;
    Image* ring = MakeRect("Ring", s, {0.5f, 0.5f}, {0, 0}, {40, 40})->AddComponent<Image>();
    ring->fillMethod = ImageFill::Radial360;
    slider->fillImage = ring;
    // Set after the range is back to 0 to 100; with the maximum still at 0 the value would be
    // clamped to 0. Here 30 of 100 gives the fill amount 0.3.
    slider->SetValue(30);
    tw.Frame();
    EXPECT_NEAR(ring->fillAmount, 0.3f, 1e-6f);
}

TEST_F(ImageSliderTest, InteractableSliderFollowsTheFinger) {
    GameObject* s = MakeRect("Volume", root, {0.5f, 0.5f}, {0, 0}, {400, 40});
    Slider* slider = s->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    int changes = 0;
    slider->onValueChanged.Add([&] { ++changes; });
    tw.Frame();
    // 120 of the slider's 400 pixels is 0.3 of the range, which is 3 on a scale up to 10. The same
    // point is touched again once the slider is interactable.
    Touch(InputEventType::TouchDown, 1, {440 + 120, 360});
    tw.Frame();
    EXPECT_EQ(slider->GetValue(), 0.0f) << "not interactable by default";
    Touch(InputEventType::TouchUp, 1, {560, 360});
    tw.Frame();
    slider->interactable = true;
    tw.Frame();
    Touch(InputEventType::TouchDown, 2, {560, 360});
    tw.Frame();
    EXPECT_EQ(slider->GetValue(), 3.0f);
    // Far beyond the right end. The touch began on the slider, so it keeps driving it, and the
    // value stops at the maximum.
    Touch(InputEventType::TouchMove, 2, {2000, 360});
    tw.Frame();
    EXPECT_EQ(slider->GetValue(), 10.0f);
    // One change from 0 to 3 and one from 3 to 10. The touch made before the slider was
    // interactable raised none.
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace dw
