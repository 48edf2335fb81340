// Text layout (UTF-8, kerning, word wrap, alignment) cached per text and drawn as glyph quads.
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/UiBatch.h"
#include "platform/ui/FontAtlas.h"

namespace dw {

namespace {
// Decodes one UTF-8 sequence; malformed bytes read as '?' and advance by one.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    // The caller must keep i below s.size(). The cast matters where char is signed, since bytes
    // from 0x80 up would compare as negative.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    }
    // A zero len means a stray continuation byte or an invalid lead byte; the second test stops a
    // sequence cut off by the end of the string from being read past it.
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return '?';
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: C3 41 reads as '?' and then 'A'.
            ++i;
            return '?';
        }
        // Each continuation byte adds six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

// Column and Row rely on TextAlign listing three columns per row in this order: MiddleRight is 5,
// so its column is 5 % 3 = 2 and its row 5 / 3 = 1.
int Column(TextAlign a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAlign a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

// Needs layout_ to be current, since wrapping and alignment use its rect. Positions are stored in
// element units from the rect's bottom-left, so moving the element needs no rebuild; Emit adds the
// origin and maps to pixels.
void Text::Rebuild(FontAtlas& font, int bucket) {
    glyphs_.clear();
    codepoints_.clear();
    lineWidths_.clear();
    lineStarts_.clear();
    const float size = std::isfinite(fontSize) ? std::max(0.0f, fontSize) : 0.0f;
    const float bucketPx = FontAtlas::BucketPixels(bucket);
    const float k = size / bucketPx;  // element units per bucket pixel
    const Vec2 rectSize = layout_.rect.Size();

    for (size_t i = 0; i < text.size();) codepoints_.push_back(NextCodepoint(text, i));

    // Pass 1: line breaks. A line ends at '\n', or before the word that would cross the width.
    auto advanceOf = [&](size_t i) {
        float a = font.Glyph(codepoints_[i], bucket, outline).advance;
        if (i + 1 < codepoints_.size()) a += font.Kerning(codepoints_[i], codepoints_[i + 1], bucket);
        return a * k;
    };
    const float maxWidth = rectSize.x;
    const bool wrapLines = wrap && maxWidth > 0.0f;
    size_t lineStart = 0;
    // The test is <= so that a text ending in '\n' gets a last empty line: "a\n" counts as two
    // lines.
    while (lineStart <= codepoints_.size()) {
        float x = 0.0f;
        size_t i = lineStart;
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0.0f;
        // One past the end marks that no break was found, which ends the outer loop after this
        // line is stored.
        size_t next = codepoints_.size() + 1;
        for (; i < codepoints_.size(); ++i) {
            const uint32_t c = codepoints_[i];
            if (c == '\n') {
                next = i + 1;
                break;
            }
            const float a = advanceOf(i);
            // A space never starts a wrap, so trailing spaces may hang over the edge. Requiring i
            // > lineStart puts at least one codepoint on a line, without which a very narrow rect
            // would loop forever.
            if (wrapLines && c != ' ' && x + a > maxWidth && i > lineStart) {
                if (lastSpace != SIZE_MAX) {
                    // Goes back to the last space, which is itself dropped. With "ab cd", advances
                    // of 10 and a width of 35, 'c' would reach 40, so the line ends before the
                    // space at width 20 and the next starts at 'c'.
                    x = widthAtSpace;
                    i = lastSpace;
                    next = lastSpace + 1;
                } else {
                    next = i;  // a word longer than the line breaks where it must
                }
                break;
            }
            if (c == ' ') {
                lastSpace = i;
                // Taken before the space's own advance is added, so the dropped space does not
                // shift centred or right-aligned lines.
                widthAtSpace = x;
            }
            x += a;
        }
        lineStarts_.push_back(static_cast<int>(lineStart));
        lineWidths_.push_back(x);
        // lineStarts_ holds two entries per line, start and end, which pass 2 reads back at line *
        // 2 and line * 2 + 1.
        lineStarts_.push_back(static_cast<int>(i));  // end of the line's drawn glyphs
        if (next > codepoints_.size()) break;
        lineStart = next;
    }
    lineCount_ = static_cast<int>(lineWidths_.size());

    // Pass 2: place glyphs. Baselines go down from the first line's ascent.
    const float lineH = font.LineHeight(bucket) * k * (std::isfinite(lineSpacing) ? lineSpacing : 1.0f);
    const float ascent = font.Ascent(bucket) * k;
    const float descent = font.Descent(bucket) * k;
    const float blockH = ascent + descent + lineH * static_cast<float>(std::max(0, lineCount_ - 1));
    // top is measured upward from the rect's bottom edge. For a rect 100 high and a block of 40,
    // upper gives 100, middle 70 (30 free on either side) and lower 40, which puts the block's
    // bottom on the edge.
    float top;
    switch (Row(alignment)) {
        case 0:
            top = rectSize.y;
            break;
        case 1:
            top = (rectSize.y + blockH) * 0.5f;
            break;
        default:
            top = blockH;
            break;
    }
    for (int line = 0; line < lineCount_; ++line) {
        const size_t b = static_cast<size_t>(lineStarts_[static_cast<size_t>(line) * 2]);
        const size_t e = static_cast<size_t>(lineStarts_[static_cast<size_t>(line) * 2 + 1]);
        const float w = lineWidths_[static_cast<size_t>(line)];
        float x = Column(alignment) == 0   ? 0.0f
                  : Column(alignment) == 1 ? (rectSize.x - w) * 0.5f
                                           : rectSize.x - w;
        const float baseline = top - ascent - lineH * static_cast<float>(line);
        for (size_t i = b; i < e; ++i) {
            const GlyphInfo& g = font.Glyph(codepoints_[i], bucket, outline);
            if (g.drawn) {
                glyphs_.push_back({{x + g.boxMin.x * k, baseline + g.boxMin.y * k},
                                   {x + g.boxMax.x * k, baseline + g.boxMax.y * k},
                                   g.uvMin,
                                   g.uvMax});
            }
            // Glyphs that draw nothing, such as spaces, must still move the pen.
            x += advanceOf(i);
        }
    }
}

void Text::Emit(UiDrawContext& ctx) {
    if (!layout_.visible || !ctx.font || !ctx.font->IsLoaded() || text.empty()) {
        drawnPixelSize_ = 0.0f;
        return;
    }
    FontAtlas& font = *ctx.font;
    drawnPixelSize_ = std::max(0.0f, fontSize) * layout_.PixelsPerUnit();
    // Written as a negated comparison so that NaN is turned away as well; infinity needs the
    // second test. Both must come before a bucket is chosen.
    if (!(drawnPixelSize_ > 0.5f) || !std::isfinite(drawnPixelSize_)) return;
    const int bucket = FontAtlas::BucketFor(drawnPixelSize_);
    const Vec2 rectSize = layout_.rect.Size();
    // Rebuilt only when something that moves glyphs changed; the atlas only ever appends.
    if (builtText_ != text || builtSize_ != fontSize || builtBucket_ != bucket ||
        builtRectSize_ != rectSize || builtAlign_ != alignment || builtOutline_ != outline ||
        builtWrap_ != wrap || builtSpacing_ != lineSpacing) {
        // Colour and shadow are not part of the key because they are applied to the quads below,
        // so fading a text does not rebuild it.
        builtText_.assign(text);
        builtSize_ = fontSize;
        builtBucket_ = bucket;
        builtRectSize_ = rectSize;
        builtAlign_ = alignment;
        builtOutline_ = outline;
        builtWrap_ = wrap;
        builtSpacing_ = lineSpacing;
        Rebuild(font, bucket);
    }
    const Texture* tex = font.AtlasTexture().get();
    const Vec2 origin = layout_.rect.min;
    // Drawn at the size it was rasterised: snap to whole pixels for crisp edges.
    const bool snap = std::fabs(drawnPixelSize_ - FontAtlas::BucketPixels(bucket)) < 0.01f;
    auto emit = [&](Vec2 offset, const Color& c) {
        for (const GlyphQuad& g : glyphs_) {
            UiRect px = layout_.toScreen.Map({origin + offset + g.min, origin + offset + g.max});
            if (snap) {
                // Both corners move by the same amount, so the quad keeps its size: 10.3 to 18.3
                // becomes 10 to 18. Rounding each corner separately could stretch a glyph by a
                // pixel.
                const Vec2 d = glm::round(px.min) - px.min;
                px.min += d;
                px.max += d;
            }
            UiQuad q;
            q.min = px.min;
            q.max = px.max;
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            q.color = c;
            q.texture = tex;
            ctx.batch.Add(q);
        }
    };
    const Color col = DrawColor();
    if (shadow) {
        // The shadow fades with the text: alpha 0.6 under a text at 0.5 is drawn at 0.3.
        const Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * col.a};
        // Added first, so the text's own quads follow it in the batch.
        emit(shadowOffset, sc);
    }
    emit({0, 0}, col);
}

}  // namespace dw

namespace dw {

// Out of line: inlined into callers with literal arguments, GCC 12 warns falsely about overlap here.
void Text::SetText(std::string_view s) {
    text.assign(s.data(), s.size());
}

}  // namespace dw
