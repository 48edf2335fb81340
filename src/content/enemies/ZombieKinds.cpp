// Designer values per zombie kind; the template builds the pooled zombie's root with its controller.
#include "content/enemies/ZombieKinds.h"

#include "enemies/RagZomControl.h"
#include "platform/core/World.h"

#include <array>
#include <memory>

namespace dw {

namespace {

// name, startHealth, speed, height, colour, shooter, bomber, giant, handy
constexpr std::array<ZombieKind, ZombieKinds::kCount> kKinds = {{
    {"runner", 60, 4.2f, 1.7f, {0.85f, 0.35f, 0.20f}, false, false, false, false},
    {"popo", 120, 2.4f, 1.8f, {0.15f, 0.25f, 0.70f}, true, false, false, false},
    {"builder", 140, 2.2f, 1.8f, {0.95f, 0.75f, 0.10f}, false, false, false, false},
    {"simple", 80, 2.5f, 1.7f, {0.45f, 0.65f, 0.35f}, false, false, false, false},
    {"punk", 100, 3.0f, 1.75f, {0.80f, 0.10f, 0.60f}, false, true, false, false},
    {"giant", 600, 1.8f, 3.2f, {0.35f, 0.45f, 0.30f}, false, false, true, true},
    {"citizen", 70, 2.3f, 1.7f, {0.60f, 0.55f, 0.50f}, false, false, false, false},
    {"emo", 90, 2.8f, 1.65f, {0.15f, 0.15f, 0.18f}, false, false, false, false},
    {"beard", 80, 2.4f, 1.75f, {0.55f, 0.35f, 0.20f}, false, false, false, false},
    {"nerd", 90, 2.6f, 1.65f, {0.30f, 0.70f, 0.80f}, true, false, false, false},
    {"cool", 110, 3.2f, 1.8f, {0.95f, 0.45f, 0.10f}, false, false, false, false},
    {"sheriff", 150, 2.8f, 1.85f, {0.70f, 0.55f, 0.30f}, true, false, false, false},
}};

GameObject* BuildZombie(World& w, const ZombieKind& k) {
    GameObject* root = w.CreateObject(std::string("Zombie_") + std::string(k.name));
    root->tag = "Zombie";
    RagZomControl* z = root->AddComponent<RagZomControl>();
    z->startHealth = k.startHealth;
    // Body, ragdoll bones, colliders, agent, animator and health-bar anchor are added here when
    // physics, navigation and rendering are part of the build.
    return root;
}

const std::array<std::unique_ptr<Template>, ZombieKinds::kCount>& Templates() {
    static const auto all = [] {
        std::array<std::unique_ptr<Template>, ZombieKinds::kCount> t;
        for (int i = 0; i < ZombieKinds::kCount; ++i) {
            const ZombieKind& k = kKinds[static_cast<size_t>(i)];
            t[static_cast<size_t>(i)] =
                std::make_unique<Template>(std::string(k.name), [&k](World& w) { return BuildZombie(w, k); });
        }
        return t;
    }();
    return all;
}

}  // namespace

const ZombieKind& ZombieKinds::At(int index) { return kKinds[static_cast<size_t>(index)]; }

TemplateRef ZombieKinds::TemplateFor(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (kKinds[static_cast<size_t>(i)].name == name) return Templates()[static_cast<size_t>(i)].get();
    }
    return nullptr;
}

}  // namespace dw
