// The loading layer of a scene that leaves through a loading screen: splash, slider and tip text,
// driven by the UIControl it returns.
#pragma once

namespace dw {

class UIControl;
class World;

class LoadingScreen {
public:
    static UIControl* Build(World& w);
};

}  // namespace dw
