// Results previews: build index 13 opens the results screen after a sample wave match, 14 after a
// sample endless match.
#pragma once

namespace dw {

class World;

class ResultsPreviewScene {
public:
    static constexpr int kWaveBuildIndex = 13;
    static constexpr int kEndlessBuildIndex = 14;
    static void BuildWave(World& w);
    static void BuildEndless(World& w);
};

}  // namespace dw
