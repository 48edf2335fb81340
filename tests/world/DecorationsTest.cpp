// The decoration components: a fan turning at its rate, a turntable turning about the vertical only,
// a trail riding on its object and a sign facing the way the camera looks.
#include <gtest/gtest.h>

#include "match/Tags.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"
#include "world/CameraFacingBillboard.h"
#include "world/Fan.h"
#include "world/NyanRainbow.h"
#include "world/Rotate.h"

namespace dw {
namespace {

// Angle in degrees between two directions.
float AngleBetween(const Vec3& a, const Vec3& b) {
    // Both vectors are normalised first, so their lengths do not matter, and the clamp keeps
    // rounding from driving acos to NaN. The result is unsigned, from 0 to 180, and does not tell
    // which way something turned.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST(Fan, TurnsAboutItsOwnUpAxisAtItsRate) {
    struct Case {
        float speed;
        float seconds;
        float expectedDegrees;
    };
    // The expected angle is speed times seconds without its sign: 90 degrees a second for 0.5 s
    // gives 45, and -30 for 1 s gives 30, since AngleBetween cannot see the direction.
    for (const Case c : {Case{20.0f, 1.0f, 20.0f}, Case{90.0f, 0.5f, 45.0f}, Case{-30.0f, 1.0f, 30.0f}}) {
        test::TestWorld tw({}, 0.05f);
        GameObject* fan = tw.Make("Fan");
        fan->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // mounted on a wall: its up is sideways
        const Vec3 up = fan->transform().Up();
        const Vec3 forward = fan->transform().Forward();
        fan->AddComponent<Fan>()->speed = c.speed;
        tw.Seconds(c.seconds);
        // With the fan's up axis lying sideways, a turn about the world's vertical would swing
        // that axis round, so an unchanged Up shows that the fan uses its own.
        EXPECT_NEAR(AngleBetween(fan->transform().Up(), up), 0.0f, 0.1f) << c.speed;
        EXPECT_NEAR(AngleBetween(fan->transform().Forward(), forward), c.expectedDegrees, 0.5f) << c.speed;
    }
}

TEST(Rotate, KeepsItsTiltAndTurnsAHundredDegreesASecondAboutTheVertical) {
    test::TestWorld tw({}, 0.05f);
    GameObject* o = tw.Make("Turntable");
    o->transform().SetEulerAngles({20.0f, 10.0f, 15.0f});
    o->AddComponent<Rotate>();
    // The starting heading is taken after one frame, so the measured time holds only full turning
    // frames.
    tw.Frame();
    const Vec3 start = o->transform().EulerAngles();
    tw.Seconds(0.5);
    Vec3 e = o->transform().EulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 0.01f);
    EXPECT_NEAR(e.z, 15.0f, 0.01f);
    // 100 degrees a second for 0.5 s is 50 degrees, still short of the wrap at 360, so the
    // headings can be compared directly.
    EXPECT_NEAR(e.y, start.y + 50.0f, 0.05f);
    tw.Seconds(3.0);  // past a whole turn
    e = o->transform().EulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 0.01f);
    EXPECT_NEAR(e.z, 15.0f, 0.01f);
    // After 3.5 s in all the turn is 350 degrees and the heading has wrapped. Adding 720 keeps the
    // difference positive, because fmod takes the sign of its first argument: from a start of 15
    // the heading ends at 5, and 5 - 15 + 720 = 710 leaves 350.
    EXPECT_NEAR(std::fmod(e.y - start.y + 720.0f, 360.0f), std::fmod(350.0f, 360.0f), 0.1f);
}

TEST(NyanRainbow, RidesOnItsObjectPitchedUpAQuarterTurn) {
    test::TestWorld tw;
    GameObject* cat = tw.Make("Cat");
    GameObject* trail = tw.Make("Trail");
    // Here parent is a field of the component; the trail is not a child of the cat in the scene,
    // so it moves only if the component copies the pose.
    trail->AddComponent<NyanRainbow>()->parent = &cat->transform();
    cat->transform().SetPosition({3.0f, 1.0f, -2.0f});
    cat->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});  // a negative heading is brought into range
    tw.Frame();
    EXPECT_NEAR(Distance(trail->transform().Position(), {3.0f, 1.0f, -2.0f}), 0.0f, 1e-4f);
    const Quat want = EulerToQuat({90.0f, 270.0f, 0.0f});
    // A quaternion and its negative stand for the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(std::abs(glm::dot(trail->transform().Rotation(), want)), 1.0f, 1e-4f);
    // A second move shows that the pose is copied frame by frame and not just once at the start.
    cat->transform().SetPosition({5.0f, 0.0f, 0.0f});
    tw.Frame();
    EXPECT_NEAR(Distance(trail->transform().Position(), {5.0f, 0.0f, 0.0f}), 0.0f, 1e-4f);
}

TEST(NyanRainbow, WithoutAnObjectToRideOnStaysPut) {
    test::TestWorld tw;
    GameObject* trail = tw.Make("Trail");
    trail->transform().SetPosition({1.0f, 2.0f, 3.0f});
    // The parent field is left unset, and the frames that follow must run without it and leave the
    // trail alone.
    trail->AddComponent<NyanRainbow>();
    tw.Frames(3);
    EXPECT_NEAR(Distance(trail->transform().Position(), {1.0f, 2.0f, 3.0f}), 0.0f, 1e-5f);
}

TEST(CameraFacingBillboard, FacesTheWayTheMainCameraLooksWithItsUp) {
    test::TestWorld tw;
    GameObject* cam = tw.Make("Cam");
    cam->tag = tags::kMainCamera;
    cam->AddComponent<Camera>();
    cam->transform().SetEulerAngles({30.0f, 45.0f, 0.0f});
    GameObject* sign = tw.Make("Sign");
    // The sign stands well off to the side, so turning it toward the camera's position would give
    // another direction than the one the camera looks in.
    sign->transform().SetPosition({10.0f, 0.0f, 4.0f});
    sign->AddComponent<CameraFacingBillboard>();
    tw.Frame();
    EXPECT_NEAR(AngleBetween(sign->transform().Forward(), cam->transform().Forward()), 0.0f, 0.1f);
    // Equal forward axes still leave the roll open, so the up axes are compared as well.
    EXPECT_NEAR(AngleBetween(sign->transform().Up(), cam->transform().Up()), 0.0f, 0.1f);
    cam->transform().SetEulerAngles({0.0f, 200.0f, 0.0f});  // the camera turns; the sign follows
    tw.Frame();
    EXPECT_NEAR(AngleBetween(sign->transform().Forward(), cam->transform().Forward()), 0.0f, 0.1f);
    EXPECT_NEAR(Distance(sign->transform().Position(), {10.0f, 0.0f, 4.0f}), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace dw
