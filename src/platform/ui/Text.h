// A UI text: the string shown, its size, colour and alignment inside its rect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace dw {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The colour is Graphic::color (white by default).
class Text : public Graphic {
public:
    std::string text;        // UTF-8
    float fontSize = 32.0f;  // pixels at the 1280x720 reference resolution
    TextAlign alignment = TextAlign::MiddleCenter;
    bool outline = true;  // dark outline for legibility over the 3D scene
    bool shadow = false;  // a drop shadow in addition (or instead)
    Color shadowColor{0, 0, 0, 0.6f};
    Vec2 shadowOffset{2, -2};  // element units
    bool wrap = true;          // break lines at spaces to fit the rect's width
    float lineSpacing = 1.0f;

    // Assigns without allocating when the capacity suffices.
    void SetText(std::string_view s);

    void Emit(UiDrawContext& ctx) override;

    // One laid-out glyph, in element units relative to the rect's bottom-left corner.
    struct GlyphQuad {
        Vec2 min, max, uvMin, uvMax;
    };
    // The glyphs of the last layout (refreshed when the text, size, rect or style changes).
    const std::vector<GlyphQuad>& Glyphs() const { return glyphs_; }
    // Pixel size the glyphs are drawn at in the last layout (fontSize times the canvas scale).
    float DrawnPixelSize() const { return drawnPixelSize_; }
    int LineCount() const { return lineCount_; }

private:
    void Rebuild(FontAtlas& font, int bucket);

    std::vector<GlyphQuad> glyphs_;
    std::vector<uint32_t> codepoints_;
    std::vector<float> lineWidths_;
    std::vector<int> lineStarts_;
    // What the cached glyphs were built from.
    std::string builtText_;
    float builtSize_ = -1.0f, builtSpacing_ = -1.0f;
    Vec2 builtRectSize_{-1, -1};
    int builtBucket_ = -1;
    TextAlign builtAlign_ = TextAlign::MiddleCenter;
    bool builtOutline_ = false, builtWrap_ = false;
    float drawnPixelSize_ = 0.0f;
    int lineCount_ = 0;
};

}  // namespace dw
