// Scheduled calls: scaled time, pause, ordering, repetition, cancel, survival and death with the object.
#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace dw {
namespace {

class Caller : public Behaviour {
public:
    std::vector<std::pair<char, double>> calls;
    void A() { calls.push_back({'A', world().clock().Time()}); }
    void B() { calls.push_back({'B', world().clock().Time()}); }
    void C() { calls.push_back({'C', world().clock().Time()}); }
    void SelfCancel() {
        calls.push_back({'S', world().clock().Time()});
        CancelInvoke(&Caller::SelfCancel);
    }
};

TEST(Scheduler, OneShotCountsScaledTimeAndStandsStillWhenPaused) {
    test::TestWorld tw({}, 0.1f);
    auto* c = tw.MakeWith<Caller>("c");
    c->Invoke(&Caller::A, 1.0f);
    EXPECT_TRUE(c->IsInvoking(&Caller::A));
    tw.Frames(5);  // 0.5 s
    tw->clock().timeScale = 0.0f;
    tw.Frames(100);  // ten real seconds of pause
    EXPECT_TRUE(c->calls.empty());
    tw->clock().timeScale = 0.5f;
    tw.Frames(9);  // 0.45 s more: 0.95 s of scaled time
    EXPECT_TRUE(c->calls.empty());
    tw.Frame();  // 1.0 s
    ASSERT_EQ(c->calls.size(), 1u);
    EXPECT_FALSE(c->IsInvoking(&Caller::A));
}

TEST(Scheduler, DueOrderWithTiesInSchedulingOrder) {
    test::TestWorld tw({}, 0.2f);
    auto* c = tw.MakeWith<Caller>("c");
    c->Invoke(&Caller::B, 0.15f);
    c->Invoke(&Caller::C, 0.05f);
    c->Invoke(&Caller::A, 0.15f);
    tw.Frame();
    std::string order;
    for (auto& call : c->calls) order += call.first;
    EXPECT_EQ(order, "CBA");
}

TEST(Scheduler, RepeatingWithZeroDelayRunsInTheSameFrame) {
    test::TestWorld tw({}, 0.1f);
    struct Starter : Caller {
        void OnFrame() override {
            if (!started) InvokeRepeating(&Caller::A, 0.0f, 0.25f);
            started = true;
        }
        bool started = false;
    };
    auto* c = tw.MakeWith<Starter>("c");
    tw.Frame();
    ASSERT_EQ(c->calls.size(), 1u);  // scheduled in OnFrame, ran in the same frame's step 5
    tw.Frames(9);                    // up to 1.0 s: calls at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(c->calls.size(), 4u);
    c->CancelInvoke(&Caller::A);
    tw.Frames(10);
    EXPECT_EQ(c->calls.size(), 4u);
}

TEST(Scheduler, RepeatingCallKeepsItsRhythmWhateverTheFrameLength) {
    // Each call is due one rate after the previous due time, not after the frame that ran it late.
    const struct {
        float rate, frame;
        size_t callsInTenSeconds;
    } cases[] = {{0.25f, 0.1f, 40}, {0.375f, 0.25f, 26}, {0.25f, 0.25f, 40}};
    for (const auto& c : cases) {
        test::TestWorld tw({}, c.frame);
        auto* caller = tw.MakeWith<Caller>("c");
        caller->InvokeRepeating(&Caller::A, c.rate, c.rate);
        tw.Frames(static_cast<int>(10.0f / c.frame + 0.5f));
        EXPECT_EQ(caller->calls.size(), c.callsInTenSeconds)
            << "every " << c.rate << " s at " << c.frame << " s frames";
        for (size_t i = 0; i < caller->calls.size(); ++i) {
            const double due = c.rate * static_cast<double>(i + 1);
            EXPECT_GE(caller->calls[i].second, due - 1e-6) << "call " << i << " never early";
            EXPECT_LT(caller->calls[i].second, due + c.frame - 1e-6)
                << "call " << i << " late by less than a frame";
        }
    }
}

TEST(Scheduler, CancelByNameLeavesOthersAndCancelAllClears) {
    test::TestWorld tw({}, 0.1f);
    auto* c = tw.MakeWith<Caller>("c");
    c->Invoke(&Caller::A, 0.2f);
    c->Invoke(&Caller::B, 0.2f);
    c->InvokeRepeating(&Caller::C, 0.1f, 0.1f);
    c->CancelInvoke(&Caller::A);
    EXPECT_FALSE(c->IsInvoking(&Caller::A));
    EXPECT_TRUE(c->IsInvoking(&Caller::B));
    tw.Frames(3);
    EXPECT_EQ(std::count_if(c->calls.begin(), c->calls.end(), [](auto& x) { return x.first == 'A'; }), 0);
    EXPECT_EQ(std::count_if(c->calls.begin(), c->calls.end(), [](auto& x) { return x.first == 'B'; }), 1);
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    const size_t n = c->calls.size();
    tw.Frames(5);
    EXPECT_EQ(c->calls.size(), n);
}

TEST(Scheduler, RepeatingCallMayCancelItself) {
    test::TestWorld tw({}, 0.1f);
    auto* c = tw.MakeWith<Caller>("c");
    c->InvokeRepeating(&Caller::SelfCancel, 0.1f, 0.1f);
    tw.Frames(10);
    EXPECT_EQ(c->calls.size(), 1u);
}

TEST(Scheduler, SurvivesDeactivationAndDiesWithTheObject) {
    test::TestWorld tw({}, 0.1f);
    auto* c = tw.MakeWith<Caller>("c");
    c->Invoke(&Caller::A, 0.5f);
    c->gameObject().SetActive(false);
    c->SetEnabled(false);
    tw.Frames(6);
    EXPECT_EQ(c->calls.size(), 1u);  // ran although the object was inactive

    GameObject* doomed = tw.Make("doomed");
    auto* d = doomed->AddComponent<Caller>();
    d->Invoke(&Caller::A, 0.5f);
    tw->Destroy(doomed);  // outside a frame: destroyed at once
    EXPECT_EQ(tw->scheduler().PendingCount(), 0u);
    tw.Frames(10);  // nothing calls into the freed behaviour (the sanitizer build would catch it)
}

TEST(Scheduler, RoutinesRunOncePerFrameUntilDone) {
    test::TestWorld tw;
    auto* c = tw.MakeWith<Caller>("c");
    int steps = 0;
    c->StartRoutine([&] { return ++steps == 3; });
    EXPECT_EQ(steps, 1);           // the first step runs at once
    tw->clock().timeScale = 0.0f;  // routines are frame-counted
    tw.Frames(5);
    EXPECT_EQ(steps, 3);
}

}  // namespace
}  // namespace dw
