// Road traffic and the shuttle car: what a player on the street sees the cars do.
#include <gtest/gtest.h>

#include <vector>

#include "match/Tags.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "world/CarControl.h"
#include "world/CarSystem.h"
#include "world/Destructy.h"

namespace dw {
namespace {

// A road whose end is a trigger box at `endAt`, with three parked-away (inactive) cars.
struct Road {
    // By default the end stands 1000 units away, out of reach for any car in tests that are not
    // about arriving.
    explicit Road(const Vec3& endAt = {0, 0, 1000}) {
        start = tw.Make("RoadStart");
        start->transform().SetPosition({5, 0, 0});
        GameObject* end = tw.Make("RoadEnd");
        end->transform().SetPosition(endAt);
        end->AddComponent<BoxCollider>(Vec3(2, 4, 20))->SetIsTrigger(true);
        road = end->AddComponent<CarSystem>();
        road->spawnPos = &start->transform();
        // A heading of 90 degrees points the cars along +x; as they drive backwards, they travel
        // from the start toward -x.
        road->turn = 90;
        for (int i = 0; i < 3; ++i) {
            GameObject* car =
                tw.BodyBox("Car" + std::to_string(i), {0, 0, -50.0f - 10.0f * i}, {1.5f, 1, 3}, true);
            car->tag = tags::kCar;
            car->AddComponent<Destructy>()->speed = 7.0f;  // the template's own value is overridden
            car->SetActive(false);
            // The road gets the cars in the same order, so a drawn index n means cars[n] in the
            // tests.
            cars.push_back(car);
            road->cars.push_back(car);
        }
    }
    int ActiveCount() const {
        int n = 0;
        for (const GameObject* c : cars) n += c->ActiveSelf();
        return n;
    }
    test::PhysicsWorld tw{0.02f};
    GameObject* start = nullptr;
    CarSystem* road = nullptr;
    std::vector<GameObject*> cars;
};

TEST(CarSystem, ARoadCarDrivesBackwardsAtThreeUnitsASecondWhateverItsTemplateSays) {
    Road r;
    r.tw.Frame();
    // The queued number takes the place of the next random draw, so SelectNewCar is sure to pick
    // car 1.
    r.tw.QueueDraws({1});
    r.road->SelectNewCar();
    GameObject* car = r.cars[1];
    ASSERT_TRUE(car->ActiveSelf());
    EXPECT_NEAR(Distance(car->transform().Position(), {5, 0, 0}), 0.0f, 1e-4f)
        << "enters at the road's start";
    const Vec3 forward = car->transform().Forward();
    EXPECT_NEAR(Distance(forward, {1, 0, 0}), 0.0f, 1e-3f) << "heading 90 degrees";
    const Vec3 before = car->transform().Position();
    // 2 s at 3 units a second make 6 units; at the 7 set in the fixture it would be 14.
    r.tw.Seconds(2.0);
    const Vec3 moved = car->transform().Position() - before;
    EXPECT_NEAR(glm::length(moved), 6.0f, 0.1f);
    EXPECT_LT(glm::dot(moved, forward), 0.0f) << "backwards along its forward axis";
}

// When the drawn car is taken, the search starts from the front of the list: with cars 0 and 2
// driving and 2 drawn, car 0 is passed over and car 1 is sent. With no car free, nothing changes.
TEST(CarSystem, ADrawnCarAlreadyDrivingFallsBackToTheFirstInactiveOne) {
    struct Case {
        const char* what;
        std::vector<int> driving;
        int drawn;
        int expectedNew;  // -1: none
    };
    const Case cases[] = {
        {"drawn car free", {0}, 2, 2},
        {"drawn car driving, first free is 1", {0, 2}, 2, 1},
        {"drawn car driving, first free is 0", {1, 2}, 1, 0},
        {"every car driving", {0, 1, 2}, 0, -1},
    };
    for (const Case& c : cases) {
        Road r;
        // These cars are switched on directly and not sent by the road, so the road must judge by
        // their active state.
        for (int i : c.driving) r.cars[static_cast<size_t>(i)]->SetActive(true);
        r.tw.Frame();
        r.tw.QueueDraws({static_cast<double>(c.drawn)});
        r.road->SelectNewCar();
        for (int i = 0; i < 3; ++i) {
            const bool wasDriving = std::find(c.driving.begin(), c.driving.end(), i) != c.driving.end();
            // Every car is compared, so the test also fails if a driving car is switched off or a
            // second one is sent; -1 matches no index.
            EXPECT_EQ(r.cars[static_cast<size_t>(i)]->ActiveSelf(), wasDriving || i == c.expectedNew)
                << c.what << ", car " << i;
        }
    }
}

TEST(CarSystem, TheFirstCarComesAfterTheDrawnWaitAndTheRoadsEndSendsTheNext) {
    // The car enters at x = 5 with its leading face at 3.5, and the box's near face is at -12 + 1
    // = -11, which leaves 14.5 units.
    Road r({-12, 0, 0});    // a car's nose meets the end's box 14.5 units after it enters
    r.tw.QueueDraws({20});  // first wait, whole seconds
    r.tw.Frame();
    r.tw.Seconds(19.5);
    EXPECT_EQ(r.ActiveCount(), 0);
    // Draws are used in order, a wait and then a car index, so each is queued shortly before the
    // step that takes it.
    r.tw.QueueDraws({0});
    r.tw.Seconds(1.0);
    ASSERT_TRUE(r.cars[0]->ActiveSelf());
    r.tw.QueueDraws({30});  // the wait after the car leaves
    r.tw.Seconds(3.5);      // 4 s since it entered: 12 units, not there yet
    EXPECT_TRUE(r.cars[0]->ActiveSelf());
    // 5 s after entering, the car would have covered 15 units; it meets the box after 14.5 / 3, or
    // about 4.8 s.
    r.tw.Seconds(1.0);
    EXPECT_FALSE(r.cars[0]->ActiveSelf()) << "switched off at the road's end";
    r.tw.QueueDraws({2});
    // The new wait runs from the car's arrival, so the next one is due about 34.8 s after the
    // first entered. This stops at 34 s, and the 1.5 s below goes past it.
    r.tw.Seconds(29.0);
    EXPECT_EQ(r.ActiveCount(), 0);
    r.tw.Seconds(1.5);
    EXPECT_TRUE(r.cars[2]->ActiveSelf()) << "the next car, 30 s after";
}

TEST(CarSystem, OnlyCarsEndTheirTripAtTheRoadsEnd) {
    Road r({0, 0, 0});
    r.tw.Frame();
    // The crate is made by the same helper as the cars but does not get the kCar tag, which is the
    // difference under test.
    GameObject* crate = r.tw.BodyBox("Crate", {0, 0, 5}, {1, 1, 1}, true);
    r.tw.Frames(3);
    crate->transform().SetPosition({0, 0, 0});
    r.tw.Frames(3);
    EXPECT_TRUE(crate->ActiveSelf()) << "only a car is switched off there";
}

TEST(CarControl, ShuttlesBackwardsAndTurnsRoundEveryThirteenSeconds) {
    test::PhysicsWorld tw(0.02f);
    GameObject* car = tw.BodyBox("Shuttle", {0, 0, 0}, {1.5f, 1, 3}, true);
    car->AddComponent<CarControl>()->speed = 2.0f;
    tw.Frame();
    // 12.5 s at 2 units a second is 25 units, half a second before the first turn.
    tw.Seconds(12.5);
    EXPECT_NEAR(car->transform().Position().z, -25.0f, 0.5f) << "backwards along +z forward";
    tw.Seconds(13.0);  // turned at 13 s: now drives the other way
    // The car was at -26 when it turned at 13 s and has since come back for 12.5 s, so it should
    // be near -1.
    EXPECT_NEAR(car->transform().Position().z, -26.0f + 12.5f * 2.0f, 1.0f);
    EXPECT_NEAR(car->transform().Forward().z, -1.0f, 1e-3f);
    // This is 38.5 s in all, after the turn at 26 s and still before the one due at 39 s.
    tw.Seconds(13.0);  // turned back at 26 s
    EXPECT_NEAR(car->transform().Forward().z, 1.0f, 1e-3f);
}

// Moving one physics step's distance per frame would show here: 20 units a second for 0.02 s is
// 0.4 units, and the 720 frames that 1/120 s gives in 6 s would add up to 288 instead of 120.
TEST(CarControl, DrivesAtItsSpeedWhateverTheFrameRate) {
    // Physics steps every 0.02 s; frames come faster, at the same rate or slower.
    for (const float frame : {1.0f / 120.0f, 1.0f / 60.0f, 0.02f, 1.0f / 30.0f}) {
        test::PhysicsWorld tw(frame);
        GameObject* car = tw.BodyBox("Shuttle", {0, 0, 0}, {1.5f, 1, 3}, true);
        car->AddComponent<CarControl>()->speed = 20.0f;
        tw.Frame();
        const float z0 = car->transform().Position().z;
        // 6 s is well short of the turn at 13 s, so the whole distance is covered in one
        // direction.
        tw.Seconds(6.0);
        EXPECT_NEAR(z0 - car->transform().Position().z, 120.0f, 2.0f) << "frame " << frame << " s";
    }
}

}  // namespace
}  // namespace dw
